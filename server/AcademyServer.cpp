/*
 * Turns each HTTP request into a RequestInfo, has either the XML actions or the site's pages
 * answer it, and writes the reply to the socket. start() has to succeed before requests are
 * served, because it creates the database, both handlers and the gate that handleRequest() relies
 * on. A request passes the gate, is routed, and ends in respond(), either at once or through a
 * callback when its reply is finished later. Both ways therefore share compression, the report to
 * the gate and the log line.
 */
#include "AcademyServer.h"

#include "AnswerWriter.h"
#include "ReplyCompression.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>

#include <cstdio>

namespace {

// The first header of that name wins. An absent header and one with an empty value both come back
// empty, so callers cannot tell them apart.
QByteArray headerValue(const QHttpServerRequest &request, QByteArrayView name)
{
    for (const auto &h : request.headers()) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

// Splits each pair at its first '=' only, so a value may hold more of them: "a=1; b=x=y" gives a
// -> 1 and b -> x=y. When a name repeats, the last value stays, because insert() replaces.
QHash<QByteArray, QByteArray> parseCookies(const QByteArray &header)
{
    QHash<QByteArray, QByteArray> out;
    for (const QByteArray &part : header.split(';')) {
        const QByteArray p = part.trimmed();
        const qsizetype eq = p.indexOf('=');
        // Skips a part without '=' (-1) and one with an empty name (0).
        if (eq <= 0)
            continue;
        out.insert(p.first(eq), p.sliced(eq + 1));
    }
    return out;
}

QByteArray methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    default:
        return "OTHER";
    }
}

// Only printable ASCII and a bounded length reach the log.
QByteArray loggable(const QByteArray &text)
{
    QByteArray out;
    const QByteArray head = text.left(120);
    // The space counts as unprintable here, so client text can neither add a column to the log
    // line nor start a new one.
    for (char c : head)
        out.append((c > 0x20 && c < 0x7F) ? c : '?');
    return out;
}

} // namespace

AcademyServer::AcademyServer(QObject *parent) : QAbstractHttpServer(parent) {}

AcademyServer::~AcademyServer() = default;

// Stops at the first failure and describes it in *error, which must not be null.
bool AcademyServer::start(const Options &options, QString *error)
{
    m_options = options;
    // The database comes before the handlers because ActionHandlers keeps a reference to it.
    m_db = std::make_unique<AcademyDatabase>();
    if (!m_db->open(options.databasePath, options.demoCourses, error))
        return false;
    m_actions = std::make_unique<ActionHandlers>(*m_db, options.registrationsPerHour,
                                                 options.contactsPerMinute, options.contactsPerDay);
    m_pages = std::make_unique<SitePages>(*m_db);

    // One of the two paths is enough to ask for TLS. Giving only a certificate then fails on
    // opening the key, instead of quietly serving plain HTTP.
    if (!options.tlsCertificate.isEmpty() || !options.tlsKey.isEmpty()) {
        QFile certFile(options.tlsCertificate);
        QFile keyFile(options.tlsKey);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read the TLS certificate or key");
            return false;
        }
        const QSslCertificate cert(&certFile, QSsl::Pem);
        const QByteArray keyPem = keyFile.readAll();
        // QSslKey must be told the algorithm, so RSA is tried first and EC second. The PEM text is
        // kept in memory for that second attempt.
        QSslKey key(keyPem, QSsl::Rsa, QSsl::Pem);
        if (key.isNull())
            key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
        if (cert.isNull() || key.isNull()) {
            *error = QStringLiteral("the TLS certificate or key is not valid PEM");
            return false;
        }
        m_ssl.setLocalCertificate(cert);
        m_ssl.setPrivateKey(key);
        m_secure = true;
    }

    // Must exist before the servers below, which are handed its pointer.
    m_gate = new ConnectionGate(options.connections, this);
    QTcpServer *server;
    if (m_secure) {
        auto *ssl = new GatedServer<QSslServer>(m_gate, this);
        ssl->setSslConfiguration(m_ssl);
        server = ssl;
    } else {
        server = new GatedServer<QTcpServer>(m_gate, this);
    }
    // Room for a burst of connections while the loop closes the idle ones a flood leaves.
    server->setListenBacklogSize(1024);
    // With port 0 the system picks a free one, so the port is read back from the listening socket.
    // m_port stays 0 when listen() fails, which is what the check below looks for.
    if (server->listen(options.address, options.port)) {
        bind(server);
        m_port = server->serverPort();
    }
    if (m_port == 0) {
        *error = QStringLiteral("cannot listen on %1:%2")
                     .arg(options.address.toString())
                     .arg(options.port);
        return false;
    }
    return true;
}

QString AcademyServer::baseUrl() const
{
    QString host = m_options.address.toString();
    if (m_options.address.protocol() == QAbstractSocket::IPv6Protocol)
        host = QLatin1Char('[') + host + QLatin1Char(']');
    // A wildcard address is fine to listen on but is no destination for a client, so loopback
    // stands in for it.
    if (m_options.address == QHostAddress::Any || m_options.address == QHostAddress::AnyIPv4)
        host = QStringLiteral("127.0.0.1");
    return (m_secure ? QStringLiteral("https://") : QStringLiteral("http://")) + host +
           QLatin1Char(':') + QString::number(m_port) + QLatin1Char('/');
}

QString AcademyServer::siteBaseFor(const QByteArray &host) const
{
    // Answers carry absolute addresses built from the Host the client used,
    // so the app reaches pictures and pages the way it reached us. Anything
    // that is not a plain host[:port] falls back to the listening address.
    static const QRegularExpression re(
        QStringLiteral("^(?:[A-Za-z0-9](?:[A-Za-z0-9.-]{0,251}[A-Za-z0-9])?|\\[[0-9A-Fa-f:.]{2,45}"
                       "\\])(?::[0-9]{1,5})?$"));
    const QString h = QString::fromLatin1(host);
    if (host.isEmpty() || host.size() > 260 || !re.match(h).hasMatch())
        return baseUrl();
    return (m_secure ? QStringLiteral("https://") : QStringLiteral("http://")) + h +
           QLatin1Char('/');
}

// Returns true on every path, which tells QAbstractHttpServer that the request has been taken care
// of.
bool AcademyServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    if (!m_gate->begin(socket))
        return true; // the gate has answered it
    QElapsedTimer timer;
    timer.start();
    RequestInfo info;
    info.method = methodName(request.method());
    const QUrl url = request.url();
    // The fully encoded form is plain ASCII, so the Latin-1 conversion loses nothing.
    info.path = url.path(QUrl::FullyEncoded).toLatin1();
    if (info.path.isEmpty())
        info.path = "/";
    info.query = QueryString::parse(url.query(QUrl::FullyEncoded).toLatin1());
    info.body = request.body();
    info.cookies = parseCookies(headerValue(request, "cookie"));
    info.origin = headerValue(request, "origin");
    info.range = headerValue(request, "range");
    info.siteBase = siteBaseFor(headerValue(request, "host"));
    info.remote = request.remoteAddress().toString();
    info.secure = m_secure;

    HttpReply reply;
    // A broken query aimed at the XML component still gets a document.
    const bool action =
        info.path == "/index.php" &&
        (ActionHandlers::isActionRequest(info.query) ||
         (!info.query.ok() &&
          url.query(QUrl::FullyEncoded).contains(QLatin1String("com_xml_request"))));
    if (action) {
        reply = m_actions->handle(info);
    } else if (!m_pages->handle(info, reply)) {
        // Starts from a fresh reply so that nothing the pages may have filled in before declining
        // reaches the 404.
        reply = HttpReply();
        reply.status = 404;
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = QStringLiteral("Página não encontrada.\n").toUtf8();
        reply.logDetail = "not-found";
    }

    // Qt's server keeps every connection open; a client that asked to close gets its close.
    const bool close =
        headerValue(request, "connection").compare("close", Qt::CaseInsensitive) == 0;
    if (reply.later) {
        // Answered when the slow work is done, if the client is still there; the
        // request object lives as long as its socket.
        QPointer<QTcpSocket> guard(socket);
        const QHttpServerRequest *req = &request;
        auto later = std::move(reply.later);
        // info, close and timer are captured by value because this function has returned by the
        // time slow work ends. The copied timer keeps its starting point, so the logged time
        // includes the wait.
        later([this, guard, req, info, close, timer](const HttpReply &done) {
            if (guard)
                respond(*req, guard, info, done, close, timer.nsecsElapsed() / 1000);
        });
        return true;
    }
    respond(request, socket, info, reply, close, timer.nsecsElapsed() / 1000);
    return true;
}

void AcademyServer::respond(const QHttpServerRequest &request, QTcpSocket *socket,
                            const RequestInfo &info, const HttpReply &reply, bool close,
                            qint64 elapsedUs)
{
    auto responder = makeResponder(request, socket);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    // Encoding comes before any of these headers is written, as it works on this copy and may
    // change it.
    auto headers = reply.headers;
    const QByteArray body = ReplyCompression::encode(headerValue(request, "accept-encoding"),
                                                     reply.contentType, reply.body, headers);
    for (const auto &h : headers)
        responder.writeHeader(h.first, h.second);
    // Counts the encoded bytes, not reply.body. A page that shrinks from 5000 to 1200 bytes
    // announces 1200, to a HEAD request as well.
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    // A HEAD answer is the GET answer's head only.
    responder.writeBody(info.method == "HEAD" ? QByteArray() : body);
    m_gate->answered(socket);
    // disconnectFromHost() lets pending data drain first, so the answer is not cut off.
    if (close)
        socket->disconnectFromHost();
    log(info, reply, elapsedUs);
}

void AcademyServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

void AcademyServer::log(const RequestInfo &info, const HttpReply &reply, qint64 elapsedUs) const
{
    if (!m_options.logRequests)
        return;
    // The address and path pass through loggable(), but logDetail is written as it is, so code
    // that sets it must keep client text out.
    const QByteArray line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1() +
                            ' ' + loggable(info.remote.toLatin1()) + ' ' + info.method + ' ' +
                            loggable(info.path) + ' ' + QByteArray::number(reply.status) + ' ' +
                            reply.logDetail + ' ' + QByteArray::number(elapsedUs) + "us\n";
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}
