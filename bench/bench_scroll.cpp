// Scrolling the catalogue of 10,000 courses served by the reference academy server at a
// steady fling speed: the 95th percentile of the frame times, against a plain ListView of the
// same rows in a window of the same size whose delegates draw the same texts, cards and a
// same-size picture already in memory, scrolled the same way in the same run (aim: at most
// 1.1 times). Frames over the 60 Hz budget during which a picture was decoded on the GUI
// thread are counted apart (aim: none).
#include "BenchSupport.h"
#include "InProcessApp.h"
#include "app/MainWindow.h"
#include "navigation/ScreenStack.h"
#include "platform/ImageCache.h"
#include "utils/JoomlaUtils.h"
#include "utils/SessionCookieUtils.h"
#include "views/ViewCursos.h"
#include "views/ViewVerticalMenu.h"
#include "vorlano_tarvel.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QtPlugin>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <memory>

// References a statically linked QML plugin so that the linker keeps it; the plain list's QML text
// imports the same module for WindowFacts, so it depends on this line as well.
Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

constexpr int kCourses = 10000;
// About 16.67 ms. It serves twice in scroll(): as the limit above which a frame counts as over
// budget, and as the spacing of the ticks.
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kFramesPerRound = 180; // three seconds at 60 Hz
// At 60 ticks a second this is 8 / 60 = 0.133 of a row per frame, so a round of 180 frames passes
// 24 rows. The warm-up and five rounds together use 144 of the 10,000.
constexpr double kRowsPerSecond = 8; // a brisk, steady fling

// Pictures already in memory: one plain image of the asked size, made once.
class MemoryPictures : public QQuickImageProvider
{
public:
    // The Image type makes the engine call requestImage(). The floor's Image items do not set
    // asynchronous, so the calls come on the GUI thread; m_image has no lock and relies on that.
    MemoryPictures() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &, QSize *size, const QSize &requested) override
    {
        // An Image without a full sourceSize asks with a width or height that is not positive, and
        // then gets 160 by 100.
        const QSize want =
            requested.width() > 0 && requested.height() > 0 ? requested : QSize(160, 100);
        // One size is held at a time. The floor asks for the picture's size and for 48 by 48, so a
        // request that changes size fills a new image; those handed out earlier keep their pixels,
        // because QImage shares its data implicitly and returning it copies none.
        if (m_image.size() != want) {
            m_image = QImage(want, QImage::Format_ARGB32_Premultiplied);
            m_image.fill(QColor(0x5a, 0x8f, 0xc8));
        }
        *size = m_image.size();
        return m_image;
    }

private:
    QImage m_image;
};

// Items by their visual tree (delegates are not QObject children of their list).
void visualItems(QQuickItem *item, QList<QQuickItem *> *out)
{
    // Depth first, each parent before its own children. The starting item itself is not put in the
    // list.
    for (QQuickItem *child : item->childItems()) {
        out->append(child);
        visualItems(child, out);
    }
}

// Returns the first match in visualItems() order, or null when no descendant has the name. The
// root is not tested, and each call walks the whole tree below it.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> items;
    visualItems(root, &items);
    for (QQuickItem *item : items) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

// Watches every Image item under a list: an image that becomes ready without having been
// loading, for a picture (address and size) never ready before, was decoded on the GUI thread
// during that frame.
class DecodeWatch : public QObject
{
    Q_OBJECT
public:
    explicit DecodeWatch(QQuickItem *list) : m_list(list) {}

    // New images since the last scan; returns whether any was decoded synchronously.
    bool scan()
    {
        // Takes over what statusChanged() noted since the last scan and clears it, so one decode
        // is reported by one scan only.
        bool decoded = m_decodedSinceScan;
        m_decodedSinceScan = false;
        QList<QQuickItem *> items;
        visualItems(m_list, &items);
        for (QQuickItem *item : items) {
            // The class is tested by name because QQuickImageBase is a private Qt type. Known
            // items are skipped so that each is connected once; when a reused delegate takes a new
            // picture, the change arrives through the signal instead.
            if (!item->inherits("QQuickImageBase") || m_known.contains(item))
                continue;
            m_known.insert(item);
            // The string form of connect needs no private header, but the signature is matched as
            // text at run time: a misspelling would still compile and the watch would miss every
            // later change.
            connect(item, SIGNAL(statusChanged(QQuickImageBase::Status)), this,
                    SLOT(statusChanged()));
            m_status.insert(item, status(item));
            // An item already ready when first met had no signal seen by this watch, so its
            // picture counts as decoded synchronously unless the same picture was ready before.
            if (status(item) == kReady && firstReady(item))
                decoded = true;
        }
        return decoded;
    }

private slots:
    void statusChanged()
    {
        auto *item = qobject_cast<QQuickItem *>(sender());
        const int now = status(item);
        // The signal does not carry the old status, so it comes from the table; -1 stands for an
        // item without an entry and counts as not loading.
        const int before = m_status.value(item, -1);
        m_status.insert(item, now);
        // firstReady() has to run before the test on the old status, because it also records the
        // picture. With the two swapped, a picture that arrived by loading would stay unrecorded,
        // and its later return straight from the cache would be counted as a decode.
        if (now == kReady && firstReady(item) && before != kLoading)
            m_decodedSinceScan = true;
    }

private:
    // These follow the Image status values of Qt Quick: 0 null, 1 ready, 2 loading, 3 error.
    static constexpr int kReady = 1;
    static constexpr int kLoading = 2;
    static int status(QObject *item) { return item->property("status").toInt(); }
    bool firstReady(QObject *item)
    {
        const QString key = item->property("source").toUrl().toString() + QLatin1Char('@') +
                            QString::number(item->property("sourceSize").toSize().width()) +
                            QLatin1Char('x') +
                            QString::number(item->property("sourceSize").toSize().height());
        if (m_seen.contains(key))
            return false;
        // Asking changes the answer: a key yields true once in the life of the watch, across all
        // rounds.
        m_seen.insert(key);
        return true;
    }

    // Not owned. scan() walks from this item, so the list has to be alive for every scan.
    QPointer<QQuickItem> m_list;
    QSet<QObject *> m_known;
    QHash<QObject *, int> m_status;
    QSet<QString> m_seen;
    bool m_decodedSinceScan = false;
};

// The frame times are in milliseconds, one per tick. overBudgetDecoding counts a subset of the
// frames in overBudget.
struct Round
{
    std::vector<double> frames;
    int overBudget = 0;
    int overBudgetDecoding = 0;
};

// One frame per 60 Hz tick: the list moved on by a steady step, the time from the move to the
// frame on screen.
Round scroll(QQuickWindow *window, QQuickItem *list, DecodeWatch *watch, double rowHeight)
{
    Round round;
    // For a row 120 high the step is 8 * 120 / 60 = 16 per frame.
    const double step = kRowsPerSecond * rowHeight / 60.0;
    bool swapped = false;
    // With a threaded render loop frameSwapped comes from the render thread; naming the window as
    // context brings the lambda to the GUI thread, where the flag is read.
    const QMetaObject::Connection frames =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
    // The result is dropped on purpose: this registers the images already there and clears older
    // decodes, which would otherwise be charged to the first frame.
    watch->scan();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kFramesPerRound; ++i) {
        // Cleared before the move, so that a swap handled during the previous tick's wait does not
        // end this one.
        swapped = false;
        QElapsedTimer frame;
        frame.start();
        list->setProperty("contentY", list->property("contentY").toDouble() + step);
        window->update();
        bench::waitFor([&] { return swapped; });
        // Read before the scan, so that walking the item tree stays out of the frame time.
        const double ms = double(frame.nsecsElapsed()) / 1e6;
        round.frames.push_back(ms);
        const bool decoded = watch->scan();
        if (ms > kBudgetMs) {
            ++round.overBudget;
            if (decoded)
                ++round.overBudgetDecoding;
        }
        // The rest of the tick: pictures loading off the GUI thread arrive meanwhile.
        const double next = double(i + 1) * kBudgetMs;
        // Ticks are counted from the start of the round, not from the last frame, so delays do not
        // add up: tick 60 is due at 1000 ms. A frame that ends after its tick skips the wait, and
        // the next follows at once.
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (now < next)
            bench::settle(int(next - now));
    }
    // The lambda holds a reference to a local variable, so the connection must not outlive this
    // call.
    QObject::disconnect(frames);
    return round;
}

// The required properties must all be given at creation or the window is not made. The delegate
// takes titulo and descricao from the model by role name, so those names must match the catalogue
// model's roles.
const char *kFloorQml = R"(
import QtQuick
import Vorlano
Window {
    id: w
    required property QtObject rows
    required property real rowHeight
    required property real pictureWidth
    required property real pictureHeight
    readonly property real u: WindowFacts.unit
    visible: true
    ListView {
        id: list
        objectName: "floorList"
        anchors.fill: parent
        clip: true
        reuseItems: true
        model: w.rows
        delegate: Item {
            id: row
            required property string titulo
            required property string descricao
            width: list.width
            height: w.rowHeight
            Rectangle {
                anchors.fill: parent
                anchors.margins: 10 * w.u
                anchors.leftMargin: 20 * w.u
                anchors.rightMargin: 20 * w.u
                radius: 14 * w.u
                color: "white"
                Rectangle {
                    id: frame
                    x: 14 * w.u
                    anchors.verticalCenter: parent.verticalCenter
                    width: w.pictureWidth
                    height: w.pictureHeight
                    radius: 10 * w.u
                    color: "#dddddd"
                    clip: true
                    Image {
                        anchors.fill: parent
                        source: "image://memory/picture"
                        fillMode: Image.PreserveAspectCrop
                        sourceSize.width: Math.ceil(w.pictureWidth)
                        sourceSize.height: Math.ceil(w.pictureHeight)
                    }
                }
                Column {
                    anchors.left: frame.right
                    anchors.leftMargin: 18 * w.u
                    anchors.right: chevron.left
                    anchors.rightMargin: 10 * w.u
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6 * w.u
                    Text {
                        width: parent.width
                        text: row.titulo
                        textFormat: Text.PlainText
                        font.family: "RobotoBold"
                        font.bold: true
                        font.pixelSize: 24 * w.u
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: row.descricao
                        textFormat: Text.PlainText
                        font.family: "RobotoRegular"
                        font.pixelSize: 19 * w.u
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                Rectangle {
                    id: chevron
                    anchors.right: parent.right
                    anchors.rightMargin: 14 * w.u
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40 * w.u
                    height: width
                    radius: width / 2
                    color: "#c0392b"
                    Image {
                        anchors.centerIn: parent
                        width: 24 * w.u
                        height: width
                        source: "image://memory/chevron"
                        sourceSize.width: 48
                        sourceSize.height: 48
                    }
                }
            }
        }
    }
}
)";

} // namespace

int main(int argc, char *argv[])
{
    bench::InProcessApp run(argc, argv, "bench_scroll");
    if (!run.start(kCourses, [](QQmlApplicationEngine &engine) {
            engine.addImageProvider(QStringLiteral("memory"), new MemoryPictures);
        }))
        return 1;
    QQmlApplicationEngine &engine = run.engine;
    QQuickWindow *window = run.window;

    // The catalogue, filled, its first pictures in.
    vorlano_tarvel *app = vorlano_tarvel::instance();
    app->mainvn()->setTransitionsEnabled(false);
    app->viewMenu()->rendererListVerticalMenu_clickHandler(QStringLiteral("cursos"));
    auto *screen = qobject_cast<ViewCursos *>(app->mainvn()->current());
    // The cast gives null when another screen is current, and the wait is then skipped. The model
    // must reach the full count, since scrolling a partly filled list would measure something
    // else.
    if (!screen || !bench::waitFor([&] { return screen->listaCursos()->rowCount() == kCourses; })) {
        std::fprintf(stderr, "bench_scroll: the catalogue never showed %d courses\n", kCourses);
        return 1;
    }
    bench::settle(1500);
    QQuickItem *list = findItem(window->contentItem(), QStringLiteral("listaCursos"));
    QQuickItem *row = list ? findItem(list, QStringLiteral("cursoItem_0")) : nullptr;
    QQuickItem *picture = row ? findItem(row, QStringLiteral("imgCurso")) : nullptr;
    // Each lookup above passes null on to the next, so this one test covers a missing list, row or
    // picture.
    if (!picture) {
        std::fprintf(stderr, "bench_scroll: no course row on screen\n");
        return 1;
    }
    // The rows must draw their real pictures, or the comparison would flatter the app.
    if (!bench::waitFor([picture] { return picture->property("status").toInt() == 1; })) {
        std::fprintf(stderr, "bench_scroll: the first row's picture never loaded (%s)\n",
                     qPrintable(picture->property("source").toUrl().toString()));
        return 1;
    }

    // The floor: the same rows in a plain list of the same size.
    QQmlComponent component(&engine);
    component.setData(kFloorQml, QUrl());
    // Both lists show the same model object. The sizes are copied once from the first row, not
    // bound, so the plain list keeps them even if the catalogue's layout changes later.
    std::unique_ptr<QObject> floorObject(component.createWithInitialProperties(
        {{QStringLiteral("rows"), QVariant::fromValue<QObject *>(screen->listaCursos())},
         {QStringLiteral("rowHeight"), row->height()},
         {QStringLiteral("pictureWidth"), picture->width()},
         {QStringLiteral("pictureHeight"), picture->height()},
         {QStringLiteral("width"), list->width()},
         {QStringLiteral("height"), list->height()}}));
    auto *floorWindow = qobject_cast<QQuickWindow *>(floorObject.get());
    // Null both when the QML failed to compile and when its root is not a window.
    if (!floorWindow) {
        std::fprintf(stderr, "bench_scroll: the plain list did not load: %s\n",
                     qPrintable(component.errorString()));
        return 1;
    }
    QQuickItem *floorList = findItem(floorWindow->contentItem(), QStringLiteral("floorList"));
    bench::settle(500);

    // One watch per list, since what counts as seen before is kept per watch. The floor's decode
    // counts are not reported, but its scans give both loops the same work.
    DecodeWatch appWatch(list), floorWatch(floorList);
    // An unset, non-numeric, zero or negative value falls back to 5.
    const int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("BENCH_ROUNDS")
                           : 5;
    std::vector<double> appP95, floorP95;
    int overBudget = 0, decoding = 0;
    // A warm-up round each, then alternating rounds over fresh rows.
    for (int i = 0; i <= rounds; ++i) {
        // contentY is never reset, so each round goes on where the last stopped: the warm-up
        // passes the first 24 rows, the next round the following 24.
        const Round a = scroll(window, list, &appWatch, row->height());
        const Round f = scroll(floorWindow, floorList, &floorWatch, row->height());
        if (i == 0)
            continue;
        // Of 180 frames about nine are slower than this value, so a few odd ones do not set the
        // result.
        appP95.push_back(bench::quantile(a.frames, 0.95));
        floorP95.push_back(bench::quantile(f.frames, 0.95));
        // Summed over the counted rounds, unlike the percentiles: with five rounds, out of 900
        // frames.
        overBudget += a.overBudget;
        decoding += a.overBudgetDecoding;
    }
    const double a = bench::median(appP95), f = bench::median(floorP95);
    const double ratio = a / f;
    std::printf("bench_scroll: %d courses, %.0f rows/s, %d frames a round (median of %d rounds)\n",
                kCourses, kRowsPerSecond, kFramesPerRound, rounds);
    std::printf("  plain ListView, picture in memory, 95th percentile frame %8.2f ms\n", f);
    std::printf("  the catalogue, 95th percentile frame                     %8.2f ms\n", a);
    // The aim is tested on the unrounded ratio, so 1.104 prints as 1.10 and is still marked as a
    // miss.
    std::printf("  scrolling the catalogue: ratio %.2f (aim <= 1.10)%s\n", ratio,
                ratio > 1.1 ? " MISSES the aim of 1.10" : "");
    std::printf("  frames over %.1f ms: %d, of which for a picture decoded on the GUI thread: %d "
                "(aim 0)%s\n",
                kBudgetMs, overBudget, decoding,
                decoding > 0 ? " MISSES the aim of no frame dropped for a decode" : "");
    // The plain list's window goes first, while the engine and the model it borrows still exist.
    floorObject.reset();
    SessionCookieUtils::finish();
    // A missed aim shows only in the printed text; the exit code tells whether the measurement
    // could be made.
    return 0;
}

#include "bench_scroll.moc"
