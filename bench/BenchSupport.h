#pragma once
// What the in-process benchmarks share: the reference server on loopback, waiting on the
// event loop, resident memory and medians.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace bench {

// Runs the event loop until done() holds or the time is up.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

inline void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// The value below which the given share of the values lie (0.5: the median).
inline double quantile(std::vector<double> v, double share)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const auto at = std::size_t(share * double(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

inline double median(std::vector<double> v)
{
    return quantile(std::move(v), 0.5);
}

// How many timed rounds: BENCH_ROUNDS, or 21. A process start moves with the machine's state
// from one second to the next; the median of 9 moved by a tenth of the ratio between runs.
inline int rounds()
{
    const int asked = qEnvironmentVariableIntValue("BENCH_ROUNDS");
    return asked > 0 ? asked : 21;
}

// One warm-up each, so both start from the same disk cache state, then the rounds alternating.
// The floor's and the app's medians; {-1, -1} when any run failed (it said why).
inline std::pair<double, double> alternatingMedians(const std::function<double()> &floor,
                                                    const std::function<double()> &app)
{
    floor();
    app();
    std::vector<double> floorTimes, appTimes;
    for (int i = 0, n = rounds(); i < n; ++i) {
        floorTimes.push_back(floor());
        appTimes.push_back(app());
    }
    if (std::count(floorTimes.begin(), floorTimes.end(), -1.0) ||
        std::count(appTimes.begin(), appTimes.end(), -1.0))
        return {-1, -1};
    return {median(floorTimes), median(appTimes)};
}

// What a timed child process runs in: offscreen, its home and data in the given folder.
inline QProcessEnvironment childEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    return env;
}

// Milliseconds from starting the program to its first output holding `line`: the moment it
// prints, not the teardown after it. -1 (said on stderr) unless it printed it and quit cleanly.
inline double msToLine(const QString &program, const QStringList &args,
                       const QProcessEnvironment &env, const QByteArray &line)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    double at = -1;
    while (at < 0 && process.waitForReadyRead(30000)) {
        if (process.readAllStandardOutput().contains(line))
            at = double(timer.nsecsElapsed()) / 1e6;
    }
    if (!process.waitForFinished(30000) || process.exitCode() != 0 || at < 0) {
        std::fprintf(stderr, "%s did not print \"%s\" and quit cleanly\n", qPrintable(program),
                     line.constData());
        return -1;
    }
    return at;
}

// The reference academy server on a free loopback port, on an in-memory database.
struct Server
{
    QProcess process;
    QString baseUrl;

    bool start(const QString &program, const QStringList &extra)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                           QStringLiteral("--quiet")} +
                                   extra);
        if (!process.waitForStarted(10000))
            return false;
        const QByteArray marker = "listening on ";
        QByteArray out;
        while (process.waitForReadyRead(60000)) {
            out += process.readAllStandardOutput();
            const qsizetype at = out.indexOf(marker);
            const qsizetype end = at < 0 ? -1 : out.indexOf('\n', at);
            if (end > 0) {
                baseUrl = QString::fromUtf8(out.mid(at + marker.size(), end - at - marker.size()))
                              .trimmed();
                return true;
            }
        }
        return false;
    }
    ~Server()
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(2000);
    }
};

} // namespace bench
