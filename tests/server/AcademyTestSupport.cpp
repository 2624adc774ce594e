/*
 * Runs the academy server as a child process and talks to it as a client, through blocking calls.
 * A test starts ServerProcess, which learns the port from the server's output; the HTTP helpers
 * then send one request per connection to that port, and Answer reads the XML that comes back.
 * signIn and registerLearner turn such answers into a Session, whose credentials go into later
 * calls of askAction. DatabaseView looks into the SQLite file beside the server. Failures come
 * back as values, such as status 0, success -1 or an empty Session, so callers have to check them.
 */
#include "AcademyTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QUuid>

#include <csignal>
#include <sys/resource.h>

// A server that is still running is killed without the exit check that stop() makes. The wait lets
// it end before the members, the log directory among them, are destroyed.
ServerProcess::~ServerProcess()
{
    if (isRunning()) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

// Returns true only once the server has announced its address, so the port can be used right away.
// Every call makes a new process and log directory and forgets the earlier output, which allows a
// restart on the same database.
bool ServerProcess::start(const QStringList &extraArgs, const QString &databasePath,
                          const QProcessEnvironment &environment)
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(environment);
    m_stdout.clear();
    m_baseUrl.clear();
    // The request log goes to a file: a pipe nobody drains while a test
    // blocks on a socket would fill up and stall the server.
    m_logDir = std::make_unique<QTemporaryDir>();
    m_process->setStandardErrorFile(m_logDir->filePath(QStringLiteral("server.log")));
    // Port 0 lets the system pick a free port, so servers can run side by side; the real number is
    // read from the output below.
    QStringList args = {QStringLiteral("--port"), QStringLiteral("0")};
    if (!databasePath.isEmpty())
        args += {QStringLiteral("--db"), databasePath};
    args += extraArgs;
    if (m_fileLimit > 0) {
        const rlim_t files = rlim_t(m_fileLimit);
        // The lambda runs in the child between fork and exec, so it holds a plain copy of the
        // number and makes a single system call. The soft and hard limits are equal, which keeps
        // an unprivileged server from raising its own.
        m_process->setChildProcessModifier([files] {
            const struct rlimit limit = {files, files};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        });
    }
    m_process->start(QStringLiteral(ACADEMY_SERVER_BIN), args);
    if (!m_process->waitForStarted(10000))
        return false;
    // The first group is the whole base address with its closing slash, the second the port alone.
    // The pattern accepts http and https.
    static const QRegularExpression re(QStringLiteral("listening on (http\\S+:(\\d+)/)"));
    QElapsedTimer timer;
    timer.start();
    // Ends after two minutes, or earlier if the server exits, for example over a bad argument.
    while (timer.elapsed() < 120000 && m_process->state() == QProcess::Running) {
        m_process->waitForReadyRead(1000);
        // Output is collected across reads, so an announcement that arrives in two pieces still
        // matches.
        m_stdout += m_process->readAllStandardOutput();
        const auto m = re.match(QString::fromUtf8(m_stdout));
        if (m.hasMatch()) {
            m_baseUrl = m.captured(1);
            m_port = quint16(m.captured(2).toUInt());
            return true;
        }
    }
    return false;
}

// Asks for an orderly shutdown and returns true only for a normal exit with code 0. A server that
// has already ended counts as a failure.
bool ServerProcess::stop()
{
    if (!isRunning())
        return false;
    ::kill(pid_t(m_process->processId()), SIGTERM);
    // After 20 seconds the server is left running, and kill() or the destructor has to end it.
    if (!m_process->waitForFinished(20000))
        return false;
    m_stdout += m_process->readAllStandardOutput();
    if (m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0)
        return true;
    // Say why: a sanitizer report or an error at shutdown is in the server's log.
    qWarning("academy-server ended with status %d, exit code %d; the end of its log:\n%s",
             int(m_process->exitStatus()), m_process->exitCode(),
             standardError().right(4000).constData());
    return false;
}

// Ends the server at once, with no chance to finish its work, in contrast to stop(). The log stays
// readable afterwards.
void ServerProcess::kill()
{
    if (!isRunning())
        return;
    m_process->kill();
    m_process->waitForFinished(10000);
}

// Reads the whole log anew on each call, also while the server runs; empty before the first start.
QByteArray ServerProcess::standardError()
{
    if (!m_logDir)
        return {};
    QFile f(m_logDir->filePath(QStringLiteral("server.log")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the first match, whatever its case. A missing header and one with an empty value both
// satisfy isEmpty().
QByteArray HttpResponse::header(QByteArrayView name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

// Keeps every match in order of arrival; cookie() needs this because a reply may carry several
// Set-Cookie lines.
QList<QByteArray> HttpResponse::headerValues(QByteArrayView name) const
{
    QList<QByteArray> out;
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            out.append(h.second);
    }
    return out;
}

// Returns name and value together, ready to be sent back: "sid=abc; Path=/" gives "sid=abc" for
// the name sid. The '=' in the comparison keeps sid from matching a cookie called sid2.
QByteArray HttpResponse::cookie(QByteArrayView name) const
{
    for (const QByteArray &v : headerValues("set-cookie")) {
        const QByteArray pair = v.split(';').first().trimmed();
        if (pair.startsWith(QByteArray(name.data(), name.size()) + '='))
            return pair;
    }
    return {};
}

namespace {
// Expects a connected socket. Reads until the announced length has arrived, the server closes or
// the time is up; status 0 means that no complete reply came. The request asks for the connection
// to be closed, which marks the end of a body sent without a length.
HttpResponse exchange(QTcpSocket &socket, quint16 port, const QByteArray &method,
                      const QByteArray &target, const QList<QPair<QByteArray, QByteArray>> &headers,
                      const QByteArray &body, int timeoutMs)
{
    HttpResponse r;
    QByteArray request = method + ' ' + target +
                         " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                         "\r\nConnection: close\r\n";
    for (const auto &h : headers)
        request += h.first + ": " + h.second + "\r\n";
    // A POST states its length even when the body is empty, so the server does not have to guess
    // whether one follows.
    if (!body.isEmpty() || method == "POST")
        request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    request += "\r\n" + body;
    socket.write(request);

    QByteArray data;
    QElapsedTimer timer;
    timer.start();
    qsizetype headerEnd = -1;
    qint64 contentLength = -1;
    while (timer.elapsed() < timeoutMs) {
        // The header block is parsed once, as soon as its closing blank line is in. Each round
        // looks at the data already held before it waits for more, so a finished reply never
        // blocks.
        if (headerEnd < 0) {
            headerEnd = data.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                const QList<QByteArray> lines = data.left(headerEnd).split('\n');
                const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
                // "HTTP/1.1 200 OK" gives 200; a line without a second word gives 0.
                r.status = statusLine.value(1).toInt();
                for (int i = 1; i < lines.size(); ++i) {
                    const QByteArray line = lines[i].trimmed();
                    const qsizetype colon = line.indexOf(':');
                    if (colon > 0)
                        r.headers.append(
                            {line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
                }
                // -1 stands for no stated length, which has to stay distinct from a stated length
                // of 0.
                contentLength = r.header("content-length").isEmpty()
                                    ? -1
                                    : r.header("content-length").toLongLong();
            }
        }
        // The 4 skips the blank line itself: with the header ending at 100 and a length of 20, the
        // reply is complete at 124 bytes.
        if (headerEnd >= 0 && contentLength >= 0 && data.size() - headerEnd - 4 >= contentLength)
            break;
        // A closed connection ends the loop only when its buffer is drained, so bytes received
        // just before the close are not lost.
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            break;
        // Waits for the time that remains, but at least 1 ms: Qt takes -1 as waiting without
        // limit.
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(int(qMax<qint64>(1, timeoutMs - timer.elapsed()))))
            break;
        data += socket.readAll();
    }
    if (headerEnd < 0) {
        r.status = 0;
        return r;
    }
    // With a stated length anything beyond it is cut off; without one the body is all that came.
    r.body = data.mid(headerEnd + 4, contentLength >= 0 ? contentLength : -1);
    // A body cut short turns the status to 0, while the headers and the part received stay
    // available.
    if (contentLength >= 0 && r.body.size() < contentLength)
        r.status = 0;
    return r;
}
} // namespace

// The timeout applies to connecting and to the exchange separately, so a call can take up to twice
// as long.
HttpResponse httpRequest(quint16 port, const QByteArray &method, const QByteArray &target,
                         const QList<QPair<QByteArray, QByteArray>> &headers,
                         const QByteArray &body, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(timeoutMs))
        return {};
    return exchange(socket, port, method, target, headers, body, timeoutMs);
}

HttpResponse httpGetFrom(const QHostAddress &from, quint16 port, const QByteArray &target,
                         int timeoutMs)
{
    QTcpSocket socket;
    // Binding before connecting fixes the source address the server sees, so a test can act as
    // different clients from one machine.
    if (!socket.bind(from))
        return {};
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(timeoutMs))
        return {};
    return exchange(socket, port, "GET", target, {}, {}, timeoutMs);
}

HttpResponse httpsGet(quint16 port, const QByteArray &target, const QByteArray &certificatePem,
                      int timeoutMs)
{
    QSslSocket socket;
    QSslConfiguration config = socket.sslConfiguration();
    // The given certificate replaces the whole list of authorities for this socket, so the
    // handshake succeeds only if the server's certificate leads back to it and names the address
    // connected to.
    config.setCaCertificates(QSslCertificate::fromData(certificatePem, QSsl::Pem));
    socket.setSslConfiguration(config);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForEncrypted(timeoutMs))
        return {};
    return exchange(socket, port, "GET", target, {}, {}, timeoutMs);
}

HttpResponse httpGet(quint16 port, const QByteArray &target,
                     const QList<QPair<QByteArray, QByteArray>> &headers, int timeoutMs)
{
    return httpRequest(port, "GET", target, headers, {}, timeoutMs);
}

// Encodes the UTF-8 bytes, separators included: "a&b=ç" becomes "a%26b%3D%C3%A7" and stays one
// value within a query.
QByteArray encodeValue(const QString &value)
{
    return QUrl::toPercentEncoding(value);
}

// Only the values are encoded. The action and the parameter names go in as they are, so they must
// be plain text without separators.
QByteArray actionTarget(const QString &action, const Params &params)
{
    QByteArray t =
        "/index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app&appaction=" +
        action.toLatin1();
    for (const auto &p : params)
        t += '&' + p.first.toLatin1() + '=' + encodeValue(p.second);
    return t;
}

// The parser copies the buffer, so body may go away afterwards. m_error is set only when parsing
// fails; a parsed document without a root just leaves m_ok false.
Answer::Answer(const QByteArray &body)
{
    const pugi::xml_parse_result result = m_doc->load_buffer(body.constData(), size_t(body.size()));
    m_ok = bool(result) && root();
    if (!result)
        m_error = QString::fromUtf8(result.description());
}

// The test is for null, not for empty, so an envelope with an empty message still counts.
bool Answer::hasEnvelope() const
{
    return m_ok && !text("success").isNull() && !text("message").isNull();
}

// -1 covers a missing field, text that is no number and a reply that did not parse, and so keeps
// them apart from a real 0.
int Answer::success() const
{
    bool ok = false;
    const int v = text("success").toInt(&ok);
    return ok ? v : -1;
}

QString Answer::message() const
{
    return text("message");
}

QString Answer::text(const Record &record, const char *field)
{
    return text(record.node(), field);
}

// A field's text sits in a child element named valor. Looking up a child of a missing node gives
// another empty node, so the chain needs no check in between. Null means absent, and an empty
// string means present without text.
QString Answer::text(const pugi::xml_node &parent, const char *field)
{
    const pugi::xml_node valor = parent.child(field).child("valor");
    if (!valor)
        return QString();
    return QString::fromUtf8(valor.text().get()) + QStringLiteral(""); // never null when present
}

QString Answer::text(const char *field) const
{
    return text(root(), field);
}

int Answer::count(const char *field) const
{
    int n = 0;
    for ([[maybe_unused]] pugi::xml_node node : root().children(field))
        ++n;
    return n;
}

// True for the bare element too, even without the valor child that text() needs.
bool Answer::has(const char *field) const
{
    return bool(root().child(field));
}

QList<Record> Answer::records(const char *container, const char *record) const
{
    QList<Record> out;
    // A node is only a handle into its document, so each record is given the document along with
    // it. A missing container simply yields no records.
    for (pugi::xml_node n : root().child(container).children(record))
        out.append(Record(m_doc, n));
    return out;
}

// The random name keeps views apart: adding a connection under a name already in use would replace
// the earlier one.
DatabaseView::DatabaseView(const QString &path)
    : m_connection(QStringLiteral("view-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    d.setDatabaseName(path);
    // If the server holds a lock, a query waits up to 5 seconds for it instead of failing at once.
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    d.open();
}

// The inner block ends the life of the handle before the connection is removed; Qt warns about a
// connection still in use otherwise.
DatabaseView::~DatabaseView()
{
    {
        QSqlDatabase d = QSqlDatabase::database(m_connection, false);
        d.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

// Values are bound by position to the placeholders in the statement. A failed query logs its error
// and returns no rows, so the result alone does not tell it from an empty one.
QList<QVariantList> DatabaseView::rows(const QString &sql, const QVariantList &values)
{
    QList<QVariantList> out;
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        qWarning("DatabaseView: %s", qPrintable(q.lastError().text()));
        return out;
    }
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row.append(q.value(i));
        out.append(row);
    }
    return out;
}

// The first column of the first row, or an invalid value if there is no row.
QVariant DatabaseView::value(const QString &sql, const QVariantList &values)
{
    const auto r = rows(sql, values);
    return r.isEmpty() ? QVariant() : r.first().value(0);
}

// For statements that select a number. No row, a NULL and a failed query all come out as 0.
qint64 DatabaseView::count(const QString &sql, const QVariantList &values)
{
    return value(sql, values).toLongLong();
}

// The token is the pwdHash the server returns, not the password typed in; credentials() sends it
// in later calls. A refused sign-in or a lost reply gives a default Session.
Session signIn(quint16 port, const QString &user, const QString &password)
{
    Session s;
    const HttpResponse r = httpGet(
        port, actionTarget(QStringLiteral("userLogin"), {{QStringLiteral("userName"), user},
                                                         {QStringLiteral("password"), password}}));
    const Answer a(r.body);
    if (a.success() != 1)
        return s;
    s.userName = a.text("username");
    s.token = a.text("pwdHash");
    s.id = a.text("id");
    s.appCookie = r.cookie("academia_app");
    return s;
}

Session registerLearner(quint16 port, const QString &user, const QString &email,
                        const QString &password)
{
    Params p = {{QStringLiteral("username"), user},
                {QStringLiteral("email"), email},
                {QStringLiteral("senha"), password}};
    // The rest of the form is sent as empty values, so the server gets every field by name.
    for (const char *name :
         {"primeiroNome", "sobrenome", "dataNascimento", "empresa", "cargo", "cep", "endereco",
          "numero", "complemento", "bairro", "estado", "cidade", "pais", "userFacebook"})
        p.append({QString::fromLatin1(name), QString()});
    p.append({QStringLiteral("isEdit"), QStringLiteral("0")});
    const HttpResponse r = httpGet(port, actionTarget(QStringLiteral("userCadastro"), p));
    const Answer a(r.body);
    Session s;
    if (a.success() != 1)
        return s;
    // This reply names its fields login and hash, where signing in has username and pwdHash. The
    // id is not filled in here.
    s.userName = a.text("login");
    s.token = a.text("hash");
    s.appCookie = r.cookie("academia_app");
    return s;
}

Params credentials(const Session &s)
{
    return {{QStringLiteral("username"), s.userName}, {QStringLiteral("password"), s.token}};
}

// Drops the HTTP status and headers. If the request fails, the body is empty and the Answer
// reports success -1.
Answer askAction(quint16 port, const QString &action, const Params &params)
{
    return Answer(httpGet(port, actionTarget(action, params)).body);
}
