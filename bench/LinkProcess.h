/*
 * Runs the link program and talks to it in lines over its standard input and output, one command
 * for one reply, blocking the caller while it waits. start() must succeed first: it reads the line
 * that gives baseUrl.
 */
#pragma once
// The shaped link (tests/support) as a child process in front of the benchmark's server: its
// pacing runs on its own, whatever the benchmark's thread is doing.
#include <QProcess>
#include <QString>

#include <cstdio>

namespace bench {

struct LinkProfile
{
    const char *name;
    // One way: 75 makes a round trip at least 150 ms.
    int delayMs;
    double megabits;
};
inline constexpr LinkProfile kFourG{"4G", 75, 10.0};
inline constexpr LinkProfile kThreeG{"3G", 150, 1.5};

struct LinkStats
{
    // -1 marks an unread reply, distinct from a true zero.
    int connections = -1;
    qint64 toClient = -1;
    qint64 toServer = -1;
    int open = -1;
};

class LinkProcess
{
public:
    bool start(quint16 targetPort, const LinkProfile &profile)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(SHAPED_LINK_BINARY),
                        {QStringLiteral("--target-port"), QString::number(targetPort),
                         QStringLiteral("--delay-ms"), QString::number(profile.delayMs),
                         QStringLiteral("--mbps"), QString::number(profile.megabits)});
        const QByteArray line = readLine();
        if (!line.startsWith("listening on "))
            return false;
        baseUrl = QString::fromUtf8(line.mid(13)).trimmed();
        return true;
    }
    ~LinkProcess()
    {
        // End of input lets the child exit by itself within 3 s before it is killed.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }

    LinkStats stats()
    {
        m_process.write("stats\n");
        LinkStats s;
        const QList<QByteArray> words = readLine().simplified().split(' ');
        // Values sit at odd positions; a timed-out, empty reply splits into one word and keeps the
        // -1s.
        if (words.size() == 8) {
            s.open = words[7].toInt();
            s.connections = words[1].toInt();
            s.toClient = words[3].toLongLong();
            s.toServer = words[5].toLongLong();
        }
        return s;
    }
    void reset()
    {
        m_process.write("reset\n");
        // Left unread, this reply would be taken by the next stats().
        readLine();
    }

    QString baseUrl;

private:
    QByteArray readLine()
    {
        // Output can arrive in pieces, so the 10 s limit covers each wait, not the whole line.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000)) {
                std::fputs("shaped-link did not answer\n", stderr);
                return {};
            }
        }
        return m_process.readLine();
    }
    QProcess m_process;
};

} // namespace bench
