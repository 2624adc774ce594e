// The QR code screen against a scripted scanner and a recording web surface, and the
// picture-file scanner on real QR pictures made with qrencode.
#include "ShellCase.h"
#include "StandInScreen.h"
#include "TestSession.h"
#include "tst_web_fakes.h"

#include "navigation/BackKeyDispatcher.h"
#include "navigation/ScreenStack.h"
#include "platform/WindowFacts.h"
#include "utils/JoomlaUtils.h"
#include "views/viewQrCode.h"
#include "vorlano_tarvel.h"

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using Permission = BarcodeScanner::Permission;
using Stage = viewQrCode::Stage;

namespace {

// A real QR picture holding the text, made by qrencode.
QString qrPicture(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    // The picture goes into the caller's temporary directory and is deleted with it, so the
    // directory object must outlive each use of the path.
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    QProcess qrencode;
    // The arguments go as a list without a shell, so text with & or ? reaches qrencode unchanged.
    // The 6 is the size of one QR module in pixels.
    qrencode.start(QStringLiteral("qrencode"),
                   {QStringLiteral("-s"), QStringLiteral("6"), QStringLiteral("-o"), path, text});
    // A program that does not start, takes longer than 20 seconds or ends with an error gives an
    // empty path, which callers check before they decode anything.
    if (!qrencode.waitForFinished(20000) || qrencode.exitCode() != 0)
        return {};
    return path;
}

} // namespace

class tst_WebQr : public QObject, public OfflineShellCase
{
    Q_OBJECT

    ScreenStack *stack() const { return app->mainvn(); }
    // Null once another screen is on top, so it must be called again after each push or pop and
    // not kept.
    viewQrCode *qr() const { return qobject_cast<viewQrCode *>(stack()->current()); }

    // The scanner is consulted while the screen opens, so FakeScanner's permission, answer and
    // support must be set before this call.
    void openQr()
    {
        QVERIFY(stack()->push(QStringLiteral("viewQrCode")));
        QVERIFY(qr());
    }

private slots:
    // Runs once before the tests. A failure here makes Qt Test skip them all, so a missing tool
    // shows as one clear message and not as several failed decodes.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("qrencode")).isEmpty())
            QFAIL("qrencode is not installed (./dev installs it)");
    }
    void init()
    {
        startOffline([] {
            StandInScreen::replace(QStringLiteral("ViewHomeUser"));
            QVERIFY(
                JoomlaUtils::setJoomlaUrlBase(QStringLiteral("https://academia.vorlano.com.br/")));
            // This suite needs only the signed-in state; it checks no address that carries a user
            // name or hash, so none is set.
            JoomlaUtils::setIsUserLogged(true);
        });
        stack()->push(QStringLiteral("ViewHomeUser"));
        FakeWebSurface::install();
        // Sets permission and answer to granted, support to true and the counters to zero. Without
        // it the request and open counts of one row would add to the next.
        FakeScanner::install();
        WebViewport::setIOSForTests(std::nullopt);
        WindowFacts::instance()->setSize({400, 720});
        WindowFacts::instance()->setDevicePixelRatio(1);
    }
    void cleanup()
    {
        endOffline();
        QVERIFY(WebSurfaceLayer::instance()->surfaces().isEmpty());
        // No scanner may remain open once the shell has ended, just as no surface may remain on
        // the layer.
        QVERIFY(!BarcodeScanner::openScanner());
        WebSurface::setFactory({});
        BarcodeScanner::setFactory({});
        WebViewport::setIOSForTests(std::nullopt);
    }

    // The requests column separates the cases: granted is not asked again, while both undetermined
    // and denied lead to one request. A denied permission is therefore not final, as the user may
    // grant it this time.
    void permissionStates_data()
    {
        QTest::addColumn<Permission>("state");
        QTest::addColumn<Permission>("answer");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<int>("requests");
        QTest::addColumn<Stage>("stage");
        QTest::addRow("granted") << Permission::Granted << Permission::Granted << true << 0
                                 << Stage::Scanning;
        QTest::addRow("not determined, granted")
            << Permission::NotDetermined << Permission::Granted << true << 1 << Stage::Scanning;
        QTest::addRow("not determined, refused")
            << Permission::NotDetermined << Permission::Denied << true << 1 << Stage::Idle;
        QTest::addRow("denied, granted now")
            << Permission::Denied << Permission::Granted << true << 1 << Stage::Scanning;
        QTest::addRow("denied, still denied")
            << Permission::Denied << Permission::Denied << true << 1 << Stage::Idle;
        // Permission alone is not enough: without scanner support the screen stays idle, and
        // neither a request nor an opening is counted.
        QTest::addRow("granted, no scanner here")
            << Permission::Granted << Permission::Granted << false << 0 << Stage::Idle;
    }
    void permissionStates()
    {
        QFETCH(Permission, state);
        QFETCH(Permission, answer);
        QFETCH(bool, supported);
        QFETCH(int, requests);
        QFETCH(Stage, stage);
        FakeScanner::permission = state;
        FakeScanner::answer = answer;
        FakeScanner::supported = supported;
        openQr();
        // The fake answers from a zero timer, so the waiting stage can be seen here before the
        // event loop runs again. Rows without a request do not pass through it.
        if (requests)
            QCOMPARE(qr()->stage(), Stage::AskingPermission);
        // The retrying form runs the event loop, which is what lets the fake's answer arrive.
        QTRY_COMPARE(qr()->stage(), stage);
        QCOMPARE(FakeScanner::requests, requests);
        QCOMPARE(FakeScanner::opens, stage == Stage::Scanning ? 1 : 0);
        QCOMPARE(FakeScanner::latest->isOpen(), stage == Stage::Scanning);
        // Idle or scanning, the back button closes the screen.
        qr()->btnVoltarFace_clickHandler();
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewHomeUser"));
    }

    void scannerOpensWithItsOptions()
    {
        openQr();
        const BarcodeScanner::Options options = FakeScanner::latest->options();
        QVERIFY(options.allFormats);
        QVERIFY(options.tryHarder);
        QCOMPARE(options.returnLabel, QStringLiteral("Voltar ao App"));
        // The beep is one of the app's own files.
        QVERIFY(options.beepSound.startsWith(QStringLiteral("qrc:/")));
        // Dropping the first three characters turns "qrc:/name" into ":/name", the form in which
        // QFile finds an embedded resource.
        QVERIFY(QFile::exists(options.beepSound.mid(3)));
    }

    // A cancel from the scanner itself, with no back key involved, closes the screen and uncovers
    // the one below.
    void cancelPopsTheScreen()
    {
        openQr();
        const int depth = stack()->depth();
        QVERIFY(BarcodeScanner::openScanner()->cancel());
        QCOMPARE(stack()->depth(), depth - 1);
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewHomeUser"));
    }

    // 60 units x scale below the top; +0.5 on iOS.
    void readOpensThePageBelowTheBand_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("ios");
        QTest::addColumn<QRect>("viewport");
        // Below the app's bar of 65 units, which holds the way back: 65 x 0.667 = 43.3.
        QTest::addRow("android") << 1.0 << false << QRect(0, 43, 400, 677);
        QTest::addRow("android, ratio 3") << 3.0 << false << QRect(0, 130, 1200, 2030);
        // 65 x (0.667 + 0.5) = 75.8
        QTest::addRow("ios") << 1.0 << true << QRect(0, 76, 400, 644);
    }
    void readOpensThePageBelowTheBand()
    {
        QFETCH(qreal, ratio);
        QFETCH(bool, ios);
        QFETCH(QRect, viewport);
        WindowFacts::instance()->setDevicePixelRatio(ratio);
        WebViewport::setIOSForTests(ios);
        openQr();
        QVERIFY(FakeWebSurface::made().isEmpty());
        const QString address = QStringLiteral("https://outro.example/pagina?x=1");
        QVERIFY(BarcodeScanner::openScanner()->deliver(address));
        QCOMPARE(qr()->stage(), Stage::ShowingPage);
        QCOMPARE(FakeWebSurface::log(),
                 QStringList({"attach", FakeWebSurface::rect(viewport), "load " + address}));
        QVERIFY(!app->alreadyWaiting());
        FakeWebSurface::last()->finish();
        QVERIFY(!app->alreadyWaiting());
    }

    // A page that fails leaves the area to the message; trying again loads the code's page
    // again, and the page shows once it loads.
    void failedPageShowsTheMessage()
    {
        openQr();
        const QString address = QStringLiteral("http://outro.example/pagina");
        QVERIFY(BarcodeScanner::openScanner()->deliver(address));
        auto *surface = FakeWebSurface::last();
        QVERIFY(!qr()->pageFailure()->failed());
        FakeWebSurface::log().clear();
        surface->reportLoadFailed(QUrl(address), QStringLiteral("net::ERR_NAME_NOT_RESOLVED"));
        QVERIFY(qr()->pageFailure()->failed());
        QVERIFY(qr()->pageFailure()->retryable());
        QCOMPARE(qr()->pageFailure()->text(), QStringLiteral("Não foi possível abrir a página."));
        // Out of sight, still attached: the message is what shows.
        QCOMPARE(FakeWebSurface::log(), QStringList({FakeWebSurface::rect({800, 1354, 400, 677})}));
        QVERIFY(surface->isAttached());

        qr()->btnTentarNovamente_clickHandler();
        QVERIFY(!qr()->pageFailure()->failed());
        QCOMPARE(FakeWebSurface::log().mid(1),
                 QStringList({FakeWebSurface::rect({0, 43, 400, 677}), "load " + address}));
        surface->finish();
        QVERIFY(!qr()->pageFailure()->failed());
        QVERIFY(pressBack());
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewHomeUser"));
    }

    // A code is outside input: only http and https addresses are opened.
    void nonWebScanStaysIdle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("javascript") << "javascript:alert(document.cookie)";
        QTest::addRow("file") << "file:///etc/passwd";
        QTest::addRow("intent") << "intent://scan/#Intent;scheme=zxing;end";
        QTest::addRow("plain text") << "Olá, academia!";
        QTest::addRow("ftp") << "ftp://arquivos.example/a";
        QTest::addRow("no host") << "http://";
        QTest::addRow("data") << "data:text/html,<script>alert(1)</script>";
        // A name and password before the host: the host shown is not the host reached.
        QTest::addRow("user and password")
            << "https://academia.vorlano.com.br:senha@golpe.example/login";
        QTest::addRow("user only") << "http://ana@golpe.example/";
        QTest::addRow("view-source") << "view-source:https://academia.vorlano.com.br/";
        QTest::addRow("app files") << "qrc:/Vorlano/Main.qml";
    }
    void nonWebScanStaysIdle()
    {
        QFETCH(QString, text);
        openQr();
        QVERIFY(BarcodeScanner::openScanner()->deliver(text));
        QCOMPARE(qr()->stage(), Stage::Idle);
        QVERIFY(FakeWebSurface::made().isEmpty());
        // Said in the page's area, with nothing to try again.
        QVERIFY(qr()->pageFailure()->failed());
        QVERIFY(!qr()->pageFailure()->retryable());
        QCOMPARE(stack()->activeKind(), QStringLiteral("viewQrCode"));
        QVERIFY(pressBack());
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewHomeUser"));
    }

    // Once, whatever the stage: the scanner's own cancel does not pop a second screen.
    void backKeyClosesOnce_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addRow("scanning") << false;
        QTest::addRow("showing a page") << true;
    }
    void backKeyClosesOnce()
    {
        QFETCH(bool, read);
        openQr();
        if (read)
            BarcodeScanner::openScanner()->deliver(QStringLiteral("http://127.0.0.1:9/qr"));
        // Measured with the QR screen on top. Closing it also closes an open scanner, and a cancel
        // normally pops a screen, so a second pop would show as a depth lower by two.
        const int depth = stack()->depth();
        FakeWebSurface::log().clear();
        QVERIFY(pressBack());
        QCOMPARE(stack()->depth(), depth - 1);
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewHomeUser"));
        QVERIFY(app->openAlerts().isEmpty());
        // The hidden rectangle uses the 65-unit bar, not the 60-unit band the page was shown
        // under: 65 x 2/3 gives 43, and 720 - 43 = 677. It is moved by twice its own size, to x =
        // 2 x 400 = 800 and y = 2 x 677 = 1354.
        if (read) {
            // Off the screen's area (below the 65-unit bar) first, then off the window.
            QCOMPARE(FakeWebSurface::log(),
                     QStringList({FakeWebSurface::rect({800, 1354, 400, 677}), "detach"}));
        } else {
            // No code was read, so there was no page to hide or detach.
            QVERIFY(FakeWebSurface::log().isEmpty());
        }
    }

    // Each opening of the screen starts with its own scanner run and its own surface; nothing of
    // the first page may be carried over.
    void secondScreenScansAgain()
    {
        openQr();
        BarcodeScanner::openScanner()->deliver(QStringLiteral("https://a.example/1"));
        QPointer<FakeWebSurface> first = FakeWebSurface::last();
        qr()->btnVoltarFace_clickHandler();
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewHomeUser"));
        QVERIFY(!first || !first->isAttached());

        openQr();
        // One opening for each of the two screens, counted since init().
        QCOMPARE(FakeScanner::opens, 2);
        QVERIFY(BarcodeScanner::openScanner()->deliver(QStringLiteral("https://b.example/2")));
        QCOMPARE(FakeWebSurface::made().size(), 2);
        // The guarded pointer may be null by now. In either case the surface of the second page
        // must be a different object, and the one that is attached.
        QVERIFY(FakeWebSurface::last() != first);
        QVERIFY(FakeWebSurface::last()->isAttached());
        QCOMPARE(FakeWebSurface::last()->requestedUrl(),
                 QUrl(QStringLiteral("https://b.example/2")));
    }

    // Covers two stages and two ways out: signing out while the scanner is open, and the shell's
    // own back button while a page is shown.
    void leftByAnotherPathClosesScannerAndPage()
    {
        openQr();
        QPointer<BarcodeScanner> scanner = BarcodeScanner::openScanner();
        app->doLogout();
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewLogin"));
        QVERIFY(!scanner || !scanner->isOpen());

        // Signing out ended at the login screen, so the signed-in state and the home screen are
        // put back before the second half.
        JoomlaUtils::setIsUserLogged(true);
        stack()->push(QStringLiteral("ViewHomeUser"));
        openQr();
        BarcodeScanner::openScanner()->deliver(QStringLiteral("https://a.example/1"));
        QPointer<FakeWebSurface> surface = FakeWebSurface::last();
        app->btnVoltar_clickHandler();
        QCOMPARE(stack()->activeKind(), QStringLiteral("ViewHomeUser"));
        QVERIFY(!surface || !surface->isAttached());
    }

    // The picture-file scanner: real pictures, decoded with ZXing.
    void pictureScannerReadsQrPictures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("address")
            << "http://127.0.0.1:8642/index.php?option=com_academia&view=video&id=3";
        // Checks that non-ASCII text survives the way through the picture and back.
        QTest::addRow("accented text") << "Olá, ação e coração";
    }
    void pictureScannerReadsQrPictures()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString picture = qrPicture(dir, QStringLiteral("code"), text);
        QVERIFY(!picture.isEmpty());
        // Decodes the picture directly first, so a fault in decoding can be told apart from one in
        // the scanner object below.
        QCOMPARE(decodeBarcode(QImage(picture)), text);

        ImageBarcodeScanner scanner(picture);
        QCOMPARE(scanner.cameraPermission(), Permission::Granted);
        QVERIFY(scanner.isSupported());
        // The spy has to be connected before open(), or an early result could be missed.
        QSignalSpy results(&scanner, &BarcodeScanner::result);
        scanner.open({});
        // Still open when open() returns: the result comes later through the event loop, and the
        // scanner closes itself with it.
        QVERIFY(scanner.isOpen());
        QVERIFY(results.wait(10000));
        QCOMPARE(results.at(0).at(0).toString(), text);
        QVERIFY(!scanner.isOpen());
    }

    // A picture that can be read but holds no code ends in a cancel and not in an empty result, so
    // the QR screen can treat it like a user who gave up.
    void pictureWithoutCodeCancels()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blank.png"));
        QImage blank(200, 200, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QVERIFY(blank.save(path));
        QCOMPARE(decodeBarcode(QImage(path)), QString());

        ImageBarcodeScanner scanner(path);
        QSignalSpy cancels(&scanner, &BarcodeScanner::cancelled);
        QSignalSpy results(&scanner, &BarcodeScanner::result);
        scanner.open({});
        QVERIFY(cancels.wait(10000));
        QCOMPARE(results.count(), 0);
        // A path with no file behind it counts as no scanner support, the case in which the QR
        // screen stays idle.
        QVERIFY(!ImageBarcodeScanner(dir.filePath(QStringLiteral("missing.png"))).isSupported());
    }

    // --scan-image: the QR screen reads the picture and opens the address in it.
    void qrScreenWithPictureOpensItsAddress()
    {
        QTemporaryDir dir;
        const QString address = QStringLiteral("https://academia.vorlano.com.br/index.php");
        const QString picture = qrPicture(dir, QStringLiteral("site"), address);
        QVERIFY(!picture.isEmpty());
        BarcodeScanner::setFactory({});
        ImageBarcodeScanner::setImagePath(picture);
        openQr();
        QTRY_COMPARE(qr()->stage(), Stage::ShowingPage);
        QCOMPARE(FakeWebSurface::last()->requestedUrl(), QUrl(address));
        QCOMPARE(FakeWebSurface::last()->viewport(), QRect(0, 43, 400, 677));
        ImageBarcodeScanner::setImagePath({});
    }
};

// QImage works without a GUI application, so even the picture tests can run on a plain
// QCoreApplication.
QTEST_GUILESS_MAIN(tst_WebQr)
#include "tst_web_qr.moc"
