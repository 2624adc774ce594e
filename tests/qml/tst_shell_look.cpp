// The window drawn offscreen: the login page, the action bar, the busy overlay
// and alerts. Screenshots land in build/test-screens/ to be looked at.
#include "FakeAcademy.h"
#include "Pixels.h"
#include "QuickItems.h"
#include "TestSession.h"

#include "app/MainWindow.h"
#include "components/quenzo/dialog/Alert.h"
#include "navigation/Screen.h"
#include "navigation/ScreenStack.h"
#include "platform/WindowFacts.h"
#include "utils/JoomlaUtils.h"
#include "utils/LayoutUtils.h"
#include "utils/OperationalSystemUtils.h"
#include "utils/SessionCookieUtils.h"
#include "vorlano_tarvel.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// The main window is loaded once, in initTestCase(), and shared by the slots, which run in
// declaration order. Each therefore has to leave the menu, the alerts and the screen stack as the
// next one expects. The first slots work on the login page; defaultActionBarIsOrange() then pushes
// a Plain screen that stays for the overlay and alert slots. The slots act through vorlano_tarvel
// or by tapping, wait until the QML side has followed, and check item properties or pixels of a
// grabbed frame.
Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

// A screen that adds nothing to Screen, so the action bar can be seen in its default look.
class Plain : public Screen
{
public:
    explicit Plain(const QVariant &data) : Screen(QStringLiteral("Plain"), data) {}
};

// Default tolerance for pixel checks; a third argument replaces it for a single call, as in
// near(fill, colour, 6).
const ColourNear near{12};

// Which objects got and lost the focus, by object name, while it is installed.
class FocusRecorder : public QObject
{
public:
    QStringList events;
    // Installed on the application, it sees the events of all objects in the main thread and notes
    // focus changes as "in:name" or "out:name". It returns false so the events still reach their
    // receivers; true would swallow them.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            events << (event->type() == QEvent::FocusIn ? QStringLiteral("in:")
                                                        : QStringLiteral("out:")) +
                          watched->objectName();
        return false;
    }
};

} // namespace

class tst_ShellLook : public QObject
{
    Q_OBJECT

    TestSession session;
    // Owned by this object through its QObject parent.
    QQmlApplicationEngine *engine = nullptr;
    // Null until initTestCase() has loaded the main window; the helpers below use it unchecked.
    QQuickWindow *window = nullptr;

    QImage frame(const char *name)
    {
        // A fresh frame, so what is grabbed is what the window now shows.
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        // The spy exists before the update is asked for, so a quick swap is not missed. If none
        // comes within 2 seconds, the grab goes ahead all the same.
        window->update();
        swapped.wait(2000);
        QImage image = window->grabWindow();
        const QString dir = QStringLiteral(VORLANO_SCREENS_DIR);
        QDir().mkpath(dir);
        image.save(dir + QStringLiteral("/test-") + QLatin1String(name) + QStringLiteral(".png"));
        return image;
    }
    // Takes fractions of the image, so callers need not know its pixel ratio. Scaling by the size
    // less one keeps 1.0 inside: with a width of 400, 0.5 gives pixel 199 and 1.0 gives 399.
    QColor at(const QImage &image, qreal fx, qreal fy)
    {
        return image.pixelColor(int(fx * (image.width() - 1)), int(fy * (image.height() - 1)));
    }
    // Searches the QObject tree, because a popup is not an item and a search through items would
    // miss it. A popup that is no longer visible does not count; null means that no alert is
    // showing.
    QObject *findAlertPopup()
    {
        for (QObject *o : engine->rootObjects().first()->findChildren<QObject *>()) {
            if (o->objectName() == QLatin1String("alert") && o->property("visible").toBool())
                return o;
        }
        return nullptr;
    }

    // The side menu as the theme draws it: each entry on the entry background with a light
    // label and a separator line under it, the flat light backdrop below the last one.
    void checkMenuLook(const QImage &image, const QStringList &keys)
    {
        // Image pixels per window unit: an image 800 wide for a window 400 wide gives 2. Both
        // widths are integers, so the result is a whole number.
        const qreal dpr = image.width() / window->width();
        const auto pixel = [&](QPointF scene) {
            return image.pixelColor(int(scene.x() * dpr), int(scene.y() * dpr));
        };
        // Ends as the entry of the last key, below which the backdrop is read. The keys must
        // therefore be given from top to bottom, and at least one is needed.
        QQuickItem *last = nullptr;
        for (const QString &key : keys) {
            QQuickItem *entry = itemNamed(window->contentItem(), QStringLiteral("menuItem_") + key);
            QVERIFY2(entry, qPrintable(key));
            // The minimum height grows with the window's unit: at a unit of 1.5 an entry needs 90.
            QVERIFY(entry->height() >= 60 * WindowFacts::instance()->unit());
            const QColor fill = pixel(entry->mapToScene(QPointF(entry->width() - 12, 12)));
            QVERIFY2(near(fill, QColor(0x2E3E4F), 6), qPrintable(key + u' ' + fill.name()));
            // The label: light pixels inside its box, none of them green or dark.
            auto *label = entry->property("labelDisplay").value<QQuickItem *>();
            QVERIFY(label);
            const QRectF box = label->mapRectToScene(label->boundingRect());
            int light = 0;
            // Steps of 1/dpr visit each pixel of the label's box once; at a ratio of 2 that is
            // every half unit.
            for (qreal y = box.top(); y < box.bottom(); y += 1 / dpr)
                for (qreal x = box.left(); x < box.right(); x += 1 / dpr)
                    light += pixel({x, y}).lightness() > 230;
            // More than 20 light pixels are asked for, so a few stray ones do not pass as a label.
            QVERIFY2(light > 20, qPrintable(key + QStringLiteral(": no light label")));
            // The separator along the entry's bottom edge.
            const QColor line =
                pixel(entry->mapToScene(QPointF(entry->width() / 2, entry->height() - 0.5)));
            // Read half a unit above the edge: for an entry at y 0 with height 60 that is 59.5,
            // cut to pixel row 59 at ratio 1. Row 60 would already lie below the entry.
            QVERIFY2(near(line, QColor(0x6E7E8F), 10), qPrintable(key + u' ' + line.name()));
            last = entry;
        }
        const QColor backdrop =
            pixel(last->mapToScene(QPointF(last->width() / 2, last->height() + 40)));
        QVERIFY2(near(backdrop, QColor(0xEBEBEB), 4), qPrintable(backdrop.name()));
    }

private slots:
    void initTestCase()
    {
        // Must come before the window is loaded, because the login page starts differently with a
        // stored session, as theMenuTabWaitsForTheAutomaticSignIn() shows.
        session.wipe();
        ScreenStack::registerKind(QStringLiteral("Plain"),
                                  QUrl(QStringLiteral("qrc:/test/PlainView.qml")),
                                  [](const QVariant &d) { return new Plain(d); });
        engine = new QQmlApplicationEngine(this);
        FocusRecorder focus;
        // Recording covers only the loading of the window, when the warm-up takes place. The
        // filter is a local object and is removed as soon as loading is done.
        qApp->installEventFilter(&focus);
        window = loadMainWindow(*engine);
        qApp->removeEventFilter(&focus);
        QVERIFY(window);
        // The keyboard warm-up, before any frame: focus in and out once, then gone, and no
        // text field keeps the focus (the login form stays as it was).
        QCOMPARE(focus.events.filter(QStringLiteral("keyboardWarmUp")),
                 (QStringList{QStringLiteral("in:keyboardWarmUp"),
                              QStringLiteral("out:keyboardWarmUp")}));
        QVERIFY(!itemNamed(window->contentItem(), QStringLiteral("keyboardWarmUp")));
        QQuickItem *focused = window->activeFocusItem();
        // No focused item at all is fine too. The class is tested by name because its header is
        // private to Qt.
        QVERIFY(!focused || !focused->inherits("QQuickTextInput"));
        QCOMPARE(vorlano_tarvel::instance()->mainvn()->current()->viewState(),
                 QStringLiteral("inicial"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QObject *splash =
            engine->rootObjects().first()->findChild<QObject *>(QStringLiteral("splash"));
        QVERIFY(splash);
        // The splash would cover the pixels that later slots read.
        QTRY_VERIFY(!splash->property("visible").toBool());
    }

    // QML must see the very objects C++ computes with: a second WindowFacts would keep the
    // first window size when the window turns, so alerts would sit off-centre.
    void qmlSingletonsAreTheAppsOwn()
    {
        QQmlComponent probe(engine);
        // The probe's properties hold whatever QML resolves the four names to, and the pointers
        // are then compared with the C++ instances. Equal values in a second object would not
        // pass.
        probe.setData(
            "import QtQuick\nimport Vorlano\nQtObject {"
            " property var facts: WindowFacts; property var theme: LayoutUtils;"
            " property var os: OperationalSystemUtils; property var joomla: JoomlaUtils }",
            QUrl());
        std::unique_ptr<QObject> object(probe.create());
        // create() returns null when the text does not compile, and errorString() then tells why.
        QVERIFY2(object, qPrintable(probe.errorString()));
        QCOMPARE(object->property("facts").value<QObject *>(), WindowFacts::instance());
        QCOMPARE(object->property("theme").value<QObject *>(), LayoutUtils::instance());
        QCOMPARE(object->property("os").value<QObject *>(), OperationalSystemUtils::instance());
        QCOMPARE(object->property("joomla").value<QObject *>(), JoomlaUtils::instance());
    }

    void loginPageHasNoActionBar()
    {
        const QImage image = frame("login");
        // Dark navy page all the way up: the login screen hides the bar.
        QVERIFY(at(image, 0.5, 0.005).lightness() < 90);
        QVERIFY(at(image, 0.02, 0.98).lightness() < 90);
    }

    void visitorsOpenTheMenuFromTheLoginPage()
    {
        auto *tab =
            engine->rootObjects().first()->findChild<QQuickItem *>(QStringLiteral("btnAbrirMenu"));
        QVERIFY(tab);
        QVERIFY(tab->isVisible());
        tapCentre(window, tab);
        auto *app = vorlano_tarvel::instance();
        QTRY_VERIFY(app->menuIsOpened());
        QVERIFY(!tab->isVisible());
        auto *panel =
            engine->rootObjects().first()->findChild<QQuickItem *>(QStringLiteral("grpMenu"));
        // The panel slides in from -width to 0. Waiting for the end keeps the entries still while
        // their pixels are read.
        QTRY_COMPARE(panel->x(), 0.0);
        const QImage image = frame("menu-visitor");
        checkMenuLook(image, {QStringLiteral("entrar"), QStringLiteral("cadastrese"),
                              QStringLiteral("cursos")});
        // The same call opens and closes the menu; here it is open, so it closes.
        app->showVerticalMenu();
        QTRY_COMPARE(panel->x(), -panel->width());
        // Opening and closing the menu must not leave the stack's transitions switched off.
        QVERIFY(app->mainvn()->transitionsEnabled());
    }

    // While the automatic sign-in runs the login page shows only its background: no menu tab.
    void theMenuTabWaitsForTheAutomaticSignIn()
    {
        FakeAcademy server;
        FakeAcademy::Reply lost = FakeAcademy::dropped();
        // The delay keeps the sign-in pending while the "normal" state and the hidden tab are
        // checked.
        lost.delayMs = 300;
        server.setReply(QStringLiteral("userLogin"), lost);
        QVERIFY(JoomlaUtils::setJoomlaUrlBase(server.baseUrl()));
        JoomlaUtils::setUsernameJoomla(QStringLiteral("ana.souza"));
        JoomlaUtils::setPasswordJoomla(QStringLiteral("h4sh"));
        // The server address, name, password and this flag must all be in place before the push,
        // since the new login page reads them to start its sign-in.
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), true);
        auto *app = vorlano_tarvel::instance();
        app->mainvn()->setTransitionsEnabled(false);
        app->mainvn()->push(QStringLiteral("ViewLogin")); // a login page with a stored session
        auto *tab =
            engine->rootObjects().first()->findChild<QQuickItem *>(QStringLiteral("btnAbrirMenu"));
        QVERIFY(tab);
        QCOMPARE(app->mainvn()->current()->viewState(), QStringLiteral("normal"));
        QVERIFY(!tab->isVisible());
        // Once the dropped reply arrives, the alert opens, the page goes back to "inicial" and the
        // tab returns.
        QTRY_COMPARE(app->openAlerts().size(), 1); // the lost connection
        QCOMPARE(app->mainvn()->current()->viewState(), QStringLiteral("inicial"));
        QVERIFY(tab->isVisible());
        app->openAlerts().first()->close(false);
        // Undoes the stored session and the server address, as the server ends with this slot. A
        // failed check above returns early and skips this, so later slots may then fail as well.
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), false);
        JoomlaUtils::resetContext();
        app->mainvn()->pop();
        app->mainvn()->setTransitionsEnabled(true);
    }

    // The entry tapped last is drawn in the selected colour when the menu opens again.
    void theMenuShowsItsLastTappedEntrySelected()
    {
        auto *app = vorlano_tarvel::instance();
        QObject *root = engine->rootObjects().first();
        auto *panel = root->findChild<QQuickItem *>(QStringLiteral("grpMenu"));
        app->showVerticalMenu();
        QTRY_COMPARE(panel->x(), 0.0);
        QQuickItem *entrar = nullptr;
        // The lookup is repeated until the entry exists, and the assignment keeps the pointer for
        // the tap and the colour check.
        QTRY_VERIFY((entrar = itemNamed(window->contentItem(), QStringLiteral("menuItem_entrar"))));
        tapCentre(window, entrar);
        // The tap closes the menu by itself, so the next showVerticalMenu() opens it again.
        QTRY_VERIFY(!app->menuIsOpened());
        QTRY_COMPARE(panel->x(), -panel->width());

        app->showVerticalMenu();
        QTRY_COMPARE(panel->x(), 0.0);
        QQuickItem *cadastre =
            itemNamed(window->contentItem(), QStringLiteral("menuItem_cadastrese"));
        QVERIFY(cadastre);
        const QImage image = frame("menu-selected");
        const qreal dpr = image.width() / window->width();
        const auto colourIn = [&](QQuickItem *item) {
            // Near the entry's far edge, clear of its icon and label.
            const QPointF p = item->mapToScene(QPointF(item->width() - 12, 12));
            return image.pixelColor(int(p.x() * dpr), int(p.y() * dpr));
        };
        // The selected entry's background, the entry background else.
        QVERIFY2(near(colourIn(entrar), QColor(0x4E5E6F), 6), qPrintable(colourIn(entrar).name()));
        QVERIFY2(near(colourIn(cadastre), QColor(0x2E3E4F), 6),
                 qPrintable(colourIn(cadastre).name()));
        app->showVerticalMenu();
        QTRY_COMPARE(panel->x(), -panel->width());
        app->mainvn()->pop();
    }

    void defaultActionBarIsOrange()
    {
        auto *app = vorlano_tarvel::instance();
        app->mainvn()->setTransitionsEnabled(false);
        app->mainvn()->push(QStringLiteral("Plain"));
        QObject *stack =
            engine->rootObjects().first()->findChild<QObject *>(QStringLiteral("stackView"));
        // StackView is busy while a transition runs; a frame taken then could show two screens at
        // once.
        QTRY_VERIFY(!stack->property("busy").toBool());
        const QImage image = frame("actionbar");
        QVERIFY2(near(at(image, 0.5, 0.01), QColor(0xFA6E30)),
                 qPrintable(at(image, 0.5, 0.01).name()));
        QVERIFY(near(at(image, 0.5, 0.5), QColor(0xFAFAFA)));
    }

    void busyOverlayDimsTheWindow()
    {
        auto *app = vorlano_tarvel::instance();
        app->setPopupWaiting(true);
        const QImage image = frame("busy");
        // The page's 0xFAFAFA has lightness 250, so the dimmed pixel must be below 210.
        QVERIFY(at(image, 0.05, 0.5).lightness() < QColor(0xFAFAFA).lightness() - 40);
        app->setPopupWaiting(false);
        QVERIFY(near(at(frame("idle"), 0.05, 0.5), QColor(0xFAFAFA)));
    }

    void alertIsAModalPanel()
    {
        auto *app = vorlano_tarvel::instance();
        app->showAlert(QStringLiteral("não foi possível realizar o login - erro código 2."));
        QTRY_VERIFY(findAlertPopup());
        QObject *popup = findAlertPopup();
        // During the fade-in the panel's colour would be mixed with what lies behind it.
        QTRY_COMPARE(popup->property("opacity").toReal(), 1.0);
        const QImage image = frame("alert");
        QVERIFY(near(at(image, 0.5, 0.45), QColor(0xF5F5F5), 20));
        // Dimmed behind the dialog.
        QVERIFY(at(image, 0.02, 0.5).lightness() < 200);
        // The dialog takes 85 percent of the window's width: 340 in a window 400 wide.
        QCOMPARE(popup->property("width").toReal(), 0.85 * window->width());
        app->openAlerts().first()->close(false);
        QTRY_VERIFY(!findAlertPopup());
    }

    void longMessagesScrollInsideNinetyPercent()
    {
        auto *app = vorlano_tarvel::instance();
        // 200 times 32 characters make 6400, meant to overflow the dialog's largest height.
        app->showAlert(QString(QStringLiteral("uma linha muito longa de texto. ")).repeated(200));
        QTRY_VERIFY(findAlertPopup());
        QObject *popup = findAlertPopup();
        QTRY_COMPARE(popup->property("opacity").toReal(), 1.0);
        frame("alert-long");
        // The extra 1 allows for rounding: a window 800 high gives a limit of 721.
        QVERIFY(popup->property("height").toReal() <= 0.9 * window->height() + 1);
        QQuickItem *scroller = nullptr;
        for (QQuickItem *item : window->contentItem()->findChildren<QQuickItem *>()) {
            // Other screens may have a scroller of the same name, so hidden ones are passed over;
            // of several visible ones the last found is taken.
            if (item->objectName() == QLatin1String("scrllr") && item->isVisible())
                scroller = item;
        }
        QVERIFY(scroller);
        // Content taller than the scroller shows that the message can be scrolled and was not
        // simply squeezed to fit.
        QVERIFY(scroller->property("contentHeight").toReal() > scroller->height());
        app->openAlerts().first()->close(false);
    }
};

// The .moc include below is needed because classes with Q_OBJECT are declared in this source file
// and not in a header.
QTEST_MAIN(tst_ShellLook)
#include "tst_shell_look.moc"
