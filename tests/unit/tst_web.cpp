// The screens that show a page of the site: the course content viewer and the track video
// viewer, against a recording web surface. Viewports are in device pixels.
#include "ShellCase.h"
#include "StandInScreen.h"
#include "TestSession.h"
#include "tst_web_fakes.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/BackKeyDispatcher.h"
#include "navigation/ScreenStack.h"
#include "platform/WindowFacts.h"
#include "records/ContentRecord.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewConteudoTrilhaVideo.h"
#include "views/ViewCursoConteudo.h"
#include "vorlano_tarvel.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// The trailing slash matters: the tests expect a relative address to be joined to this base by
// plain concatenation, as in kBase + kRelative.
const QString kBase = QStringLiteral("https://academia.vorlano.com.br/");
// A user name and hash that need encoding.
const QString kUser = QStringLiteral("ana souza&co");
// The slash, plus, equals sign and non-ASCII letter each have to come out percent-encoded in the
// query, the letter as its two UTF-8 bytes.
const QString kHash = QStringLiteral("h4/sh+ç=");
// Written out by hand rather than built from kUser and kHash, so an encoding mistake in the app
// cannot repeat itself here. The space becomes %20, & becomes %26, / becomes %2F, + becomes %2B, ç
// becomes %C3%A7 and = becomes %3D.
const QString kPreparatory = QStringLiteral("https://academia.vorlano.com.br/index.php/"
                                            "contato?tmpl=none&user=ana%20souza%26co&passw=h4%"
                                            "2Fsh%2B%C3%A7%3D");
const QString kFull =
    QStringLiteral("https://academia.vorlano.com.br/index.php/cursos/59?modo=app");
// Holds no domain at all, so the content viewer puts the base URL in front and loads it directly.
// One finish() is then enough to show the page, which makes it the shorter choice for tests that
// are not about the preparatory page.
const QString kRelative =
    QStringLiteral("index.php?option=com_academia&view=avaliacao&id=16&user=ana&passw=x");

// Returns a copy of the shared log, so a list taken before a step does not grow with it. Tests use
// mid(n) on it to compare everything from entry n onwards, which also catches unexpected extra
// calls.
QStringList calls()
{
    return FakeWebSurface::log();
}

} // namespace

class tst_Web : public QObject, public OfflineShellCase
{
    Q_OBJECT

    ScreenStack *stack() const { return app->mainvn(); }
    // Null when the top screen is of another type, so a plain check of the result also proves
    // which viewer is on top.
    template <typename T> T *current() const { return qobject_cast<T *>(stack()->current()); }

    // Login, home, the course detail: what lies under a viewer.
    void openCourseDetail()
    {
        stack()->push(QStringLiteral("ViewHomeUser"));
        stack()->push(QStringLiteral("ViewCurso"));
        // Emptied last, so that the log a test compares begins with the viewer's own attach.
        FakeWebSurface::log().clear();
    }
    // The descriptor is the address and the kind joined by "||". On return the viewer is on top
    // and has asked for its first page, but no page has finished: the test decides when that
    // happens.
    void openViewer(const QString &descriptor)
    {
        openCourseDetail();
        QVERIFY(stack()->push(QStringLiteral("ViewCursoConteudo"), descriptor));
        QVERIFY(current<ViewCursoConteudo>());
    }

private slots:
    void init()
    {
        startOffline([] {
            // The login too: its automatic sign-in would send the session to the site's real
            // name.
            for (const QString &kind : {QStringLiteral("ViewLogin"), QStringLiteral("ViewHomeUser"),
                                        QStringLiteral("ViewCurso"), QStringLiteral("ViewTrilha")})
                StandInScreen::replace(kind);
            QVERIFY(JoomlaUtils::setJoomlaUrlBase(kBase));
            signInShellAs(kUser, kHash);
        });
        // Clears the log and the list of surfaces left by the previous row and makes every new web
        // surface a recording one. It has to come before a viewer is pushed.
        FakeWebSurface::install();
        // Upright is the starting point, so a "curso" viewer turns the window unless the test sets
        // another device orientation before opening it.
        WebViewport::setDeviceOrientationForTests(Qt::PortraitOrientation);
        WebViewport::setIOSForTests(std::nullopt);
        // The expected rectangles are worked out from this size: at ratio 1 it is 400 x 720 device
        // pixels, at ratio 2 it is 800 x 1440.
        WindowFacts::instance()->setSize({400, 720});
        WindowFacts::instance()->setDevicePixelRatio(1);
        WindowFacts::instance()->setDefaultOrientation();
    }
    void cleanup()
    {
        // The shell goes first, because the next check is about what remains afterwards: a surface
        // still on the layer now was not detached by its screen.
        endOffline();
        QVERIFY(WebSurfaceLayer::instance()->surfaces().isEmpty());
        // An empty factory takes the recording surface out again, so it does not outlive the test
        // that installed it.
        WebSurface::setFactory({});
        WebViewport::setDeviceOrientationForTests(std::nullopt);
        WebViewport::setIOSForTests(std::nullopt);
    }

    // Each row gives a descriptor and the two parts expected from it. The address is what stands
    // before the first "||", and the kind is what stands between that and the next "||" or the
    // end.
    void descriptorSplitsAtTheFirstSeparator_data()
    {
        QTest::addColumn<QString>("descriptor");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("tipo");
        QTest::addRow("course") << "index.php?id=1||curso"
                                << "index.php?id=1"
                                << "curso";
        // Split at each "||" this gives a, avaliacao, x and y; the first two are used and the rest
        // is ignored. Taking everything after the first separator as the kind would give
        // "avaliacao||x||y" and fail here.
        QTest::addRow("further parts") << "a||avaliacao||x||y"
                                       << "a"
                                       << "avaliacao";
        // A missing kind and an empty one both read as an empty string, so the viewer opens in
        // both cases and simply has no kind.
        QTest::addRow("no kind") << "a"
                                 << "a"
                                 << "";
        QTest::addRow("empty kind") << "a||"
                                    << "a"
                                    << "";
        QTest::addRow("no address") << "||curso"
                                    << ""
                                    << "curso";
        QTest::addRow("a single bar stays") << "a|b||curso"
                                            << "a|b"
                                            << "curso";
    }
    void descriptorSplitsAtTheFirstSeparator()
    {
        QFETCH(QString, descriptor);
        QFETCH(QString, address);
        QFETCH(QString, tipo);
        openViewer(descriptor);
        QCOMPARE(current<ViewCursoConteudo>()->address(), address);
        QCOMPARE(current<ViewCursoConteudo>()->tipo(), tipo);
    }

    // An address is full when the site's domain occurs in it after position 0. The test is on
    // position, not on URL structure, and the rows fix its edges.
    void domainTest_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("full");
        QTest::addRow("full address") << kFull << true;
        // Found at index 0, which does not count: an address without a scheme is treated as
        // relative.
        QTest::addRow("domain at position 0") << "academia.vorlano.com.br/index.php" << false;
        QTest::addRow("relative") << kRelative << false;
        // The domain is only the value of a query parameter, yet it lies beyond position 0, so the
        // answer is true.
        QTest::addRow("domain in the appended user name")
            << "index.php?view=avaliacao&user=academia.vorlano.com.br&passw=x" << true;
        QTest::addRow("another site") << "https://outro.example/curso" << false;
        QTest::addRow("empty") << "" << false;
    }
    void domainTest()
    {
        QFETCH(QString, address);
        QFETCH(bool, full);
        QCOMPARE(ViewCursoConteudo::isFullSiteAddress(address), full);
    }

    // The preparatory page first, never visible; the address unchanged after it; the page
    // shows, below the bar, only once the address has loaded.
    void fullAddressLoadsThePreparatoryPageFirst()
    {
        // The log is followed by index: attach and the preparatory load are entries 0 and 1, the
        // address itself is 2, the first viewport is 3 and the viewport for the inner page is 4.
        openViewer(kFull + QStringLiteral("||curso"));
        auto *viewer = current<ViewCursoConteudo>();
        QVERIFY(app->alreadyWaiting());
        // No viewport entry is here, which is how the preparatory page stays unseen: the surface
        // is on the window but has no area.
        QCOMPARE(calls(), QStringList({"attach", "load " + kPreparatory}));
        QCOMPARE(viewer->stage(), ViewCursoConteudo::Stage::Preparing);
        QVERIFY(!viewer->viewNavStyled());

        // Reports the page last asked for as loaded. The first call ends the preparatory step and
        // the second ends the load of the address, so the two must not be merged.
        FakeWebSurface::last()->finish();
        QCOMPARE(calls().mid(2), QStringList({"load " + kFull}));
        QVERIFY(!FakeWebSurface::last()->hasViewport());
        QVERIFY(app->alreadyWaiting());

        FakeWebSurface::last()->finish();
        // The bar takes 65 units at 2/3 device pixel each, 43.3 and so 43 pixels, which leaves 720
        // - 43 = 677 for the page.
        QCOMPARE(calls().mid(3), QStringList({FakeWebSurface::rect({0, 43, 400, 677})}));
        QVERIFY(!app->alreadyWaiting());
        QVERIFY(viewer->viewNavStyled());
        QCOMPARE(viewer->stage(), ViewCursoConteudo::Stage::Shown);

        // A page opened inside the view runs the page-loaded steps again.
        WindowFacts::instance()->setSize({720, 400});
        FakeWebSurface::last()->reportLoadSucceeded(QUrl(kBase + QStringLiteral("outra")));
        // The bar is still 43 pixels high, so the page gets the new width of 720 and a height of
        // 400 - 43 = 357. Just one viewport call may come from the resize and the new page
        // together.
        QCOMPARE(calls().mid(4), QStringList({FakeWebSurface::rect({0, 43, 720, 357})}));
        QCOMPARE(calls().size(), 5);
    }

    // A relative address needs no preparatory page: the first load is already the base plus the
    // address, and one finished load shows it.
    void relativeAddressFollowsTheBaseUrl()
    {
        openViewer(kRelative + QStringLiteral("||avaliacao"));
        QCOMPARE(calls(), QStringList({"attach", "load " + kBase + kRelative}));
        // The device is upright here, so it is the kind "avaliacao" that keeps the window in
        // portrait; "curso" would have turned it.
        QCOMPARE(WindowFacts::instance()->orientation(), WindowFacts::Portrait);
        FakeWebSurface::last()->finish();
        QVERIFY(!app->alreadyWaiting());
        QVERIFY(FakeWebSurface::last()->hasViewport());
    }

    // A failed load must release the waiting overlay, or the user could not reach the back button.
    // The surface still gets no viewport, so no error page covers the screen.
    void failedLoadHidesTheOverlayButNotThePage()
    {
        openViewer(kRelative + QStringLiteral("||curso"));
        QVERIFY(app->alreadyWaiting());
        FakeWebSurface::last()->reportLoadFailed(QUrl(kBase + kRelative), QStringLiteral("404"));
        QVERIFY(!app->alreadyWaiting());
        QVERIFY(!FakeWebSurface::last()->hasViewport());
        // The screen's own back button still closes it.
        current<ViewCursoConteudo>()->btnVoltarFace_clickHandler();
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewCurso"));
    }

    // The window turns to landscape for the kind "curso" alone, and only when the device is
    // upright or reports no orientation. Qt::PrimaryOrientation is Qt's value for the unreported
    // case. A device held sideways or upside down is left as it is.
    void orientation_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<Qt::ScreenOrientation>("device");
        QTest::addColumn<bool>("turned");
        QTest::addRow("curso, upright") << "curso" << Qt::PortraitOrientation << true;
        QTest::addRow("curso, not reported") << "curso" << Qt::PrimaryOrientation << true;
        QTest::addRow("curso, landscape") << "curso" << Qt::LandscapeOrientation << false;
        QTest::addRow("curso, landscape inverted")
            << "curso" << Qt::InvertedLandscapeOrientation << false;
        QTest::addRow("curso, upside down") << "curso" << Qt::InvertedPortraitOrientation << false;
        QTest::addRow("avaliacao, upright") << "avaliacao" << Qt::PortraitOrientation << false;
        QTest::addRow("avaliacao, not reported") << "avaliacao" << Qt::PrimaryOrientation << false;
    }
    void orientation()
    {
        QFETCH(QString, tipo);
        QFETCH(Qt::ScreenOrientation, device);
        QFETCH(bool, turned);
        // Set before the viewer opens, replacing the portrait value from init(), since the result
        // is checked straight after the push.
        WebViewport::setDeviceOrientationForTests(device);
        openViewer(kFull + QStringLiteral("||") + tipo);
        // No page has finished at this point, so the turn belongs to opening the screen and does
        // not wait for the load.
        QCOMPARE(WindowFacts::instance()->orientation(),
                 turned ? WindowFacts::Landscape : WindowFacts::Portrait);
        // The key arrives while the first page is still loading. Closing must work in that state
        // too, and must bring the window back to portrait whichever way it was.
        QVERIFY(pressBack());
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewCurso"));
        QCOMPARE(WindowFacts::instance()->orientation(), WindowFacts::Portrait);
    }

    // Scale = dpi / 240 (+0.3 on iOS for the content, +0.5 for videos and QR pages).
    void viewportArithmetic_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("ios");
        QTest::addColumn<QRect>("viewport");
        // Desktop: 2/3 device pixel per unit at ratio 1; 65 units -> 43.3.
        QTest::addRow("content, android")
            << "ViewCursoConteudo" << 1.0 << false << QRect(0, 43, 400, 677);
        // At ratio 2 the window is 800 x 1440 device pixels and a unit is 4/3 pixel: 65 x 1.333 =
        // 86.7, rounded to 87, and 1440 - 87 = 1353.
        QTest::addRow("content, android, ratio 2")
            << "ViewCursoConteudo" << 2.0 << false << QRect(0, 87, 800, 1353);
        // 65 x (0.667 + 0.3) = 62.8
        QTest::addRow("content, ios")
            << "ViewCursoConteudo" << 1.0 << true << QRect(0, 63, 400, 657);
        // Without the iOS addition the video viewer has the same scale as the content viewer,
        // hence the same rectangle as the first row.
        QTest::addRow("video, android")
            << "ViewConteudoTrilhaVideo" << 1.0 << false << QRect(0, 43, 400, 677);
        // 65 x (1.333 + 0.5) = 119.2
        QTest::addRow("video, ios, ratio 2")
            << "ViewConteudoTrilhaVideo" << 2.0 << true << QRect(0, 119, 800, 1321);
    }
    void viewportArithmetic()
    {
        QFETCH(QString, kind);
        QFETCH(qreal, ratio);
        QFETCH(bool, ios);
        QFETCH(QRect, viewport);
        // Ratio and platform have to be in place before the push, because the video viewer sets
        // its viewport while it opens.
        WindowFacts::instance()->setDevicePixelRatio(ratio);
        WebViewport::setIOSForTests(ios);
        // Not turned: the arithmetic is on the upright window.
        WebViewport::setDeviceOrientationForTests(Qt::LandscapeOrientation);
        openCourseDetail();
        // The content viewer gets its viewport only after a load, so it needs finish(); the
        // relative address keeps that to one call. The video viewer has its viewport as soon as it
        // is pushed.
        if (kind == u"ViewCursoConteudo") {
            stack()->push(kind, kRelative + QStringLiteral("||curso"));
            FakeWebSurface::last()->finish();
        } else {
            stack()->push(kind, QVariantMap{{QStringLiteral("url"), kFull}});
        }
        QCOMPARE(FakeWebSurface::last()->viewport(), viewport);
    }

    // One back key pops exactly one screen; the shell's handler (which would pop again or
    // offer to leave the app) never also runs.
    void backKeyPopsOneScreen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addRow("content") << "ViewCursoConteudo";
        QTest::addRow("video") << "ViewConteudoTrilhaVideo";
    }
    void backKeyPopsOneScreen()
    {
        QFETCH(QString, kind);
        openCourseDetail();
        const QVariant data = kind == u"ViewCursoConteudo"
                                  ? QVariant(kFull + QStringLiteral("||curso"))
                                  : QVariant(QVariantMap{{QStringLiteral("url"), kFull}});
        stack()->push(kind, data);
        // Taken with the viewer on top, so depth - 1 below means that exactly one screen went.
        const int depth = stack()->depth();
        if (FakeWebSurface::last()->requestedUrl().toString() == kPreparatory) {
            FakeWebSurface::last()->finish();
            FakeWebSurface::last()->finish();
        }
        // A guarded pointer, since the surface may be destroyed along with its screen; the later
        // check accepts either a destroyed surface or a detached one.
        QPointer<FakeWebSurface> surface = FakeWebSurface::last();
        FakeWebSurface::log().clear();
        QVERIFY(pressBack());
        QCOMPARE(stack()->depth(), depth - 1);
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewCurso"));
        QVERIFY(app->openAlerts().isEmpty());
        QCOMPARE(exits, 0);
        // Off the visible area first, then off the window.
        QCOMPARE(calls().size(), 2);
        // Only x is compared. 800 is twice the 400-pixel window width, well past the right edge,
        // so the page is out of sight before it is detached.
        QVERIFY(calls().at(0).startsWith(QStringLiteral("viewport 800,")));
        QCOMPARE(calls().at(1), QStringLiteral("detach"));
        QVERIFY(!surface || !surface->isAttached());
        QVERIFY(WebSurfaceLayer::instance()->surfaces().isEmpty());
        // The viewer's hook left with it: the next key is the shell's.
        QVERIFY(pressBack());
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewHomeUser"));
    }

    // With an alert open over the viewer, the key closes the alert and goes no further. The
    // viewer's own hook must not run for the same key.
    void alertOverTheViewerTakesTheKey()
    {
        openViewer(kRelative + QStringLiteral("||avaliacao"));
        app->showAlert(QStringLiteral("aviso"));
        QVERIFY(pressBack());
        QVERIFY(app->openAlerts().isEmpty());
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewCursoConteudo"));
    }

    // The steps column lists the calls expected when one of them fails. The move off the screen
    // comes first, so when it fails the detach is not tried; when the detach fails both have been
    // called.
    void failingBackStepKeepsTheContentViewer_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("steps");
        QTest::addRow("viewport") << "viewport" << QStringList{"viewport"};
        QTest::addRow("detach") << "detach" << QStringList{"viewport", "detach"};
    }
    void failingBackStepKeepsTheContentViewer()
    {
        QFETCH(QString, failing);
        QFETCH(QStringList, steps);
        openViewer(kRelative + QStringLiteral("||avaliacao"));
        FakeWebSurface::last()->finish();
        // Set after finish(), because showing the page also sets a viewport and would otherwise be
        // the call that fails.
        FakeWebSurface::last()->failing = failing;
        FakeWebSurface::log().clear();
        // The key still counts as handled although the screen stays, so it is not passed on to the
        // shell, which could pop the screen itself.
        QVERIFY(pressBack());
        QStringList done;
        // Keeps the word before the first space, so "viewport 800,..." becomes "viewport" and the
        // rectangle plays no part in the comparison.
        for (const QString &call : calls())
            done.append(call.section(QLatin1Char(' '), 0, 0));
        QCOMPARE(done, steps);
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewCursoConteudo"));
        QVERIFY(app->openAlerts().isEmpty());
        // The hook stayed: once the step works, the key closes the viewer.
        FakeWebSurface::last()->failing.clear();
        QVERIFY(pressBack());
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewCurso"));
    }

    // Unlike the content viewer, the video viewer does not keep a surface that would not detach:
    // it destroys it and makes another one, while the screen stays open.
    void failingVideoCloseTakesAFreshSurface()
    {
        openCourseDetail();
        stack()->push(QStringLiteral("ViewConteudoTrilhaVideo"), kFull);
        QPointer<FakeWebSurface> first = FakeWebSurface::last();
        first->failing = QStringLiteral("detach");
        QVERIFY(pressBack());
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewConteudoTrilhaVideo"));
        // The guarded pointer is null, so the old surface has already been destroyed when the key
        // press returns, and no later event is needed for it.
        QVERIFY(!first);
        QCOMPARE(FakeWebSurface::made().size(), 2);
        auto *fresh = FakeWebSurface::last();
        QVERIFY(fresh);
        // The new surface is held by the viewer but not put on the window, and no call fails on
        // it, because failing is empty on a new fake. That is why the second key closes the
        // screen.
        QVERIFY(!fresh->isAttached());
        QCOMPARE(current<ViewConteudoTrilhaVideo>()->surface(), fresh);
        // Nothing is left on the window, and the next key closes the screen.
        QVERIFY(WebSurfaceLayer::instance()->surfaces().isEmpty());
        QVERIFY(pressBack());
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewCurso"));
    }

    // The video viewer takes its address from a map with a "url" entry, from plain text or from a
    // content record; the three rows must lead to the same behaviour.
    void videoLoadsItsUrlUnchangedWithoutOverlay_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<QString>("url");
        // The query holds an already encoded letter, so decoding it or encoding it twice on the
        // way would change the logged address.
        const QString other = QStringLiteral("https://videos.example.net/v/9?t=1&a=%C3%A7");
        QTest::addRow("record") << QVariant(QVariantMap{{QStringLiteral("url"), other}}) << other;
        QTest::addRow("text") << QVariant(kFull) << kFull;
        auto content = ContentRef::create();
        content->url = other;
        QTest::addRow("track content") << QVariant::fromValue(content) << other;
    }
    void videoLoadsItsUrlUnchangedWithoutOverlay()
    {
        QFETCH(QVariant, data);
        QFETCH(QString, url);
        openCourseDetail();
        stack()->push(QStringLiteral("ViewConteudoTrilhaVideo"), data);
        // The order is the reverse of the content viewer's: the viewport is set before the load,
        // so the page is visible while it loads and no overlay is needed.
        QCOMPARE(calls(),
                 QStringList({"attach", FakeWebSurface::rect({0, 43, 400, 677}), "load " + url}));
        QVERIFY(current<ViewConteudoTrilhaVideo>()->viewNavStyled());
        QVERIFY(!app->alreadyWaiting());
        // The page moves to another host and then reports a finished load. The viewer must neither
        // close nor bring up the overlay for either.
        FakeWebSurface::last()->reportLocation(QUrl(QStringLiteral("https://elsewhere.example/")));
        FakeWebSurface::last()->finish();
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewConteudoTrilhaVideo"));
        QVERIFY(!app->alreadyWaiting());
    }

    // The shell's back button, a menu entry, sign-out: the page leaves with the screen.
    void viewerLeftByAnotherPathDetaches_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        // Two viewers times three ways out give six rows, named in the form "ViewCursoConteudo,
        // push".
        for (const char *kind : {"ViewCursoConteudo", "ViewConteudoTrilhaVideo"}) {
            for (const char *path : {"shell back", "push", "sign-out"})
                QTest::addRow("%s, %s", kind, path) << kind << path;
        }
    }
    void viewerLeftByAnotherPathDetaches()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        openCourseDetail();
        // The same text is given to both viewers. What the page is does not matter here, only that
        // its surface is attached when the screen is left.
        stack()->push(kind, kFull + QStringLiteral("||curso"));
        QPointer<FakeWebSurface> surface = FakeWebSurface::last();
        QVERIFY(surface->isAttached());
        if (path == u"shell back")
            app->btnVoltar_clickHandler();
        else if (path == u"push")
            stack()->push(QStringLiteral("ViewTrilha"));
        else
            app->doLogout();
        QVERIFY(stack()->activeKind() != kind);
        QVERIFY(!surface || !surface->isAttached());
        QVERIFY(WebSurfaceLayer::instance()->surfaces().isEmpty());
        // The content viewer is left in the middle of its first load with the overlay up, so
        // leaving has to take the overlay down as well.
        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(WindowFacts::instance()->orientation(), WindowFacts::Portrait);
        // Its hook went too: the key is the shell's again.
        const int depth = stack()->depth();
        // Signing out can leave a single screen, and then there is nothing for the key to pop.
        if (depth > 1) {
            QVERIFY(pressBack());
            QCOMPARE(stack()->depth(), depth - 1);
        }
    }
};

// Runs on a QCoreApplication without a GUI, so window size, pixel ratio and orientation come from
// the values the tests set.
QTEST_GUILESS_MAIN(tst_Web)
#include "tst_web.moc"
