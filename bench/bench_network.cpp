// The app over a phone link: the shaped link (a pacing proxy, its own process) in front of the
// reference server with 10,000 courses, on two profiles, 4G (75 ms each way, 10 Mbit/s) and 3G
// (150 ms each way, 1.5 Mbit/s).
//  - the tap on "TODOS CURSOS" to the first frame of the whole list, against a plain client
//    fetching the same (compressed) answer over the same link and parsing it, plus the app's
//    own figure on loopback (aim: at most 1.10 times);
//  - on 4G, the tap on a course to the frame showing its detail and its picture, against a
//    plain client fetching the detail's answer and the picture over the same link, at once as
//    the screen asks for them, plus the app's own figure on loopback (aim: at most 1.2 times);
//  - the catalogue's bytes on the wire, compressed and not (aim: at most 1/8).
#include "BenchSupport.h"
#include "CatalogueTap.h"
#include "InProcessApp.h"
#include "LinkProcess.h"
#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"
#include "utils/JoomlaUtils.h"
#include "utils/SessionCookieUtils.h"
#include "views/ViewCurso.h"
#include "views/ViewCursos.h"
#include "vorlano_tarvel.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QtPlugin>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <functional>
#include <vector>

#include <pugixml.hpp>

Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

constexpr int kCourses = 10000;

using namespace bench;

// GETs every address at once; the milliseconds until the last answer is in (and parsed when
// it is an answer document), -1 when any failed.
double plainFetchMs(QNetworkAccessManager &nam, const QList<QUrl> &urls, bool parse,
                    const QByteArray &acceptEncoding = {})
{
    QElapsedTimer t;
    t.start();
    QList<QNetworkReply *> replies;
    for (const QUrl &url : urls) {
        QNetworkRequest request(url);
        if (!acceptEncoding.isEmpty())
            request.setRawHeader("Accept-Encoding", acceptEncoding);
        replies.append(nam.get(request));
    }
    bool ok = true;
    for (QNetworkReply *reply : replies) {
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, parse, &ok] {
            const QByteArray body = reply->readAll();
            ok = ok && reply->error() == QNetworkReply::NoError;
            pugi::xml_document doc;
            if (parse)
                ok = ok && doc.load_buffer(body.constData(), std::size_t(body.size()));
        });
    }
    waitFor([&] {
        return std::all_of(replies.begin(), replies.end(),
                           [](QNetworkReply *r) { return r->isFinished(); });
    });
    const double ms = double(t.nsecsElapsed()) / 1e6;
    qDeleteAll(replies);
    return ok ? ms : -1;
}

void collectPictures(QQuickItem *item, QList<QQuickItem *> &out)
{
    if (item->objectName() == QLatin1String("imgCurso"))
        out.append(item);
    for (QQuickItem *child : item->childItems())
        collectPictures(child, out);
}

struct Detail
{
    double ms = -1;
    QUrl answer;  // what the screen asked for
    QUrl picture; // what it showed
};

// From the tap on a catalogue row (the catalogue screen on top, no transition) to the first
// frame with the course's description and its picture drawn.
Detail tapOnCourse(QQuickWindow *window, int row)
{
    vorlano_tarvel *app = vorlano_tarvel::instance();
    auto *list = qobject_cast<ViewCursos *>(app->mainvn()->current());
    if (!list)
        return {};
    QList<QQuickItem *> before;
    collectPictures(window->contentItem(), before);
    app->mainvn()->setTransitionsEnabled(false);
    Detail detail;
    QElapsedTimer t;
    bool ready = false;
    ViewCurso *screen = nullptr;
    const auto shown = [&] {
        if (!screen || screen->lblDescricao().isEmpty())
            return false;
        QList<QQuickItem *> now;
        collectPictures(window->contentItem(), now);
        for (QQuickItem *picture : now) {
            if (!before.contains(picture) && picture->property("status").toInt() == 1 &&
                picture->property("source").toUrl() == screen->imgCurso())
                return true;
        }
        return false;
    };
    QMetaObject::Connection frames =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (!ready && shown()) {
                ready = true;
                detail.ms = double(t.nsecsElapsed()) / 1e6;
            }
        });
    t.start();
    list->listaCursos_changeHandler(row);
    screen = qobject_cast<ViewCurso *>(app->mainvn()->current());
    if (screen) {
        detail.picture = screen->imgCurso();
        const CourseRef record = screen->record();
        detail.answer = QUrl::fromEncoded(ServerRequest(QStringLiteral("curso"), nullptr)
                                              .address(QList<Param>{{"course_id", record->id},
                                                                    {"user", QString()},
                                                                    {"passw", QString()}} +
                                                       credentials()));
        waitFor([&] { return ready; }, 20000);
    }
    QObject::disconnect(frames);
    app->mainvn()->setTransitionsEnabled(true);
    return detail;
}

QUrl catalogueUrl()
{
    return QUrl::fromEncoded(
        ServerRequest(QStringLiteral("cursos"), nullptr)
            .address(credentials() + QList<Param>{{"tipoVersao", QStringLiteral("2")}}));
}

void printRatio(const char *what, double app, const char *floorName, double floor, double aim)
{
    const double ratio = app / floor;
    std::printf("  %s: app %.1f ms, %s %.1f ms, ratio %.2f (aim <= %.2f)%s\n", what, app, floorName,
                floor, ratio, aim, ratio > aim ? " MISSES the aim" : "");
}

} // namespace

int main(int argc, char *argv[])
{
    InProcessApp run(argc, argv, "bench_network");
    if (!run.start(kCourses))
        return 1;
    QQuickWindow *window = run.window;
    vorlano_tarvel *app = vorlano_tarvel::instance();
    ScreenStack *stack = app->mainvn();
    settle(1000);
    const int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0
                           ? std::min(qEnvironmentVariableIntValue("BENCH_ROUNDS"), 9)
                           : 7;

    // The app's own figures on loopback: the list without the menu's slide, a course's detail.
    std::vector<double> loopList, loopDetail;
    tapToFirstFrame(window, Tap::WithoutMenu, kCourses);
    tapOnCourse(window, 1);
    stack->popToFirst();
    settle(800);
    for (int i = 0; i < rounds; ++i) {
        loopList.push_back(tapToFirstFrame(window, Tap::WithoutMenu, kCourses).frameMs);
        loopDetail.push_back(tapOnCourse(window, 2 + 7 * i).ms);
        stack->popToFirst();
        settle(800);
    }
    const double ownList = median(loopList);
    const double ownDetail = median(loopDetail);
    std::printf("bench_network: %d courses; the app on loopback: list %.1f ms, course detail "
                "%.1f ms (median of %d)\n",
                kCourses, ownList, ownDetail, rounds);

    const quint16 serverPort = quint16(QUrl(run.server.baseUrl).port());
    for (const LinkProfile &profile : {kFourG, kThreeG}) {
        LinkProcess link;
        if (!link.start(serverPort, profile) || !JoomlaUtils::setJoomlaUrlBase(link.baseUrl))
            return run.fail("the shaped link did not start");
        std::printf("%s link (%d ms each way, %.1f Mbit/s):\n", profile.name, profile.delayMs,
                    profile.megabits);
        const QUrl cursos = catalogueUrl();
        QNetworkAccessManager answers, pictures;

        // Bytes on the wire of the catalogue's answer, compressed as the app asks and plain.
        link.reset();
        plainFetchMs(answers, {cursos}, true, "gzip");
        const qint64 gzipped = link.stats().toClient;
        link.reset();
        plainFetchMs(answers, {cursos}, true, "identity");
        const qint64 plain = link.stats().toClient;
        std::printf("  the catalogue's answer on the wire: %.1f KB compressed, %.1f KB plain, "
                    "ratio %.3f (aim <= 0.125)%s\n",
                    double(gzipped) / 1024, double(plain) / 1024, double(gzipped) / double(plain),
                    gzipped * 8 > plain ? " MISSES the aim" : "");

        // Warm: the app's connections and the plain client's are open before the rounds.
        tapToFirstFrame(window, Tap::InOpenMenu, kCourses);
        const Detail warm = tapOnCourse(window, 1);
        stack->popToFirst();
        settle(800);
        plainFetchMs(pictures, {warm.picture}, false);

        std::vector<double> floorList, appList, floorDetail, appDetail;
        const bool detailToo = profile.delayMs == kFourG.delayMs;
        bool reused = true; // no tap on the list opened a connection
        for (int i = 0; i < rounds; ++i) {
            floorList.push_back(plainFetchMs(answers, {cursos}, true));
            link.reset();
            appList.push_back(tapToFirstFrame(window, Tap::InOpenMenu, kCourses).frameMs);
            reused = reused && link.stats().connections == 0;
            if (detailToo) {
                const Detail d = tapOnCourse(window, 3 + 7 * i);
                appDetail.push_back(d.ms);
                // The screen sends its answer's request and shows the list's picture at once.
                std::vector<double> both;
                QElapsedTimer t;
                t.start();
                QNetworkReply *a = answers.get(QNetworkRequest(d.answer));
                QNetworkReply *p = pictures.get(QNetworkRequest(d.picture));
                waitFor([&] { return a->isFinished() && p->isFinished(); });
                floorDetail.push_back(a->error() || p->error() ? -1
                                                               : double(t.nsecsElapsed()) / 1e6);
                delete a;
                delete p;
            }
            // Both at once: the list shown again would load itself again.
            stack->popToFirst();
            settle(800);
        }
        for (const auto *v : {&floorList, &appList, &floorDetail, &appDetail}) {
            if (std::count(v->begin(), v->end(), -1.0))
                return run.fail("a round failed");
        }
        std::printf("  the app's answers over one kept-alive connection: %s\n",
                    reused ? "yes" : "NO, a tap opened a new one");
        printRatio("tap on TODOS CURSOS to the 10,000-course list", median(appList),
                   "plain fetch of the compressed answer and parse + the app on loopback",
                   median(floorList) + ownList, 1.10);
        if (detailToo)
            printRatio("tap on a course to its detail with its picture", median(appDetail),
                       "plain fetch of its answer and picture + the app on loopback",
                       median(floorDetail) + ownDetail, 1.20);
        JoomlaUtils::setJoomlaUrlBase(run.server.baseUrl);
    }
    SessionCookieUtils::finish();
    return 0;
}
