#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>

// Starts the real app with its inspector on a free loopback port and talks to it:
// one JSON request per line, one reply per line. Waiting runs a local event loop,
// so servers living in the test process (FakeAcademy) keep answering meanwhile.
class InspectorClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int kStartTimeoutMs = 30000;
    static constexpr int kReplyTimeoutMs = 30000;

    explicit InspectorClient(QObject *parent = nullptr);
    // Stops the app if it still runs.
    ~InspectorClient() override;

    // Starts `program --inspector PORT extraArgs...` and connects. False (see errorString())
    // when the app exits early or the port does not answer in time.
    bool start(const QString &program, const QStringList &extraArgs = {},
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
               int timeoutMs = kStartTimeoutMs);

    // One request and its reply. A time-out or a lost connection comes back as
    // {"ok": false, "error": ...}, so callers only ever look at "ok".
    QJsonObject send(const QJsonObject &request, int timeoutMs = kReplyTimeoutMs);
    // {"cmd": cmd} plus the fields.
    QJsonObject call(const QString &cmd, QJsonObject fields = {}, int timeoutMs = kReplyTimeoutMs);
    // A raw line, JSON or not (for testing the server's refusals).
    QJsonObject sendLine(const QByteArray &line, int timeoutMs = kReplyTimeoutMs);

    // True when the reply says "ok"; otherwise its error goes to the log, so a failed
    // check says why.
    static bool isOk(const QJsonObject &reply);
    // The system environment with the app's home, data and cache folders in `home`, so
    // each test starts as on a device that never ran the app.
    static QProcessEnvironment homeEnvironment(const QTemporaryDir &home);

    // Waits for the app to end by itself; false on time-out.
    bool waitForExit(int timeoutMs = 10000);
    // Asks the app to quit, then terminates and at last kills it. True when it
    // ended by itself with exit code 0.
    bool stop(int timeoutMs = 10000);

    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    quint16 port() const { return m_port; }
    // The port the next start tries first, in place of a free one (for tests of a taken port).
    void setFirstPort(quint16 port) { m_firstPort = port; }
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    QString errorString() const { return m_error; }
    // Everything the app wrote on stdout and stderr so far.
    QByteArray output() const { return m_output; }

private:
    bool launch(const QString &program, const QStringList &extraArgs,
                const QProcessEnvironment &environment, int timeoutMs);
    bool connectToApp(int timeoutMs);
    void waitForOutput();
    static quint16 freePort();

    QProcess m_process;
    QTcpSocket m_socket;
    QByteArray m_buffer;
    QByteArray m_output;
    QString m_error;
    quint16 m_port = 0;
    quint16 m_firstPort = 0;
};
