// academy-server: the reference academy site that the app runs and is tested against.
#include "AcademyServer.h"
#include "DemoData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Turns the command line into server options, starts the academy server and runs the Qt event loop
// until SIGINT or SIGTERM. Options are checked before anything is opened, and a bad one ends the
// program with code 2, while a failed start gives 1. Signals reach the event loop through this
// socket pair: the handler writes a byte to one end, and a notifier on the other end asks the
// application to quit. The pair must therefore exist before the handlers are installed.
int signalPipe[2] = {-1, -1};

// A signal can interrupt the program at almost any point, so the handler only calls write, which
// is allowed there. Calling quit directly from here would not be.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &c, 1);
}

} // namespace

int main(int argc, char *argv[])
{
    // Must exist before the parser processes arguments and before the notifier and server are
    // made, as they depend on it.
    QCoreApplication app(argc, argv);
    // Both names become part of the AppDataLocation path used below for the default database, so
    // changing either one moves that file.
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlano"));
    QCoreApplication::setApplicationName(QStringLiteral("academy-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Reference academy site for the learner app."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("TCP port (0 picks a free one)."),
                                        QStringLiteral("P"), QStringLiteral("8765"));
    const QCommandLineOption listenOption(QStringLiteral("listen"),
                                          QStringLiteral("Address to listen on."),
                                          QStringLiteral("ADDR"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption dbOption(
        QStringLiteral("db"),
        QStringLiteral(
            "SQLite file, or :memory:. Default: academia.sqlite in the user's data folder."),
        QStringLiteral("FILE"));
    const QCommandLineOption coursesOption(
        QStringLiteral("demo-courses"),
        QStringLiteral("Number of courses in a new database's demo catalogue."),
        QStringLiteral("N"), QStringLiteral("30"));
    const QCommandLineOption certOption(QStringLiteral("tls-cert"),
                                        QStringLiteral("PEM certificate for HTTPS."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption keyOption(QStringLiteral("tls-key"),
                                       QStringLiteral("PEM private key for HTTPS."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"),
                                         QStringLiteral("No request log."));
    const QCommandLineOption headerDeadlineOption(
        QStringLiteral("header-deadline-ms"),
        QStringLiteral("Time a client has to send a whole request."), QStringLiteral("MS"),
        QStringLiteral("10000"));
    const QCommandLineOption idleOption(QStringLiteral("idle-timeout-ms"),
                                        QStringLiteral("Idle time before a connection closes."),
                                        QStringLiteral("MS"), QStringLiteral("15000"));
    const QCommandLineOption answerDeadlineOption(
        QStringLiteral("answer-deadline-ms"),
        QStringLiteral("Time a connection may wait for its answers, or leave them unread."),
        QStringLiteral("MS"), QStringLiteral("30000"));
    const QCommandLineOption perAddressOption(
        QStringLiteral("max-connections-per-address"),
        QStringLiteral("Connections open at once from one client address (0: half of "
                       "--max-connections)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption connectionsOption(QStringLiteral("max-connections"),
                                               QStringLiteral("Connections open at once."),
                                               QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption registrationsOption(
        QStringLiteral("registrations-per-hour"),
        QStringLiteral("New accounts one client address may create in an hour."),
        QStringLiteral("N"), QStringLiteral("10"));
    const QCommandLineOption contactsMinuteOption(
        QStringLiteral("contact-messages-per-minute"),
        QStringLiteral("Contact messages one learner may send in a minute."), QStringLiteral("N"),
        QStringLiteral("3"));
    const QCommandLineOption contactsDayOption(
        QStringLiteral("contact-messages-per-day"),
        QStringLiteral("Contact messages one learner may send in a day."), QStringLiteral("N"),
        QStringLiteral("20"));
    parser.addOptions({portOption, listenOption, dbOption, coursesOption, certOption, keyOption,
                       quietOption, headerDeadlineOption, idleOption, answerDeadlineOption,
                       connectionsOption, perAddressOption, registrationsOption,
                       contactsMinuteOption, contactsDayOption});
    // Exits the program by itself for --help and for unknown options, so the code below sees only
    // arguments that parsed.
    parser.process(app);

    AcademyServer::Options options;
    bool ok = false;
    // An option that was not given yields its default, 8765 here. The upper limit is checked
    // before the cast to quint16, which would otherwise turn 65536 into 0, the value that picks a
    // free port.
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "academy-server: invalid --port\n");
        return 2;
    }
    options.port = quint16(port);
    // Accepts only a literal address; a host name leaves it null and is refused.
    options.address = QHostAddress(parser.value(listenOption));
    if (options.address.isNull()) {
        std::fprintf(stderr, "academy-server: invalid --listen address\n");
        return 2;
    }
    options.demoCourses = parser.value(coursesOption).toInt(&ok);
    if (!ok || options.demoCourses < 1 || options.demoCourses > 1000000) {
        std::fprintf(stderr, "academy-server: --demo-courses must be between 1 and 1000000\n");
        return 2;
    }
    // Only the default location has its folder created here; a path given with --db is passed on
    // as it stands.
    if (parser.isSet(dbOption)) {
        options.databasePath = parser.value(dbOption);
    } else {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(dir);
        options.databasePath = dir + QStringLiteral("/academia.sqlite");
    }
    options.tlsCertificate = parser.value(certOption);
    options.tlsKey = parser.value(keyOption);
    // Compares emptiness, so both given or both absent is accepted and just one of them is
    // refused.
    if (options.tlsCertificate.isEmpty() != options.tlsKey.isEmpty()) {
        std::fprintf(stderr, "academy-server: --tls-cert and --tls-key go together\n");
        return 2;
    }
    options.logRequests = !parser.isSet(quietOption);
    // Pairs each numeric option with the field it fills and its inclusive range. A new numeric
    // limit needs a row here as well as an entry in addOptions.
    const struct
    {
        const QCommandLineOption &option;
        int *target;
        int min;
        int max;
    } numbers[] = {
        {headerDeadlineOption, &options.connections.headerDeadlineMs, 100, 600000},
        {idleOption, &options.connections.idleTimeoutMs, 100, 3600000},
        {answerDeadlineOption, &options.connections.answerDeadlineMs, 100, 3600000},
        {connectionsOption, &options.connections.maxConnections, 1, 100000},
        {perAddressOption, &options.connections.maxPerAddress, 0, 100000},
        {registrationsOption, &options.registrationsPerHour, 1, 1000000},
        {contactsMinuteOption, &options.contactsPerMinute, 1, 1000000},
        {contactsDayOption, &options.contactsPerDay, 1, 1000000},
    };
    // The value is stored before it is checked, which does no harm because a bad one ends the
    // program before options is used.
    for (const auto &n : numbers) {
        *n.target = parser.value(n.option).toInt(&ok);
        if (!ok || *n.target < n.min || *n.target > n.max) {
            std::fprintf(stderr, "academy-server: --%s must be between %d and %d\n",
                         qPrintable(n.option.names().constFirst()), n.min, n.max);
            return 2;
        }
    }
    // Room for the connections and the database below the descriptor limit.
    struct rlimit files = {};
    // Raises the soft limit to the hard one, then reads it again, so the figure used below is the
    // one in force even if raising it failed.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
        if (files.rlim_cur < files.rlim_max) {
            files.rlim_cur = files.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &files);
            ::getrlimit(RLIMIT_NOFILE, &files);
        }
        // Keeps 64 descriptors back for everything other than connections. With a limit of 1024
        // and the default of 1000 connections, the maximum becomes 960; a limit of 64 or less
        // leaves 1.
        if (files.rlim_cur != RLIM_INFINITY)
            options.connections.maxConnections =
                int(qMin<rlim_t>(rlim_t(options.connections.maxConnections),
                                 files.rlim_cur > 64 ? files.rlim_cur - 64 : 1));
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        std::perror("academy-server: socketpair");
        return 1;
    }
    // Watches the reading end, so the signal is handled as an ordinary event on the main thread.
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char c;
        // Takes the byte out, since the notifier would keep firing while it stays unread.
        [[maybe_unused]] const auto n = ::read(signalPipe[0], &c, 1);
        QCoreApplication::quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // Lets system calls that a signal interrupts resume where possible, instead of failing with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    // Installed before the server starts. A signal that arrives during startup leaves its byte
    // waiting in the socket, and the loop quits soon after exec begins.
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    // Declared after app and notifier, so it is destroyed before them, while the application
    // object still exists.
    AcademyServer server;
    QString error;
    if (!server.start(options, &error)) {
        std::fprintf(stderr, "academy-server: %s\n", qPrintable(error));
        return 1;
    }
    // The address comes from the server, not from the options, because port 0 is only settled once
    // it is listening.
    std::printf("academy-server: listening on %s\n", qPrintable(server.baseUrl()));
    std::printf("academy-server: database %s%s\n", qPrintable(options.databasePath),
                server.database().wasCreated() ? " (new, demo data)" : "");
    // The demo password is shown once, when the demo learner is made; an
    // existing database may have had it changed.
    if (server.database().wasCreated())
        std::printf("academy-server: demo login %s / %s\n", DemoData::demoUserName,
                    DemoData::demoPassword);
    // Output to a pipe or file is buffered, and exec blocks from here on, so without this a
    // program waiting for the address would not see it.
    std::fflush(stdout);

    // Returns once quit is called, and its result becomes the exit code.
    const int rc = QCoreApplication::exec();
    std::printf("academy-server: stopped\n");
    std::fflush(stdout);
    return rc;
}
