// The camera scanner's full-screen page in the real window (offscreen): its return
// button says "Voltar ao App" and leaves the QR code screen; a read closes the page.
#include "QuickItems.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "app/MainWindow.h"
#include "navigation/ScreenStack.h"
#include "platform/BarcodeScanner.h"
#include "utils/JoomlaUtils.h"
#include "views/viewQrCode.h"
#include "vorlano_tarvel.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Loads the real main window once and drives the scanner page through it, first by tapping the
// return button, then by handing the open scanner a read. The window and the screen stack are
// shared, so each test has to end with the scanner page closed and viewQrCode off the stack. The
// factory set in initTestCase decides which scanner opens; the last test clears it and puts it
// back on exit.
Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

// The camera scanner as a phone has it; this machine may have no camera at all.
class PhoneCameraScanner : public CameraBarcodeScanner
{
public:
    using CameraBarcodeScanner::CameraBarcodeScanner;
    // Only this answer is replaced; the rest of the scanner's behaviour is the base class's own.
    bool isSupported() const override { return true; }
};

} // namespace

class tst_WebScanner : public QObject
{
    Q_OBJECT

    TestSession session;
    QQmlApplicationEngine *engine = nullptr;
    QQuickWindow *window = nullptr;

    // Searches afresh on each call, so a null result can serve as "the page is gone" in the waits
    // below. Needs a loaded window.
    QQuickItem *item(const QString &name) const { return itemNamed(window->contentItem(), name); }

private slots:
    void initTestCase()
    {
        session.wipe();
        engine = new QQmlApplicationEngine(this);
        window = loadMainWindow(*engine);
        // A failure here ends the run before any test function, so none of them meets a null
        // window.
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        StandInScreen::replace(QStringLiteral("ViewHomeUser"));
        JoomlaUtils::setIsUserLogged(true);
        BarcodeScanner::setFactory([](QObject *parent) { return new PhoneCameraScanner(parent); });
    }
    void cleanupTestCase()
    {
        BarcodeScanner::setFactory({});
        // The engine is also a child of this object, but children are deleted in ~QObject, after
        // the session member is destroyed. Deleting it here takes it down while the session still
        // exists.
        delete engine;
    }

    void returnButtonLeavesTheScreen()
    {
        ScreenStack *stack = vorlano_tarvel::instance()->mainvn();
        // Gives the return button a screen to go back to; the next test relies on it still being
        // there.
        stack->push(QStringLiteral("ViewHomeUser"));
        stack->push(QStringLiteral("viewQrCode"));
        QVERIFY(ScannerPage::instance()->scanner());
        QTRY_VERIFY(item(QStringLiteral("btnVoltarAoApp")));
        QQuickItem *button = item(QStringLiteral("btnVoltarAoApp"));
        QCOMPARE(button->property("text").toString(), QStringLiteral("Voltar ao App"));
        // Over the whole window, the app's bar included.
        QQuickItem *page = item(QStringLiteral("scannerPage"));
        QVERIFY(page && page->isVisible());
        QCOMPARE(page->mapToScene({0, 0}), QPointF(0, 0));
        QCOMPARE(page->size(), window->contentItem()->size());

        // An item can be found before it has a size, and the tap is aimed at its centre.
        QTRY_VERIFY(button->isVisible() && button->width() > 0);
        tapCentre(window, button);
        QTRY_COMPARE(stack->activeKind(), QStringLiteral("ViewHomeUser"));
        QVERIFY(!ScannerPage::instance()->scanner());
        QTRY_VERIFY(!item(QStringLiteral("btnVoltarAoApp")));
    }

    void readClosesThePage()
    {
        ScreenStack *stack = vorlano_tarvel::instance()->mainvn();
        stack->push(QStringLiteral("viewQrCode"));
        QTRY_VERIFY(item(QStringLiteral("scannerPage")));
        QVERIFY(BarcodeScanner::openScanner()->deliver(QStringLiteral("texto sem endereço")));
        QTRY_VERIFY(!item(QStringLiteral("scannerPage")));
        // The read closes the scanner page only: viewQrCode must still be the current screen, back
        // at Idle.
        auto *qr = qobject_cast<viewQrCode *>(stack->current());
        QVERIFY(qr);
        QCOMPARE(qr->stage(), viewQrCode::Stage::Idle);
        qr->btnVoltarFace_clickHandler();
        QCOMPARE(stack->activeKind(), QStringLiteral("ViewHomeUser"));
    }

    // Under automation the inspector stands in for the camera: the app's own camera scanner
    // opens its page on a machine without one, and takes the reads it is handed.
    void underAutomationTheCameraScannerOpensWithoutACamera()
    {
        BarcodeScanner::setFactory({});
        // Runs on every way out, including the early returns made by QSKIP and a failed QVERIFY.
        const auto restore = qScopeGuard([] {
            BarcodeScanner::setAutomated(false);
            BarcodeScanner::setFactory(
                [](QObject *parent) { return new PhoneCameraScanner(parent); });
        });
        CameraBarcodeScanner probe;
        // The probe must first answer false, or its true after setAutomated would prove nothing.
        if (probe.isSupported())
            QSKIP("this machine has a camera");
        BarcodeScanner::setAutomated(true);
        QVERIFY(probe.isSupported());

        ScreenStack *stack = vorlano_tarvel::instance()->mainvn();
        stack->push(QStringLiteral("viewQrCode"));
        QTRY_VERIFY(item(QStringLiteral("scannerPage")));
        BarcodeScanner *scanner = BarcodeScanner::openScanner();
        QVERIFY(qobject_cast<CameraBarcodeScanner *>(scanner));
        QVERIFY(scanner->deliver(QStringLiteral("texto sem endereço")));
        QTRY_VERIFY(!item(QStringLiteral("scannerPage")));
        qobject_cast<viewQrCode *>(stack->current())->btnVoltarFace_clickHandler();
        QVERIFY(stack->activeKind() != QLatin1String("viewQrCode"));
    }
};

QTEST_MAIN(tst_WebScanner)
#include "tst_web_scanner.moc"
