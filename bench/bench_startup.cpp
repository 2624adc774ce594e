// Time from process start to the first frame of the first screen, against an
// empty Qt Quick Controls window measured in the same run. Both run offscreen,
// several times, alternating; the medians are compared. Each program prints a
// line at its first frame: that moment is timed, not the teardown after it.
#include "BenchSupport.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString appBinary = QStringLiteral(VORLANO_APP_BINARY);
    const QString floorBinary = dir + QStringLiteral("/bench_empty_window");
    QTemporaryDir home;
    QProcessEnvironment env = bench::childEnvironment(home);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    const auto [f, a] = bench::alternatingMedians(
        [&] { return bench::msToLine(floorBinary, {}, env, "first frame"); },
        [&] {
            return bench::msToLine(appBinary, {QStringLiteral("--quit-on-first-frame")}, env,
                                   "first frame");
        });
    if (a < 0)
        return 1;
    const double ratio = a / f;
    std::printf("startup to first frame: app %.1f ms, empty window %.1f ms, ratio %.2f (aim <= "
                "1.15)%s\n",
                a, f, ratio, ratio > 1.15 ? " MISSES the aim of 1.15" : "");
    return 0;
}
