/*
 * Runs a program as a child process and exchanges newline-ended JSON with its inspector over a
 * loopback TCP socket. start() launches it, waits for the line that announces the port and
 * connects; send() and call() both go through sendLine(), and stop() ends the run. Handlers set up
 * in the constructor collect the process's output in m_output and the socket's bytes in m_buffer.
 * The waiting methods spin a nested event loop through waitUntil() and look at those buffers, so
 * start() has to succeed before a request can be answered.
 */
#include "InspectorClient.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

QJsonObject failure(const QString &error)
{
    return {{u"ok"_s, false}, {u"error"_s, error}};
}

// Runs the event loop until `done` holds, re-checking whenever a signal that one of
// the hooks connects fires, or until the time is up. Returns done().
template <typename Done, typename... Hooks> bool waitUntil(Done done, int timeoutMs, Hooks... hooks)
{
    // Checked before any hook is connected: a signal that has already fired may not come again,
    // and the loop would sit out the whole time.
    if (done())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = [&] {
        if (done())
            loop.quit();
    };
    // Each hook takes `check` and returns its connection. The constructor's readyRead handlers
    // were connected earlier and Qt calls slots in connection order, so the buffers are already
    // filled when `check` runs.
    QList<QMetaObject::Connection> links{hooks(check)...};
    deadline.start(timeoutMs);
    loop.exec();
    // `check` refers to `loop` and `done` in this stack frame, so a connection left behind would
    // call into dead objects.
    for (const auto &link : links)
        QObject::disconnect(link);
    return done();
}

} // namespace

InspectorClient::InspectorClient(QObject *parent) : QObject(parent)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_process, &QProcess::readyReadStandardOutput, this,
            [this] { m_output += m_process.readAllStandardOutput(); });
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { m_buffer += m_socket.readAll(); });
}

InspectorClient::~InspectorClient()
{
    // Can block for about 16 s at worst: 5 s for the reply to quit, 5 s for the exit, then 3 s
    // each after terminate and kill.
    stop(5000);
}

quint16 InspectorClient::freePort()
{
    // Port 0 lets the system choose. The probe closes on return, which frees the port for the app.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool InspectorClient::start(const QString &program, const QStringList &extraArgs,
                            const QProcessEnvironment &environment, int timeoutMs)
{
    // Another process may take the probed port before the app binds it: the app then
    // ends with code 3 and a fresh port is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (launch(program, extraArgs, environment, timeoutMs))
            return true;
        // Only a normal exit with code 3 earns another port. An app still running after a time-out
        // ends the loop too, as m_process can hold just one run.
        if (isRunning() || m_process.exitStatus() != QProcess::NormalExit ||
            m_process.exitCode() != 3)
            break;
    }
    stop(3000);
    return false;
}

bool InspectorClient::launch(const QString &program, const QStringList &extraArgs,
                             const QProcessEnvironment &environment, int timeoutMs)
{
    // Taken once: a port from setFirstPort() serves the first attempt, and a retry finds 0 here
    // and probes for a free one.
    m_port = std::exchange(m_firstPort, quint16(0));
    if (m_port == 0)
        m_port = freePort();
    if (m_port == 0) {
        m_error = u"no free loopback port"_s;
        return false;
    }
    // An old listening line or half a reply from an earlier run would otherwise be taken for this
    // one's.
    m_output.clear();
    m_buffer.clear();
    m_process.setProcessEnvironment(environment);
    m_process.start(program, QStringList{u"--inspector"_s, QString::number(m_port)} + extraArgs);
    if (!m_process.waitForStarted(timeoutMs)) {
        m_error = program + u": "_s + m_process.errorString();
        return false;
    }
    return connectToApp(timeoutMs);
}

void InspectorClient::waitForOutput()
{
    // Until the app says something more or ends, or a short while.
    const qsizetype seen = m_output.size();
    waitUntil([&] { return m_output.size() != seen || !isRunning(); }, 100,
              [this](auto f) { return connect(&m_process, &QProcess::readyReadStandardOutput, f); },
              [this](auto f) { return connect(&m_process, &QProcess::finished, f); });
}

bool InspectorClient::connectToApp(int timeoutMs)
{
    // Until the app says it holds the port, another process may hold it (one that took the
    // probed port first), and that process's inspector would answer instead.
    const QByteArray listening = "listening on 127.0.0.1:" + QByteArray::number(m_port) + '\n';
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (!isRunning()) {
            m_error = u"the app ended (code %1) before its inspector answered:\n"_s.arg(
                          m_process.exitCode()) +
                      QString::fromLocal8Bit(m_output);
            return false;
        }
        // The newline that ends `listening` makes the port match exactly: without it, port 4100
        // would also match a line for 41001.
        if (!m_output.contains(listening)) {
            waitForOutput();
            continue;
        }
        m_socket.abort();
        m_socket.connectToHost(QHostAddress::LocalHost, m_port);
        // connectToHost() leaves the unconnected state at once, so a socket found unconnected here
        // means that the try failed.
        const auto settled = [this] {
            return m_socket.state() == QAbstractSocket::ConnectedState ||
                   m_socket.state() == QAbstractSocket::UnconnectedState;
        };
        waitUntil(
            settled, 2000, [this](auto f) { return connect(&m_socket, &QTcpSocket::connected, f); },
            [this](auto f) { return connect(&m_socket, &QTcpSocket::errorOccurred, f); });
        if (m_socket.state() == QAbstractSocket::ConnectedState)
            return true;
        waitForOutput();
    }
    m_error = u"the inspector did not answer on port %1 within %2 ms"_s.arg(m_port).arg(timeoutMs);
    return false;
}

QJsonObject InspectorClient::sendLine(const QByteArray &line, int timeoutMs)
{
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        return failure(u"not connected"_s);
    m_socket.write(line + '\n');
    const bool answered = waitUntil(
        [this] {
            return m_buffer.contains('\n') || m_socket.state() != QAbstractSocket::ConnectedState;
        },
        timeoutMs, [this](auto f) { return connect(&m_socket, &QTcpSocket::readyRead, f); },
        [this](auto f) { return connect(&m_socket, &QTcpSocket::disconnected, f); });
    // The buffer is looked at before `answered`, so a full reply that came just ahead of a close
    // still counts. Without a newline, `answered` tells a lost connection from a time-out.
    const qsizetype end = m_buffer.indexOf('\n');
    if (end < 0)
        return failure(answered ? u"connection closed"_s
                                : u"no reply within %1 ms"_s.arg(timeoutMs));
    const QByteArray reply = m_buffer.left(end);
    // Takes the newline along and keeps what follows it: for {"ok":true} the newline is at index
    // 11 and 12 bytes go.
    m_buffer.remove(0, end + 1);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(reply, &error);
    if (!doc.isObject())
        return failure(u"unreadable reply: "_s + error.errorString());
    return doc.object();
}

QJsonObject InspectorClient::send(const QJsonObject &request, int timeoutMs)
{
    // Compact keeps the request on one line; the indented form would be cut into several requests
    // at its newlines.
    return sendLine(QJsonDocument(request).toJson(QJsonDocument::Compact), timeoutMs);
}

QJsonObject InspectorClient::call(const QString &cmd, QJsonObject fields, int timeoutMs)
{
    fields.insert(u"cmd"_s, cmd);
    return send(fields, timeoutMs);
}

bool InspectorClient::waitForExit(int timeoutMs)
{
    return waitUntil([this] { return !isRunning(); }, timeoutMs,
                     [this](auto f) { return connect(&m_process, &QProcess::finished, f); });
}

bool InspectorClient::isOk(const QJsonObject &reply)
{
    const bool ok = reply.value(QStringLiteral("ok")).toBool();
    if (!ok)
        qWarning("%s", qPrintable(reply.value(QStringLiteral("error")).toString()));
    return ok;
}

QProcessEnvironment InspectorClient::homeEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    // Set as well as HOME, because XDG folders already set in the session would take precedence
    // over it.
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    return env;
}

bool InspectorClient::stop(int timeoutMs)
{
    if (!isRunning()) {
        m_socket.abort();
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    bool clean = false;
    if (m_socket.state() == QAbstractSocket::ConnectedState &&
        call(u"quit"_s, {}, timeoutMs).value(u"ok"_s).toBool())
        clean = waitForExit(timeoutMs);
    m_socket.abort();
    // Reached with the app alive when it was not connected, refused to quit or was too slow. The
    // result is then false, even if terminate() leads to exit code 0.
    if (isRunning()) {
        m_process.terminate();
        if (!waitForExit(3000)) {
            m_process.kill();
            waitForExit(3000);
        }
        return false;
    }
    return clean && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}
