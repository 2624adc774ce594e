// shaped-link --target-port P [--delay-ms D] [--mbps R]: the shaped link as a program, for
// benchmarks whose timing loop must not run the proxy's events. Prints "listening on URL";
// on stdin, "stats" prints "connections N toClient BYTES toServer BYTES open N" and "reset" zeroes
// the counters (and prints "reset").
#include "ShapedLink.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("target-port"), QStringLiteral("server port"), QStringLiteral("port")},
         {QStringLiteral("delay-ms"), QStringLiteral("delay each way"), QStringLiteral("ms"),
          QStringLiteral("0")},
         {QStringLiteral("mbps"), QStringLiteral("rate each way"), QStringLiteral("megabits"),
          QStringLiteral("0")}});
    parser.process(app);
    ShapedLink::Shape shape;
    shape.delayMs = parser.value(QStringLiteral("delay-ms")).toInt();
    shape.megabitsPerSecond = parser.value(QStringLiteral("mbps")).toDouble();
    const int port = parser.value(QStringLiteral("target-port")).toInt();
    if (port <= 0 || port > 65535) {
        std::fputs("shaped-link: --target-port is required\n", stderr);
        return 2;
    }
    ShapedLink link(quint16(port), shape);
    if (!link.isListening())
        return 1;
    std::printf("listening on %s\n", qPrintable(link.baseUrl()));
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, n);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray command = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (command == "stats")
                std::printf("connections %d toClient %lld toServer %lld open %d\n",
                            link.acceptedConnections(), link.bytesToClient(), link.bytesToServer(),
                            link.openConnections());
            else if (command == "reset") {
                link.resetCounters();
                std::puts("reset");
            }
            std::fflush(stdout);
        }
    });
    return app.exec();
}
