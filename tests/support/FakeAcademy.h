#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <utility>

class QTcpSocket;

// A scripted academy site on a free loopback port. Requests are answered per action (the
// `appaction` value, or the path for other pages) and every raw request target is recorded.
// The target prefix of every action the app asks for; the action name follows it.
inline const QByteArray kActionPrefix =
    "/index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app&appaction=";
// The alert the app shows when the site cannot be reached.
inline const QString kConnectionLost =
    QStringLiteral("ocorreu uma falha na conexão.\npor favor, verifique seu acesso à internet.");

class FakeAcademy : public QTcpServer
{
    Q_OBJECT
public:
    enum class Transport { Http, SelfSignedTls };

    struct Reply
    {
        QByteArray body;
        int status = 200;
        int delayMs = 0;            // before the answer is written
        bool drop = false;          // close the connection instead of answering
        bool withoutLength = false; // no Content-Length: the body ends when the connection closes
        QList<std::pair<QByteArray, QByteArray>> headers = {}; // extra headers, e.g. Location
        int trickleMs = 0; // the body written one byte at a time, this far apart
    };

    struct Received
    {
        QByteArray method;
        QByteArray target;                     // exactly as on the request line
        QString action;                        // decoded `appaction`, empty for other targets
        QHash<QByteArray, QByteArray> headers; // lower-case names
    };

    explicit FakeAcademy(Transport transport = Transport::Http, QObject *parent = nullptr);
    ~FakeAcademy() override;

    // "http://127.0.0.1:PORT/" (https for the TLS server).
    QString baseUrl() const;

    // The standing reply of an action (or of a path such as "/pagina"), for every request.
    void setReply(const QString &key, const Reply &reply);
    void setAnswer(const QString &key, const QByteArray &body) { setReply(key, Reply{body}); }
    // One-shot replies, used in order before the standing one.
    void queueReply(const QString &key, const Reply &reply);
    // Answer for anything unscripted (404 with an empty body unless set).
    void setFallback(const Reply &reply) { m_fallback = reply; }

    QList<Received> received() const { return m_received; }
    QList<QByteArray> targets() const;
    QByteArray lastTarget() const;
    int requestCount() const { return int(m_received.size()); }
    int tlsHandshakeFailures() const { return m_tlsFailures; }
    void clearReceived() { m_received.clear(); }
    // Waits (running the event loop) until at least count requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 5000);

    // The certificate of the TLS server, for clients that choose to trust it.
    static QSslCertificate certificate();

    // A reply that closes the connection instead of answering.
    static Reply dropped()
    {
        Reply reply;
        reply.drop = true;
        return reply;
    }

    // A raw body sent as it is, with "Content-Encoding: gzip": the scripted way to send
    // compressed bytes, broken or not.
    static Reply compressed(const QByteArray &rawBody)
    {
        Reply reply{rawBody};
        reply.headers = {{"Content-Encoding", "gzip"}};
        return reply;
    }
    static QByteArray gzip(const QByteArray &body);
    // A gzip stream of `expandedBytes` copies of `fill`, made in pieces: a few kilobytes
    // that inflate to gigabytes cost little to build.
    static QByteArray gzipBomb(qint64 expandedBytes, char fill = '\0');

    // Answer document builders. Values are escaped as XML text.
    static QByteArray field(const QByteArray &name, const QString &value);
    static QByteArray record(const QByteArray &name,
                             const QList<std::pair<QByteArray, QString>> &fields);
    static QByteArray document(const QByteArray &fieldsXml);
    // A document of these fields in their order, those named in `without` left out.
    static QByteArray document(const QList<std::pair<QByteArray, QString>> &fields,
                               const QStringList &without);
    static QByteArray answer(const QString &success, const QString &message,
                             const QByteArray &moreFieldsXml = {});

signals:
    void requestReceived(const QByteArray &target);

protected:
    void incomingConnection(qintptr handle) override;

private:
    struct Connection;
    void onReadable(QTcpSocket *socket);
    void processNext(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Reply &reply);
    void trickle(QTcpSocket *socket, const Reply &reply);
    void replied(QTcpSocket *socket, const Reply &reply);
    Reply replyFor(const QString &key);

    Transport m_transport;
    QHash<QString, Reply> m_replies;
    QHash<QString, QQueue<Reply>> m_queued;
    Reply m_fallback{QByteArray(), 404};
    QList<Received> m_received;
    QHash<QTcpSocket *, Connection *> m_connections;
    int m_tlsFailures = 0;
};

Q_DECLARE_METATYPE(FakeAcademy::Reply)
