// A returning learner's start: from process start to the first frame of the home screen with
// its launches and its summary drawn, the session (and its password hash, in the platform
// keychain) stored by an earlier sign-in, against the reference server on loopback. The floor,
// run alternately in the same run: an empty Qt Quick Controls window plus a plain fetch and raw
// parse of the home screen's two answers (aim: at most 1.4 times). Run it under a private
// D-Bus session with an unlocked keyring (tests/support/with-keyring.sh): the real path.
#include "BenchSupport.h"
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

namespace {

QByteArray get(QNetworkAccessManager &nam, const QByteArray &address)
{
    QNetworkReply *reply = nam.get(QNetworkRequest(QUrl::fromEncoded(address)));
    bench::waitFor([reply] { return reply->isFinished(); });
    reply->deleteLater();
    return reply->readAll();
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
    SessionCookieUtils::open();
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
                "two plain fetches and parses %.1f ms, ratio %.2f (aim <= 1.40)%s\n",
                a, f, ratio, ratio > 1.4 ? " MISSES the aim of 1.40" : "");
    return 0;
}
