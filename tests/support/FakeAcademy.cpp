#include "FakeAcademy.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

#include <zlib.h>

namespace {

// Test-only self-signed certificate for 127.0.0.1 / localhost, valid 2000-2099; it must be
// refused by the app precisely because nobody vouches for it.
const char kCertificatePem[] = R"(-----BEGIN CERTIFICATE-----
MIIBqzCCAVGgAwIBAgIBATAKBggqhkjOPQQDAjA2MRIwEAYDVQQDDAkxMjcuMC4w
LjExIDAeBgNVBAoMF0Zha2VBY2FkZW15IHRlc3Qgc2VydmVyMCAXDTAwMDEwMTAw
MDAwMFoYDzIwOTkxMjMxMjM1OTU5WjA2MRIwEAYDVQQDDAkxMjcuMC4wLjExIDAe
BgNVBAoMF0Zha2VBY2FkZW15IHRlc3Qgc2VydmVyMFkwEwYHKoZIzj0CAQYIKoZI
zj0DAQcDQgAEy1pNI7jNSdR9n90AiXc8sQxuvC25cBJyTngIBB4+tnknhsu9pXCX
3fIQUGA5B9NdPyFmcryIonnMv5Rxk+UL36NOMEwwDwYDVR0TAQH/BAUwAwEB/zAa
BgNVHREEEzARhwR/AAABgglsb2NhbGhvc3QwHQYDVR0OBBYEFIagma2FrZi1Qoxo
c7Exe/W4PFFqMAoGCCqGSM49BAMCA0gAMEUCIQCcGSeqtqt6j1KN0/T0U77G8txf
GvnysNfAnBsk6L70/QIgSE/k+yHe2SU3ZQcoe26IKmdeeWUp2RDghoOimLUrut8=
-----END CERTIFICATE-----
)";

const char kPrivateKeyPem[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQglLeaowIvqlT3eSvJ
kEbjvJlrlYq2TdZySpD3FlnE+KqhRANCAATLWk0juM1J1H2f3QCJdzyxDG68Lblw
EnJOeAgEHj62eSeGy72lcJfd8hBQYDkH010/IWZyvIiiecy/lHGT5Qvf
-----END PRIVATE KEY-----
)";

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// The `appaction` of a protocol target, or the path of any other target.
QString keyOf(const QByteArray &target, QString *action)
{
    const qsizetype query = target.indexOf('?');
    if (query >= 0) {
        const QList<QByteArray> pairs = target.mid(query + 1).split('&');
        for (const QByteArray &pair : pairs) {
            if (pair.startsWith("appaction=")) {
                *action = QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(10)));
                return *action;
            }
        }
    }
    return QString::fromUtf8(query >= 0 ? target.left(query) : target);
}

} // namespace

struct FakeAcademy::Connection
{
    QByteArray buffer;
    bool busy = false; // an answer is pending (delayed); later requests wait for it
};

FakeAcademy::FakeAcademy(Transport transport, QObject *parent)
    : QTcpServer(parent), m_transport(transport)
{
    listen(QHostAddress::LocalHost, 0);
}

FakeAcademy::~FakeAcademy()
{
    close();
    for (QTcpSocket *socket : m_connections.keys())
        socket->abort();
    qDeleteAll(m_connections);
}

QString FakeAcademy::baseUrl() const
{
    const QString scheme =
        m_transport == Transport::Http ? QStringLiteral("http") : QStringLiteral("https");
    return QStringLiteral("%1://127.0.0.1:%2/").arg(scheme).arg(serverPort());
}

void FakeAcademy::setReply(const QString &key, const Reply &reply)
{
    m_replies.insert(key, reply);
}

void FakeAcademy::queueReply(const QString &key, const Reply &reply)
{
    m_queued[key].enqueue(reply);
}

QList<QByteArray> FakeAcademy::targets() const
{
    QList<QByteArray> out;
    for (const Received &r : m_received)
        out.append(r.target);
    return out;
}

QByteArray FakeAcademy::lastTarget() const
{
    return m_received.isEmpty() ? QByteArray() : m_received.last().target;
}

bool FakeAcademy::waitForRequests(int count, int timeoutMs)
{
    if (requestCount() >= count)
        return true;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    connect(this, &FakeAcademy::requestReceived, &loop, [&] {
        if (requestCount() >= count)
            loop.quit();
    });
    loop.exec();
    return requestCount() >= count;
}

QSslCertificate FakeAcademy::certificate()
{
    return QSslCertificate(QByteArray(kCertificatePem), QSsl::Pem);
}

namespace {

QByteArray deflateGzip(qint64 size, const std::function<QByteArray(qint64)> &piece)
{
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out;
    char buffer[65536];
    qint64 at = 0;
    int result = Z_OK;
    do {
        const QByteArray in = piece(at);
        at += in.size();
        const int flush = at >= size ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        z.avail_in = uInt(in.size());
        do {
            z.next_out = reinterpret_cast<Bytef *>(buffer);
            z.avail_out = sizeof buffer;
            result = deflate(&z, flush);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    } while (at < size);
    deflateEnd(&z);
    return result == Z_STREAM_END ? out : QByteArray();
}

} // namespace

QByteArray FakeAcademy::gzip(const QByteArray &body)
{
    return deflateGzip(body.size(), [&](qint64 at) { return at == 0 ? body : QByteArray(); });
}

QByteArray FakeAcademy::gzipBomb(qint64 expandedBytes, char fill)
{
    const QByteArray block(1024 * 1024, fill);
    return deflateGzip(expandedBytes, [&](qint64 at) {
        return block.left(qsizetype(std::min<qint64>(block.size(), expandedBytes - at)));
    });
}

QByteArray FakeAcademy::field(const QByteArray &name, const QString &value)
{
    return "<" + name + "><valor>" + value.toHtmlEscaped().toUtf8() + "</valor></" + name + ">";
}

QByteArray FakeAcademy::record(const QByteArray &name,
                               const QList<std::pair<QByteArray, QString>> &fields)
{
    QByteArray out = "<" + name + ">";
    for (const auto &[fieldName, value] : fields)
        out += field(fieldName, value);
    return out + "</" + name + ">";
}

QByteArray FakeAcademy::document(const QByteArray &fieldsXml)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xml>" + fieldsXml + "</xml>\n";
}

QByteArray FakeAcademy::document(const QList<std::pair<QByteArray, QString>> &fields,
                                 const QStringList &without)
{
    QByteArray xml;
    for (const auto &[name, value] : fields) {
        if (!without.contains(QString::fromLatin1(name)))
            xml += field(name, value);
    }
    return document(xml);
}

QByteArray FakeAcademy::answer(const QString &success, const QString &message,
                               const QByteArray &moreFieldsXml)
{
    return document(field("success", success) + field("message", message) + moreFieldsXml);
}

void FakeAcademy::incomingConnection(qintptr handle)
{
    QTcpSocket *socket = nullptr;
    if (m_transport == Transport::SelfSignedTls) {
        auto *tls = new QSslSocket(this);
        if (!tls->setSocketDescriptor(handle)) {
            delete tls;
            return;
        }
        tls->setLocalCertificate(certificate());
        tls->setPrivateKey(QSslKey(QByteArray(kPrivateKeyPem), QSsl::Ec));
        tls->setPeerVerifyMode(QSslSocket::VerifyNone);
        connect(tls, &QSslSocket::errorOccurred, this, [this, tls](QAbstractSocket::SocketError) {
            if (!tls->isEncrypted())
                ++m_tlsFailures;
        });
        tls->startServerEncryption();
        socket = tls;
    } else {
        socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
    }
    m_connections.insert(socket, new Connection);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        delete m_connections.take(socket);
        socket->deleteLater();
    });
}

void FakeAcademy::onReadable(QTcpSocket *socket)
{
    Connection *c = m_connections.value(socket);
    if (!c)
        return;
    c->buffer += socket->readAll();
    processNext(socket);
}

void FakeAcademy::processNext(QTcpSocket *socket)
{
    Connection *c = m_connections.value(socket);
    if (!c || c->busy)
        return;
    const qsizetype headEnd = c->buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QList<QByteArray> lines = c->buffer.left(headEnd).split('\n');
    Received r;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    r.method = requestLine.value(0);
    r.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            r.headers.insert(lines[i].left(colon).trimmed().toLower(),
                             lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype bodyLength = r.headers.value("content-length").toLongLong();
    if (c->buffer.size() < headEnd + 4 + bodyLength)
        return;
    c->buffer.remove(0, headEnd + 4 + bodyLength);

    const QString key = keyOf(r.target, &r.action);
    m_received.append(r);
    c->busy = true;
    const Reply reply = replyFor(key);
    emit requestReceived(r.target);

    if (reply.delayMs > 0) {
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(reply.delayMs, this, [this, guard, reply] {
            if (guard && m_connections.contains(guard))
                respond(guard, reply);
        });
    } else {
        respond(socket, reply);
    }
}

FakeAcademy::Reply FakeAcademy::replyFor(const QString &key)
{
    auto queued = m_queued.find(key);
    if (queued != m_queued.end() && !queued->isEmpty())
        return queued->dequeue();
    return m_replies.value(key, m_fallback);
}

void FakeAcademy::respond(QTcpSocket *socket, const Reply &reply)
{
    if (reply.drop) {
        socket->abort();
        return;
    }
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: text/xml; charset=utf-8\r\n";
    if (reply.withoutLength)
        head += "Connection: close\r\n";
    else
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    socket->write(head);
    if (reply.trickleMs > 0) {
        trickle(socket, reply);
        return;
    }
    socket->write(reply.body);
    replied(socket, reply);
}

void FakeAcademy::trickle(QTcpSocket *socket, const Reply &reply)
{
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, this, [this, socket, timer, reply, sent] {
        if (*sent < reply.body.size()) {
            socket->write(reply.body.mid((*sent)++, 1));
            return;
        }
        timer->deleteLater();
        replied(socket, reply);
    });
    timer->start(reply.trickleMs);
}

void FakeAcademy::replied(QTcpSocket *socket, const Reply &reply)
{
    if (reply.withoutLength) {
        socket->disconnectFromHost();
        return;
    }
    if (Connection *c = m_connections.value(socket)) {
        c->busy = false;
        if (!c->buffer.isEmpty())
            processNext(socket);
    }
}
