#include "net/HttpTransport.h"

#include "net/GzipInflater.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

int s_deadlineMs = HttpTransport::kDeadlineMs;

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Path and query of an absolute address, as written ("/" when the address has no path).
QByteArray requestTargetOf(const QByteArray &address)
{
    const qsizetype schemeEnd = address.indexOf("://");
    if (schemeEnd < 0)
        return {};
    const qsizetype pathStart = address.indexOf('/', schemeEnd + 3);
    const qsizetype queryStart = address.indexOf('?', schemeEnd + 3);
    qsizetype start = pathStart;
    if (start < 0 || (queryStart >= 0 && queryStart < start))
        start = queryStart;
    if (start < 0)
        return "/";
    QByteArray target = address.mid(start);
    if (target.startsWith('?'))
        target.prepend('/');
    return target;
}

} // namespace

HttpTransport *HttpTransport::instance()
{
    static HttpTransport *transport = new HttpTransport;
    return transport;
}

HttpTransport::HttpTransport()
{
    // Cross-origin redirects are refused by the manager itself (InsecureRedirectError).
    m_manager.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

int HttpTransport::deadlineMs()
{
    return s_deadlineMs;
}

void HttpTransport::setDeadlineMs(int ms)
{
    s_deadlineMs = ms;
}

bool HttpTransport::isAllowedAddress(const QByteArray &address)
{
    const QUrl url = QUrl::fromEncoded(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

HttpCall *HttpTransport::get(const QByteArray &address, QObject *owner)
{
    auto *call = new HttpCall(this, owner);
    callStarted();

    const QUrl url = QUrl::fromEncoded(address, QUrl::StrictMode);
    // The server must receive the built bytes; if QUrl would rewrite them, send nothing.
    const QByteArray target = url.toEncoded(QUrl::FullyEncoded | QUrl::RemoveScheme |
                                            QUrl::RemoveAuthority | QUrl::RemoveFragment);
    const QByteArray wanted = requestTargetOf(address);
    const bool roundTrips = target == wanted || (target.isEmpty() && wanted == "/");
    if (!isAllowedAddress(address) || !roundTrips) {
        call->failSoon();
        return call;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    // Set by hand, the manager leaves the body as it comes: HttpCall inflates it, bounded.
    request.setRawHeader("Accept-Encoding", "gzip");
    call->start(m_manager.get(request));
    return call;
}

void HttpTransport::callStarted()
{
    ++m_inFlight;
    emit inFlightChanged();
}

void HttpTransport::callEnded()
{
    --m_inFlight;
    emit inFlightChanged();
}

HttpCall::HttpCall(HttpTransport *transport, QObject *owner)
    : QObject(owner), m_transport(transport)
{
    // One deadline for the whole exchange: a byte now and then does not restart it.
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { conclude(Outcome::Failed); });
    m_deadline.start(s_deadlineMs);
}

HttpCall::~HttpCall()
{
    abort();
}

void HttpCall::start(QNetworkReply *reply)
{
    m_reply = reply;
    reply->setParent(this);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpCall::onMetaData);
    connect(reply, &QNetworkReply::readyRead, this, &HttpCall::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpCall::onReplyFinished);
    // sslErrors is deliberately left unconnected: a certificate problem ends the handshake.
}

void HttpCall::failSoon()
{
    // Queued, so that the caller has connected to finished() first.
    QTimer::singleShot(0, this, [this] {
        if (m_outcome == Outcome::Running)
            conclude(Outcome::Failed);
    });
}

void HttpCall::onMetaData()
{
    if (m_sawBytes)
        return;
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    m_inflater.reset();
    if (encoding == "gzip" || encoding == "x-gzip") {
        m_inflater = std::make_unique<GzipInflater>(HttpTransport::kMaxAnswerBytes);
    } else if (!encoding.isEmpty() && encoding != "identity") {
        // Only gzip is asked for: anything else cannot be read.
        conclude(Outcome::Unreadable);
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
        return;
    if (length.toLongLong() > HttpTransport::kMaxAnswerBytes)
        conclude(Outcome::Oversize);
    else if (length.toLongLong() > 0 && !m_inflater)
        // One allocation for a large list instead of a copy at every doubling.
        m_body.reserve(length.toLongLong());
}

void HttpCall::take(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    m_sawBytes = true;
    if (!m_inflater) {
        m_body += bytes;
        if (m_body.size() > HttpTransport::kMaxAnswerBytes)
            conclude(Outcome::Oversize);
        return;
    }
    switch (m_inflater->feed(bytes, m_body)) {
    case GzipInflater::State::TooLarge:
        conclude(Outcome::Oversize);
        break;
    case GzipInflater::State::Broken:
        conclude(Outcome::Unreadable);
        break;
    case GzipInflater::State::More:
    case GzipInflater::State::Done:
        break;
    }
}

void HttpCall::onReadyRead()
{
    // Read (and inflated) as it comes, so the cap bounds what is held in memory.
    take(m_reply->readAll());
}

void HttpCall::onReplyFinished()
{
    if (m_reply->error() != QNetworkReply::NoError) {
        conclude(Outcome::Failed);
        return;
    }
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        conclude(Outcome::Failed);
        return;
    }
    take(m_reply->readAll());
    if (!isRunning())
        return;
    // A compressed body cut short is no answer; no bytes at all is the empty answer.
    if (m_inflater && m_sawBytes && m_inflater->state() != GzipInflater::State::Done)
        conclude(Outcome::Unreadable);
    else
        conclude(Outcome::Answered);
}

void HttpCall::releaseReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    if (reply->isRunning())
        reply->abort();
    // We may be inside one of its signals.
    reply->setParent(nullptr);
    reply->deleteLater();
}

void HttpCall::conclude(Outcome outcome)
{
    if (m_outcome != Outcome::Running)
        return;
    m_outcome = outcome;
    m_deadline.stop();
    m_inflater.reset();
    if (outcome != Outcome::Answered)
        m_body = QByteArray(); // and its memory
    releaseReply();
    if (m_transport)
        m_transport->callEnded();
    if (outcome != Outcome::Aborted)
        emit finished();
}

void HttpCall::abort()
{
    conclude(Outcome::Aborted);
}
