// The catalogue of 10,000 courses served by the reference academy server:
//  - time from the tap on "TODOS CURSOS" (the side menu's handler) to the first frame that
//    shows the list, against the same answer fetched by a plain HTTP client plus a raw
//    pugixml parse, measured alternately in the same run (aim, without the menu's closing
//    slide: at most 1.25 times);
//  - resident memory with that list on screen against the app on its login screen
//    (aim: at most 6 MB more).
#include "BenchSupport.h"
#include "CatalogueTap.h"
#include "InProcessApp.h"
#include "app/MainWindow.h"
#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"
#include "platform/ImageCache.h"
#include "utils/JoomlaUtils.h"
#include "utils/SessionCookieUtils.h"
#include "views/ViewCursos.h"
#include "views/ViewVerticalMenu.h"
#include "vorlano_tarvel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtPlugin>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <pugixml.hpp>

Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

constexpr int kCourses = 10000;

using bench::median;
using bench::residentMb;
using bench::settle;
using bench::Showing;
using bench::Tap;
using bench::tapToFirstFrame;
using bench::waitFor;

// The floor: one GET of the same address and a raw parse of its body.
double plainFetchAndParseMs(QNetworkAccessManager &nam, const QUrl &url, qsizetype *bytes)
{
    QElapsedTimer t;
    t.start();
    QNetworkRequest request(url);
    QNetworkReply *reply = nam.get(request);
    waitFor([reply] { return reply->isFinished(); });
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    pugi::xml_document doc;
    const bool parsed = bool(doc.load_buffer(body.constData(), std::size_t(body.size())));
    const double ms = double(t.nsecsElapsed()) / 1e6;
    *bytes = parsed ? body.size() : -1;
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::InProcessApp run(argc, argv, "bench_catalogue");
    if (!run.start(kCourses))
        return 1;
    QQuickWindow *window = run.window;
    vorlano_tarvel *app = vorlano_tarvel::instance();
    settle(1500);
    const double loginMb = residentMb();

    // The catalogue address the screen sends, fetched by the floor's plain client.
    const ServerRequest cursos(QStringLiteral("cursos"), nullptr);
    const QUrl url = QUrl::fromEncoded(
        cursos.address(credentials() + QList<Param>{{"tipoVersao", QStringLiteral("2")}}));
    QNetworkAccessManager nam;
    qsizetype bytes = 0;
    plainFetchAndParseMs(nam, url, &bytes); // the server builds and keeps its answer once

    // First showing: memory with the list on screen and its visible pictures loaded.
    const double firstMs = tapToFirstFrame(window, Tap::InOpenMenu, kCourses).frameMs;
    if (firstMs < 0) {
        std::fprintf(stderr, "bench_catalogue: the catalogue never showed %d courses\n", kCourses);
        return 1;
    }
    settle(2000);
    const double listMb = residentMb();
    app->mainvn()->pop();
    settle(800); // past any deferred work of the last showing

    const int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("BENCH_ROUNDS")
                           : 9;
    std::vector<double> floor, menu, screens, filled, shown;
    for (int i = 0; i < rounds; ++i) {
        floor.push_back(plainFetchAndParseMs(nam, url, &bytes));
        const Showing inMenu = tapToFirstFrame(window, Tap::InOpenMenu, kCourses);
        app->mainvn()->pop();
        settle(800); // past any deferred work of the last showing
        const Showing alone = tapToFirstFrame(window, Tap::WithoutMenu, kCourses);
        app->mainvn()->pop();
        settle(800); // past any deferred work of the last showing
        if (inMenu.frameMs < 0 || alone.frameMs < 0 || bytes < 0) {
            std::fprintf(stderr, "bench_catalogue: round %d failed\n", i);
            return 1;
        }
        menu.push_back(inMenu.frameMs);
        screens.push_back(alone.screenMs);
        filled.push_back(alone.filledMs);
        shown.push_back(alone.frameMs);
    }

    const double floorMs = median(floor);
    const double menuMs = median(menu);
    const double shownMs = median(shown);
    std::printf("bench_catalogue: %d courses, %.2f MB answer (median of %d rounds)\n", kCourses,
                double(bytes) / (1024.0 * 1024.0), rounds);
    std::printf("  plain HTTP GET + raw pugixml parse          %8.1f ms\n", floorMs);
    std::printf("  tap on TODOS CURSOS to the first frame      %8.1f ms (first time %.1f ms)\n",
                menuMs, firstMs);
    std::printf("  the same without the menu's closing slide   %8.1f ms (screen and view made "
                "%.1f ms, list filled at %.1f ms)\n",
                shownMs, median(screens), median(filled));
    const double ratio = shownMs / floorMs;
    std::printf("  tap to the first frame of the list: ratio %.2f with the slide, without it %.2f "
                "(aim <= 1.25)%s\n",
                menuMs / floorMs, ratio, ratio > 1.25 ? " MISSES the aim of 1.25" : "");
    const double extraMb = listMb - loginMb;
    std::printf("  memory with the list shown: login screen %.1f MB, catalogue %.1f MB: %+.1f MB "
                "(aim <= 6 MB)%s\n",
                loginMb, listMb, extraMb, extraMb > 6 ? " MISSES the aim of 6 MB" : "");
    SessionCookieUtils::finish();
    return 0;
}
