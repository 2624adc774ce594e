/*
 * Runs the server program as a child process, learns its address from its standard output, and
 * ends it on stop() or on destruction.
 */
#include "AcademyServerProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

AcademyServerProcess::~AcademyServerProcess()
{
    stop();
}

bool AcademyServerProcess::start(const QString &program, const QStringList &args)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 lets the system pick a free port, so the address is known only from the output.
    m_process.start(program, QStringList{QStringLiteral("--port"), QStringLiteral("0")} + args);
    if (!m_process.waitForStarted(10000))
        return false;
    static const QRegularExpression listening(QStringLiteral("listening on (\\S+)"));
    QByteArray seen;
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        if (m_process.waitForReadyRead(int(deadline.remainingTime())))
            seen += m_process.readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(seen));
        if (match.hasMatch()) {
            m_baseUrl = match.captured(1);
            if (!m_baseUrl.endsWith(QLatin1Char('/')))
                m_baseUrl += QLatin1Char('/');
            return true;
        }
    }
    return false;
}

void AcademyServerProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // terminate() asks for an orderly exit; a process still running after 5 seconds is killed.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}
