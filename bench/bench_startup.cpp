// Time from process start to the first frame of the first screen, against an
// empty Qt Quick Controls window measured in the same run. Both run offscreen,
// several times, alternating; the medians are compared. Each program prints a
// line at its first frame: that moment is timed, not the teardown after it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

double runOnce(const QString &program, const QStringList &args, const QString &home)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    double firstFrame = -1;
    while (firstFrame < 0 && process.waitForReadyRead(30000)) {
        if (process.readAllStandardOutput().contains("first frame"))
            firstFrame = timer.nsecsElapsed() / 1e6;
    }
    if (!process.waitForFinished(30000) || process.exitCode() != 0 || firstFrame < 0) {
        std::fprintf(stderr, "bench_startup: %s did not draw and quit cleanly\n",
                     qPrintable(program));
        return -1;
    }
    return firstFrame;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString appBinary = QStringLiteral(VORLANO_APP_BINARY);
    const QString floorBinary = dir + QStringLiteral("/bench_empty_window");
    const int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("BENCH_ROUNDS")
                           : 9;
    QTemporaryDir home;
    QList<double> appTimes, floorTimes;
    // One warm-up each, so both start from the same disk cache state.
    runOnce(floorBinary, {}, home.path());
    runOnce(appBinary, {QStringLiteral("--quit-on-first-frame")}, home.path());
    for (int i = 0; i < rounds; ++i) {
        floorTimes << runOnce(floorBinary, {}, home.path());
        appTimes << runOnce(appBinary, {QStringLiteral("--quit-on-first-frame")}, home.path());
    }
    if (appTimes.contains(-1) || floorTimes.contains(-1))
        return 1;
    const double a = median(appTimes), f = median(floorTimes);
    const double ratio = a / f;
    std::printf("startup to first frame: app %.1f ms, empty window %.1f ms, ratio %.2f (aim <= "
                "1.30)%s\n",
                a, f, ratio, ratio > 1.3 ? " MISSES the aim of 1.30" : "");
    return 0;
}
