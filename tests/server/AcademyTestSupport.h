#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <memory>

// The real academy-server executable, started for a test with its own database.
class ServerProcess
{
public:
    ~ServerProcess();

    // Starts the server and waits until it prints the address it listens on.
    bool start(const QStringList &extraArgs = {},
               const QString &databasePath = QStringLiteral(":memory:"),
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    // SIGTERM and wait; true when it ended cleanly with status 0.
    bool stop();
    // SIGKILL, as a crash would.
    void kill();
    // The descriptor limit of the next start (0: inherited).
    void setFileLimit(int files) { m_fileLimit = files; }

    QString baseUrl() const { return m_baseUrl; }
    quint16 port() const { return m_port; }
    QByteArray standardOutput() const { return m_stdout; }
    // The request log so far.
    QByteArray standardError();
    bool isRunning() const { return m_process && m_process->state() == QProcess::Running; }

private:
    std::unique_ptr<QProcess> m_process;
    QByteArray m_stdout;
    std::unique_ptr<QTemporaryDir> m_logDir;
    QString m_baseUrl;
    quint16 m_port = 0;
    int m_fileLimit = 0;
};

struct HttpResponse
{
    int status = 0; // 0: no answer (connection dropped or timed out)
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(QByteArrayView name) const;
    QList<QByteArray> headerValues(QByteArrayView name) const;
    // "name=value" of a Set-Cookie header, or empty.
    QByteArray cookie(QByteArrayView name) const;
};

// A plain HTTP/1.1 client over one TCP connection per request, so tests send
// exactly the bytes they mean (broken encodings included).
HttpResponse httpGet(quint16 port, const QByteArray &target,
                     const QList<QPair<QByteArray, QByteArray>> &headers = {},
                     int timeoutMs = 10000);
HttpResponse httpRequest(quint16 port, const QByteArray &method, const QByteArray &target,
                         const QList<QPair<QByteArray, QByteArray>> &headers,
                         const QByteArray &body, int timeoutMs = 10000);

// The same from another loopback address (127.0.0.2 and so on), as a second client machine.
HttpResponse httpGetFrom(const QHostAddress &from, quint16 port, const QByteArray &target,
                         int timeoutMs = 10000);

// The same over TLS; the certificate must be the one given (tests use a self-signed one).
HttpResponse httpsGet(quint16 port, const QByteArray &target, const QByteArray &certificatePem,
                      int timeoutMs = 10000);

using Params = QList<QPair<QString, QString>>;

// The address the app builds: the fixed prefix, the action, then each
// parameter with its value percent-encoded (RFC 3986 unreserved kept).
QByteArray actionTarget(const QString &action, const Params &params);
QByteArray encodeValue(const QString &value);

// One record of an answer; it keeps the answer's document alive, so a record
// taken from a temporary answer stays readable.
class Record
{
public:
    Record(std::shared_ptr<const pugi::xml_document> doc, pugi::xml_node node)
        : m_doc(std::move(doc)), m_node(node)
    {}
    pugi::xml_node node() const { return m_node; }

private:
    std::shared_ptr<const pugi::xml_document> m_doc;
    pugi::xml_node m_node;
};

// An answer document read with pugixml.
class Answer
{
public:
    explicit Answer(const QByteArray &body);

    bool isWellFormed() const { return m_ok; }
    QString parseError() const { return m_error; }
    // True when root <xml> holds success and message, each with a valor.
    bool hasEnvelope() const;
    int success() const;
    QString message() const;
    // Value of a field of the root; null QString when the field or its valor is missing.
    QString text(const char *field) const;
    bool has(const char *field) const;
    // How many elements of that name the root holds.
    int count(const char *field) const;
    QList<Record> records(const char *container, const char *record) const;
    static QString text(const Record &record, const char *field);

private:
    static QString text(const pugi::xml_node &parent, const char *field);
    pugi::xml_node root() const { return m_doc->child("xml"); }

    std::shared_ptr<pugi::xml_document> m_doc = std::make_shared<pugi::xml_document>();
    bool m_ok = false;
    QString m_error;
};

// Read access to the server's database file (WAL lets it read while the server writes).
class DatabaseView
{
public:
    explicit DatabaseView(const QString &path);
    ~DatabaseView();
    qint64 count(const QString &sql, const QVariantList &values = {});
    QVariant value(const QString &sql, const QVariantList &values = {});
    QList<QVariantList> rows(const QString &sql, const QVariantList &values = {});

private:
    QString m_connection;
};

struct Session
{
    QString userName;
    QString token; // the pwdHash
    QString id;
    QByteArray appCookie; // "academia_app=..."
};

// Signs in with a typed password.
Session signIn(quint16 port, const QString &user, const QString &password);
// Registers a new learner and returns the signed-in session.
Session registerLearner(quint16 port, const QString &user, const QString &email,
                        const QString &password);
Params credentials(const Session &s);
// An action asked for and its answer read.
Answer askAction(quint16 port, const QString &action, const Params &params);
