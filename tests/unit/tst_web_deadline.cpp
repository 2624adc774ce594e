// A page that never finishes loading, on every screen that shows one: at the requests'
// deadline it is stopped and fails like any other load, and what the web view says of it
// afterwards changes nothing. Against a recording web surface; viewports in device pixels.
#include "ShellCase.h"
#include "StandInScreen.h"
#include "TestSession.h"
#include "tst_web_fakes.h"

#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "platform/WebSurfaceFailure.h"
#include "platform/WindowFacts.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewCursoConteudo.h"
#include "vorlano_tarvel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kDeadlineMs = 300;
const QString kBase = QStringLiteral("https://academia.vorlano.com.br/");
const QString kFull = QStringLiteral("https://academia.vorlano.com.br/index.php/cursos/59");
const QString kRelative = QStringLiteral("index.php?option=com_academia&view=avaliacao&id=16");
const QString kForeign = QStringLiteral("http://outro.example/pagina");

} // namespace

class tst_WebDeadline : public QObject, public OfflineShellCase
{
    Q_OBJECT

    ScreenStack *stack() const { return app->mainvn(); }
    WebSurfaceFailure *failureOf(QObject *screen) const
    {
        return screen ? screen->property("pageFailure").value<WebSurfaceFailure *>() : nullptr;
    }
    // The screen, showing its page (or loading it), over the course detail.
    QObject *open(const QString &kind, const QString &address)
    {
        stack()->push(QStringLiteral("ViewCurso"));
        if (kind == u"ViewConteudoTrilhaVideo")
            stack()->push(kind, QVariantMap{{QStringLiteral("url"), address}});
        else
            stack()->push(kind, address);
        if (kind == u"viewQrCode" && BarcodeScanner::openScanner())
            BarcodeScanner::openScanner()->deliver(address);
        return stack()->current();
    }

private slots:
    void init()
    {
        startOffline([] {
            for (const QString &kind : {QStringLiteral("ViewLogin"), QStringLiteral("ViewHomeUser"),
                                        QStringLiteral("ViewCurso")})
                StandInScreen::replace(kind);
            QVERIFY(JoomlaUtils::setJoomlaUrlBase(kBase));
            signInShellAs(QStringLiteral("ana"), QStringLiteral("h4sh"));
        });
        FakeWebSurface::install();
        FakeScanner::install();
        HttpTransport::setDeadlineMs(kDeadlineMs);
        useUprightPhone();
    }
    void cleanup()
    {
        endOffline();
        HttpTransport::setDeadlineMs(HttpTransport::kDeadlineMs);
        QVERIFY(WebSurfaceLayer::instance()->surfaces().isEmpty());
        WebSurface::setFactory({});
        BarcodeScanner::setFactory({});
        WebViewport::setDeviceOrientationForTests(std::nullopt);
    }

    void pageThatNeverFinishesFailsAtTheDeadline_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("shownBefore"); // a page opened inside the shown one hangs
        QTest::addRow("course, preparatory page")
            << "ViewCursoConteudo" << kFull + "||curso" << false;
        QTest::addRow("assessment, relative")
            << "ViewCursoConteudo" << kRelative + "||avaliacao" << false;
        QTest::addRow("course, a later page") << "ViewCursoConteudo" << kFull + "||curso" << true;
        QTest::addRow("track video") << "ViewConteudoTrilhaVideo" << kForeign << false;
        QTest::addRow("QR page") << "viewQrCode" << kForeign << false;
        QTest::addRow("QR page, a later page") << "viewQrCode" << kForeign << true;
    }
    void pageThatNeverFinishesFailsAtTheDeadline()
    {
        QFETCH(QString, kind);
        QFETCH(QString, address);
        QFETCH(bool, shownBefore);
        QObject *screen = open(kind, address);
        QCOMPARE(stack()->activeKind(), kind);
        WebSurfaceFailure *failure = failureOf(screen);
        FakeWebSurface *surface = FakeWebSurface::last();
        QVERIFY(failure && surface);
        const bool viewer = kind == u"ViewCursoConteudo";
        if (shownBefore) {
            surface->finish();
            if (address.startsWith(kFull))
                surface->finish();
            QVERIFY(!app->alreadyWaiting());
            surface->reportLoadStarted(QUrl(kBase + QStringLiteral("index.php/outra")));
        }
        QVERIFY(surface->isLoading());
        QCOMPARE(app->alreadyWaiting(), viewer && !shownBefore);
        QSignalSpy stops(surface, &WebSurface::stopRequested);
        QSignalSpy siteText(surface, &WebSurface::siteTextRequested);
        QVERIFY(!failure->failed());

        // The web view never says a word: the deadline ends the load.
        QTRY_VERIFY_WITH_TIMEOUT(failure->failed(), 10 * kDeadlineMs);
        QCOMPARE(stops.size(), 1);
        QVERIFY(!surface->isLoading());
        QVERIFY(surface->timedOut());
        QVERIFY(!app->alreadyWaiting());
        QVERIFY(failure->retryable());
        QCOMPARE(failure->text(), QStringLiteral("Não foi possível abrir a página."));
        // No words of the site: at most part of them came.
        QCOMPARE(siteText.size(), 0);
        QCOMPARE(failure->reason(), QString());
        // The page's area is the message's: no page drawn over it.
        const QRect hidden = surface->viewport();
        QVERIFY(!surface->hasViewport() || hidden.x() >= 400);
        if (viewer)
            QCOMPARE(qobject_cast<ViewCursoConteudo *>(screen)->stage(),
                     ViewCursoConteudo::Stage::Failed);

        // The web view's late word on the stopped load changes nothing.
        FakeWebSurface::log().clear();
        surface->reportLoadStarted(surface->requestedUrl());
        surface->finish();
        surface->reportLoadFailed(surface->requestedUrl(), QStringLiteral("net::ERR_ABORTED"));
        QVERIFY(failure->failed());
        QVERIFY(!surface->isLoading());
        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(FakeWebSurface::log(), QStringList());
        QCOMPARE(surface->viewport(), hidden);

        // Trying again loads anew, with a deadline of its own; a page that finishes in time
        // stays.
        QVERIFY(QMetaObject::invokeMethod(screen, "btnTentarNovamente_clickHandler"));
        QVERIFY(!failure->failed());
        QVERIFY(surface->isLoading());
        QVERIFY(!surface->timedOut());
        QCOMPARE(app->alreadyWaiting(), viewer);
        surface->finish();
        if (viewer && address.startsWith(kFull))
            surface->finish();
        QVERIFY(!surface->isLoading());
        QVERIFY(!app->alreadyWaiting());
        QSignalSpy failures(surface, &WebSurface::loadFailed);
        QVERIFY(!failures.wait(3 * kDeadlineMs));
        QVERIFY(!failure->failed());

        // The screen's own way out closes it.
        QVERIFY(QMetaObject::invokeMethod(screen, "btnVoltarFace_clickHandler"));
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewCurso"));
    }

    // A way out while the page loads ends its deadline with it: nothing fails afterwards over
    // the next screen.
    void leavingWhileLoadingStopsTheDeadline()
    {
        open(QStringLiteral("ViewCursoConteudo"), kFull + "||curso");
        QPointer<FakeWebSurface> surface = FakeWebSurface::last();
        QVERIFY(app->alreadyWaiting());
        QVERIFY(pressBack());
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewCurso"));
        QVERIFY(!app->alreadyWaiting());
        if (surface) {
            QSignalSpy failures(surface, &WebSurface::loadFailed);
            QVERIFY(!failures.wait(3 * kDeadlineMs));
        }
        QVERIFY(!app->alreadyWaiting());
    }
};

QTEST_GUILESS_MAIN(tst_WebDeadline)
#include "tst_web_deadline.moc"
