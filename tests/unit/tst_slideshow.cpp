// The featured slideshow: steps in both directions, the 4-second rhythm on a test
// clock, the app's real timer, and the built-in courses its buttons open.
#include "FakeAcademy.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "components/quenzo/slideshow/FeaturedCourses.h"
#include "components/quenzo/slideshow/slideshow.h"
#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "utils/JoomlaUtils.h"
#include "vorlano_tarvel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// A clock the test moves by hand; it ticks on every multiple of the period since start.
class ManualClock : public SlideTicker
{
    Q_OBJECT
public:
    using SlideTicker::SlideTicker;
    // Only records the call: no real timer runs, so the tests decide when time passes. `starts`
    // counts the calls, which makes an unwanted second start visible.
    void start(int periodMs) override
    {
        ++starts;
        period = periodMs;
        // The first tick is due one whole period after the start, not at once: started at 10000
        // with 4000, it comes at 14000.
        nextTick = now + periodMs;
    }
    // Emits the ticks due up to and including now + ms, in order. With the next tick at 14000 and
    // now at 10000, advance(3999) stops at 13999 in silence and advance(1) then ticks.
    void advance(int ms)
    {
        const qint64 until = now + ms;
        // Without the period check a clock that was never started would loop forever: nextTick
        // would stay 0, which is never past `until`.
        while (period > 0 && nextTick <= until) {
            // Time and the next due tick are updated before the signal goes out, so a slot sees
            // the tick's own moment and may call start() without having its values overwritten.
            now = nextTick;
            nextTick += period;
            emit tick();
        }
        // Covers the rest of the span after the last tick, so later calls count from the full time
        // asked for.
        now = until;
    }
    // receivers() is protected in QObject, hence this wrapper for the tests.
    int listeners() const { return receivers(SIGNAL(tick())); }

    qint64 now = 0;
    qint64 nextTick = 0;
    // Zero means not started; advance() then moves the time without ticking.
    int period = 0;
    int starts = 0;
};

const QString kFirst = QStringLiteral("firstImage");
const QString kSecond = QStringLiteral("secondImage");
const QString kThird = QStringLiteral("thirdImage");

} // namespace

// Apart from the test of the real timer, the tests give the slideshow a ManualClock, so four
// seconds pass in no time and a tick arrives at an exact millisecond.
class tst_Slideshow : public QObject
{
    Q_OBJECT

private slots:
    void runsByItselfEveryFourSeconds()
    {
        // Declared before the slideshow because locals are destroyed in reverse order: the clock
        // must outlive the object that holds its address.
        ManualClock clock;
        slideshow show(&clock);
        QCOMPARE(show.state(), kFirst);
        // Nothing moves before the component has been created.
        clock.advance(10000);
        QCOMPARE(show.state(), kFirst);

        // The clock already stands at 10000 here, so the ticks fall at 14000, 18000, 22000 and
        // 26000.
        show.creationComplete();
        QCOMPARE(clock.period, 4000);
        QStringList seen;
        // Each pass checks both sides of the edge: no change after 3999 ms, a change with the next
        // one. Four passes are enough to see the wrap from the third image to the first and one
        // step beyond it.
        for (int i = 0; i < 4; ++i) {
            clock.advance(3999);
            QCOMPARE(show.state(), seen.isEmpty() ? kFirst : seen.last());
            clock.advance(1);
            seen << show.state();
        }
        QCOMPARE(seen, (QStringList{kSecond, kThird, kFirst, kSecond}));
        // A repeated creation event must not start the clock again, as that would shift the
        // rhythm.
        show.creationComplete();
        QCOMPARE(clock.starts, 1);
    }

    void steps_data()
    {
        QTest::addColumn<int>("forwardFirst"); // steps that bring the slideshow to its start state
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addRow("next on 1") << 0 << true << kFirst << kSecond;
        QTest::addRow("next on 2") << 1 << true << kSecond << kThird;
        QTest::addRow("next on 3 wraps") << 2 << true << kThird << kFirst;
        QTest::addRow("previous on 1 wraps") << 0 << false << kFirst << kThird;
        QTest::addRow("previous on 2") << 1 << false << kSecond << kFirst;
        QTest::addRow("previous on 3") << 2 << false << kThird << kSecond;
    }
    void steps()
    {
        QFETCH(int, forwardFirst);
        QFETCH(bool, forward);
        QFETCH(QString, from);
        QFETCH(QString, to);
        ManualClock clock;
        slideshow show(&clock);
        // The start state is reached by real forward steps, since a new slideshow stands on the
        // first image: two steps lead to the third.
        for (int i = 0; i < forwardFirst; ++i)
            show.mudaFrente();
        QCOMPARE(show.state(), from);
        // Attached after the preparing steps, so only the step under test is counted.
        QSignalSpy changed(&show, &slideshow::stateChanged);
        forward ? show.mudaFrente() : show.mudaAtras();
        QCOMPARE(show.state(), to);
        // One signal even when wrapping: going from the first image back to the third must not
        // pass through the second.
        QCOMPARE(changed.count(), 1);
    }

    // Timeline in ms from the start: tick at 4000 (second), step by hand at 7900 (third), tick at
    // 8000 (first), step back at 8000 (third), nothing at 11999, tick at 12000 (first).
    void manualStepsKeepTheRhythm()
    {
        ManualClock clock;
        slideshow show(&clock);
        show.creationComplete();
        clock.advance(4000);
        QCOMPARE(show.state(), kSecond);
        // A tap 3.9 s after a tick, and the tick's own step 0.1 s later.
        clock.advance(3900);
        show.mudaFrente();
        QCOMPARE(show.state(), kThird);
        clock.advance(100);
        QCOMPARE(show.state(), kFirst);
        show.mudaAtras();
        clock.advance(3999);
        QCOMPARE(show.state(), kThird);
        clock.advance(1);
        QCOMPARE(show.state(), kFirst);
        // Steps by hand left the clock alone; a restart at 7900 would have moved the next tick to
        // 11900.
        QCOMPARE(clock.starts, 1);
    }

    void destroyedSlideshowGetsNoTicks()
    {
        ManualClock clock;
        // On the heap so that it can be deleted while the clock is still alive.
        auto *show = new slideshow(&clock);
        show->creationComplete();
        QCOMPARE(clock.listeners(), 1);
        delete show;
        QCOMPARE(clock.listeners(), 0);
        // Two ticks would be due here, at 4000 and 8000. A connection left behind would call into
        // the deleted object.
        clock.advance(8000);
    }

    void appTimerRepeatsEveryFourSecondsAndStepsLeaveIt()
    {
        slideshow show;
        auto *ticker = qobject_cast<TimerSlideTicker *>(show.ticker());
        QVERIFY(ticker);
        // As a child of the slideshow the ticker is deleted together with it.
        QCOMPARE(ticker->parent(), &show);
        QVERIFY(!ticker->timer().isActive());
        show.creationComplete();
        const QTimer &timer = ticker->timer();
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 4000);
        QVERIFY(!timer.isSingleShot());
        // Some time goes by, then steps: a restarted timer would be back near 4000.
        QTRY_VERIFY_WITH_TIMEOUT(timer.remainingTime() <= 3900, 1000);
        // At most 3900, and it can only shrink while the timer runs on. A restart in one of the
        // steps below would lift it back to about 4000, above this value.
        const int before = timer.remainingTime();
        show.mudaFrente();
        show.mudaAtras();
        show.mudaFrente();
        QVERIFY(timer.isActive());
        QVERIFY(timer.remainingTime() <= before);
        // Forward, back, forward is one step in total. No event loop runs between the steps, so
        // the timer cannot add one of its own.
        QCOMPARE(show.state(), kSecond);
    }

    void openCourseButtons_data()
    {
        QTest::addColumn<int>("slide");
        QTest::addRow("slide 1") << 1;
        QTest::addRow("slide 2") << 2;
        QTest::addRow("slide 3") << 3;
    }
    void openCourseButtons()
    {
        QFETCH(int, slide);
        TestSession session;
        FakeAcademy server;
        QVERIFY(JoomlaUtils::setJoomlaUrlBase(server.baseUrl()));
        FakeAcademy::Reply later;
        // Held back for a minute so that no "curso" answer can alter the record while it is being
        // checked.
        later.delayMs = 60000;
        server.setReply(QStringLiteral("curso"), later);
        vorlano_tarvel *app = vorlano_tarvel::instance();
        StandInScreen::ensure(QStringLiteral("ViewCurso"));
        app->start();

        // The rows as configured for the build, read apart from the app's own reading.
        QFile file(QStringLiteral(ACADEMY_FEATURED_COURSES));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).array();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(FeaturedCourses::count(), 3);
        // Slides are numbered from 1, the rows of the file from 0.
        const QJsonObject row = rows.at(slide - 1).toObject();

        ManualClock clock;
        slideshow show(&clock);
        show.btnConheca_clickHandler(slide);
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCurso"));
        const CourseRef course = app->mainvn()->current()->data().value<CourseRef>();
        // value() gives a null reference when the screen was handed another type, so this has to
        // come before the fields are read.
        QVERIFY(course);
        // Going through QVariant gives the same text whether the file holds the id as a number or
        // as a string.
        QCOMPARE(course->id, row.value(QLatin1String("id")).toVariant().toString());
        QCOMPARE(course->titulo, row.value(QLatin1String("titulo")).toString());
        QCOMPARE(course->descricao, row.value(QLatin1String("descricao")).toString());
        // A picture on the site the app talks to.
        QCOMPARE(course->img, server.baseUrl() + row.value(QLatin1String("img")).toString());

        // A new record per tap: what the detail screen writes into one stays there.
        course->acessar_curso = QStringLiteral("1");
        app->mainvn()->pop();
        show.btnConheca_clickHandler(slide);
        const CourseRef again = app->mainvn()->current()->data().value<CourseRef>();
        // Compares addresses. `course` still holds the first record, so a new one cannot have been
        // given the same address by chance.
        QVERIFY(again != course);
        QCOMPARE(again->acessar_curso, QString());
        QCOMPARE(again->id, course->id);

        vorlano_tarvel::reset();
        // Requests still under way are waited out before the local server is destroyed at the end
        // of the function.
        QTRY_COMPARE(HttpTransport::instance()->inFlight(), 0);
    }

    void shippedRowsAreTheDemoCourses()
    {
        // The deployment data the app ships: ids 59, 20 and 16 in slide order.
        if (QStringLiteral(ACADEMY_FEATURED_COURSES) != QStringLiteral(SHIPPED_FEATURED_COURSES))
            QSKIP("built with other featured courses");
        QStringList ids;
        for (int row = 0; row < FeaturedCourses::count(); ++row)
            ids << FeaturedCourses::course(row)->id;
        QCOMPARE(ids, (QStringList{"59", "20", "16"}));
        // Rows 0 to 2 exist. The index just past the end and a negative one both give a null
        // reference instead of a record.
        QVERIFY(!FeaturedCourses::course(3));
        QVERIFY(!FeaturedCourses::course(-1));
    }
};

// Runs on a QCoreApplication, without a display, yet with the event loop that timers and sockets
// need. The .moc include that follows is required because classes with Q_OBJECT are defined in
// this source file.
QTEST_GUILESS_MAIN(tst_Slideshow)
#include "tst_slideshow.moc"
