// A returning learner's start: from process start to the first frame of the home screen with
// its launches and its summary drawn, the session (and its password hash, in the platform
// keychain) stored by an earlier sign-in, against the reference server on loopback. The floor,
// run alternately in the same run: an empty Qt Quick Controls window plus a plain fetch and raw
// parse of the home screen's two answers (aim: at most 1.25 times). Then the same over a
// shaped link, 4G and 3G, against a plain client's three chained requests over that link plus
// the app's own loopback start (aim: at most 1.10 times), and the start's bytes on the wire. Run it
// under a private D-Bus session with an unlocked keyring (tests/support/with-keyring.sh): the real
// path.
#include "BenchSupport.h"
#include "LinkProcess.h"
#include "net/AnswerReader.h"
#include "net/ServerRequest.h"
#include "platform/CredentialStore.h"
#include "utils/JoomlaUtils.h"
#include "utils/Session.h"
#include "utils/SessionCookieUtils.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <cstdio>

#include <pugixml.hpp>

namespace {

QByteArray get(QNetworkAccessManager &nam, const QByteArray &address,
               const QByteArray &acceptEncoding = {})
{
    QNetworkRequest request(QUrl::fromEncoded(address));
    if (!acceptEncoding.isEmpty())
        request.setRawHeader("Accept-Encoding", acceptEncoding);
    QNetworkReply *reply = nam.get(request);
    bench::waitFor([reply] { return reply->isFinished(); });
    reply->deleteLater();
    return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

// A returning start's requests as a plain client makes them, from a new connection, each sent
// when the one before has answered: the stored session's sign-in, then the home screen's two.
// Milliseconds, -1 when any answer is missing.
double plainChainMs(const QStringList &addresses, const QByteArray &acceptEncoding = {})
{
    QElapsedTimer t;
    t.start();
    QNetworkAccessManager nam;
    for (const QString &address : addresses) {
        pugi::xml_document doc;
        const QByteArray body = get(nam, address.toUtf8(), acceptEncoding);
        if (body.isEmpty() || !doc.load_buffer(body.constData(), std::size_t(body.size())))
            return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QGuiApplication app(argc, argv);
    // Where the app keeps its store and which keychain service it asks.
    QGuiApplication::setApplicationName(QStringLiteral("vorlano_tarvel"));
    QGuiApplication::setOrganizationName(QStringLiteral("Vorlano"));

    bench::Server server;
    if (!server.start(QStringLiteral(ACADEMY_SERVER_BINARY),
                      {QStringLiteral("--db"), home.filePath(QStringLiteral("academy.db"))}) ||
        !JoomlaUtils::setJoomlaUrlBase(server.baseUrl)) {
        std::fprintf(stderr, "bench_returning: the academy server did not start\n");
        return 1;
    }

    // An earlier sign-in, as the login screen makes it: the store and the keychain hold it.
    KeychainCredentialStore keychain(QStringLiteral("vorlano_tarvel"));
    SessionCookieUtils::open({}, &keychain);
    if (!SessionCookieUtils::protectedStore()->available()) {
        std::fprintf(stderr, "bench_returning: no keychain answers (run under "
                             "tests/support/with-keyring.sh)\n");
        return 1;
    }
    QNetworkAccessManager nam;
    const ServerRequest login(QStringLiteral("userLogin"), nullptr);
    const AnswerReader signedIn(
        get(nam, login.address({{"userName", QStringLiteral("ana.souza")},
                                {"password", QStringLiteral("academia2026")}})));
    if (!signedIn.success()) {
        std::fprintf(stderr, "bench_returning: the demo learner could not sign in\n");
        return 1;
    }
    userObj user;
    user.usernameJoomla = signedIn.text("username");
    user.idUser = signedIn.text("id");
    user.passwordJoomla = signedIn.text("pwdHash");
    user.nomeCompleto = signedIn.text("fullname");
    Session::signIn(user);
    SessionCookieUtils::finish();

    // The floor's two answers: the home screen's requests, with the stored credentials.
    const QStringList answers = {
        QString::fromLatin1(
            ServerRequest(QStringLiteral("cursosLancamento"), nullptr).address(credentials())),
        QString::fromLatin1(
            ServerRequest(QStringLiteral("conquistasTarvel"), nullptr).address(credentials()))};
    const QString dir = QCoreApplication::applicationDirPath();
    const QString floorBinary = dir + QStringLiteral("/bench_returning_floor");
    const QString appBinary = QStringLiteral(VORLANO_APP_BINARY);
    const QStringList appArgs = {QStringLiteral("--base-url"), server.baseUrl,
                                 QStringLiteral("--quit-on-home-filled")};
    QProcessEnvironment env = bench::childEnvironment(home);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    const auto [f, a] = bench::alternatingMedians(
        [&] { return bench::msToLine(floorBinary, answers, env, "home filled"); },
        [&] { return bench::msToLine(appBinary, appArgs, env, "home filled"); });
    if (a < 0)
        return 1;
    const double ratio = a / f;
    std::printf("returning learner to the filled home screen: app %.1f ms, empty window + the "
                "two plain fetches and parses %.1f ms, ratio %.2f (aim <= 1.25)%s\n",
                a, f, ratio, ratio > 1.25 ? " MISSES the aim of 1.25" : "");

    // Over the shaped link: against a plain client making the same three requests one after
    // another over the same link, plus the app's own start on loopback.
    const quint16 port = quint16(QUrl(server.baseUrl).port());
    const int linkRounds = std::min(bench::rounds(), 9);
    for (const bench::LinkProfile &profile : {bench::kFourG, bench::kThreeG}) {
        bench::LinkProcess link;
        if (!link.start(port, profile) || !JoomlaUtils::setJoomlaUrlBase(link.baseUrl)) {
            std::fprintf(stderr, "bench_returning: the shaped link did not start\n");
            return 1;
        }
        const QStringList chain = {
            QString::fromLatin1(ServerRequest(QStringLiteral("userLogin"), nullptr)
                                    .address({{"isAutoLogin", QStringLiteral("1")},
                                              {"userName", JoomlaUtils::usernameJoomla()},
                                              {"password", JoomlaUtils::passwordJoomla()}})),
            QString::fromLatin1(
                ServerRequest(QStringLiteral("cursosLancamento"), nullptr).address(credentials())),
            QString::fromLatin1(
                ServerRequest(QStringLiteral("conquistasTarvel"), nullptr).address(credentials()))};
        const QStringList linkArgs = {QStringLiteral("--base-url"), link.baseUrl,
                                      QStringLiteral("--quit-on-home-filled")};
        std::vector<double> floorTimes, appTimes;
        plainChainMs(chain);
        bench::msToLine(appBinary, linkArgs, env, "home filled");
        for (int i = 0; i < linkRounds; ++i) {
            floorTimes.push_back(plainChainMs(chain));
            appTimes.push_back(bench::msToLine(appBinary, linkArgs, env, "home filled"));
        }
        if (std::count(floorTimes.begin(), floorTimes.end(), -1.0) ||
            std::count(appTimes.begin(), appTimes.end(), -1.0))
            return 1;
        const double net = bench::median(floorTimes);
        const double app = bench::median(appTimes);
        const double linkRatio = app / (net + a);
        std::printf("  %s link (%d ms each way, %.1f Mbit/s): app %.1f ms, the plain client's "
                    "three chained requests %.1f ms + the app on loopback %.1f ms, ratio %.2f "
                    "(aim <= 1.10)%s\n",
                    profile.name, profile.delayMs, profile.megabits, app, net, a, linkRatio,
                    linkRatio > 1.1 ? " MISSES the aim of 1.10" : "");

        // Bytes on the wire: the app's whole start, and the same answers uncompressed.
        link.reset();
        bench::msToLine(appBinary, linkArgs, env, "home filled");
        const bench::LinkStats started = link.stats();
        link.reset();
        plainChainMs(chain, "identity");
        const bench::LinkStats plain = link.stats();
        std::printf("  bytes of a returning start on the wire: app %lld received (%lld sent, %d "
                    "connection(s)), the same answers uncompressed %lld, ratio %.2f\n",
                    started.toClient, started.toServer, started.connections, plain.toClient,
                    double(started.toClient) / double(plain.toClient));
    }
    return 0;
}
