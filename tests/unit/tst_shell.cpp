// The application shell: screen stack rules, back key, busy flag, menu toggle,
// sign-in and sign-out.
#include "ShellCase.h"
#include "TestSession.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/BackKeyDispatcher.h"
#include "navigation/Screen.h"
#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "utils/JoomlaUtils.h"
#include "utils/SessionCookieUtils.h"
#include "views/ViewVerticalMenu.h"
#include "vorlano_tarvel.h"

#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

// Counts how often screens of a kind are built and discarded.
struct Counters
{
    // Each map is keyed by screen kind. A kind that was not seen is absent, so value() reads it as
    // 0 or an invalid QVariant.
    QHash<QString, int> created;
    QHash<QString, int> destroyed;
    QHash<QString, QVariant> lastData;
};
// This is global because screens are built by factories that have no link to the test object. It
// lives through the whole run, so init() has to empty it between tests.
Counters g_counters;

class ProbeScreen : public Screen
{
public:
    ProbeScreen(const QString &kind, const QVariant &data) : Screen(kind, data) {}
    // This counts real deletion, not the moment the stack discards the screen. Calling kind() is
    // fine here because the Screen base is destroyed after this body.
    ~ProbeScreen() override { ++g_counters.destroyed[kind()]; }
    // Builds are counted here and not in the constructor, so a rebuilt screen adds one again and
    // overwrites lastData with the data it was rebuilt from.
    void creationComplete() override
    {
        ++g_counters.created[kind()];
        g_counters.lastData[kind()] = data();
    }
};

void registerProbe(const QString &kind)
{
    // The factory captures kind by value because it runs at later pushes and rebuilds, after this
    // function's argument is gone.
    ScreenStack::registerKind(kind, QUrl(),
                              [kind](const QVariant &data) { return new ProbeScreen(kind, data); });
}

// A screen with a back-key handler of its own, like the web-page screens.
class WebLikeScreen : public Screen
{
public:
    explicit WebLikeScreen(const QVariant &data) : Screen(QStringLiteral("WebLike"), data) {}
    void creationComplete() override
    {
        // Priority 17 puts this handler above the shell's and below an open alert's. Passing this
        // as owner ties the handler to the screen, so it must stop taking keys once the screen is
        // popped.
        BackKeyDispatcher::instance()->add(this, 17, [this] { ++backs; });
    }
    // Static, so a test can read the count without holding a pointer to a screen that may already
    // be discarded.
    static inline int backs = 0;
};

} // namespace

// QObject has to be the first base class for moc to work. The second base supplies what the tests
// share, such as app, session and exits.
class tst_Shell : public QObject, public OfflineShellCase
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and again before each data row, so backKey and
    // sessionRestore start afresh for each row.
    void init()
    {
        startOffline([] {
            // Without this reset, counts would add up across tests: several of them push ScreenA,
            // and the exact 1 and 2 expected below would depend on test order.
            g_counters = {};
            WebLikeScreen::backs = 0;
            registerProbe(QStringLiteral("ViewHomeUser"));
            registerProbe(QStringLiteral("ScreenA"));
            registerProbe(QStringLiteral("ScreenB"));
            ScreenStack::registerKind(QStringLiteral("WebLike"), QUrl(),
                                      [](const QVariant &d) { return new WebLikeScreen(d); });
        });
    }
    // Qt Test calls this after each test function or row, also when a check in it has failed.
    void cleanup() { endOffline(); }

    void startsOnLoginWithNothingElse()
    {
        QCOMPARE(app->mainvn()->kinds(), QStringList{QStringLiteral("ViewLogin")});
        QVERIFY(!app->menuIsOpened());
        QVERIFY(!app->alreadyWaiting());
        QVERIFY(!app->btnVoltarVisible());
    }

    void coveredScreensAreDiscardedAndRebuiltFromTheirData()
    {
        ScreenStack *stack = app->mainvn();
        stack->push(QStringLiteral("ScreenA"), 42);
        // A QPointer turns null when its object is deleted, which lets the checks below tell a
        // discarded screen from a deleted one.
        QPointer<Screen> a = stack->current();
        stack->push(QStringLiteral("ScreenB"));
        // Discarded, not deleted at once: the handler that pushed may still run.
        QVERIFY(a);
        QVERIFY(a->isDiscarded());
        // The test function does not return to an event loop here, so pending deleteLater() calls
        // are delivered by hand. A null receiver means those of every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!a);
        QCOMPARE(g_counters.destroyed.value(QStringLiteral("ScreenA")), 1);

        // Popping ScreenB uncovers ScreenA, whose object is gone. It is built a second time, so
        // created goes from 1 to 2, and the 42 from the first push arrives again.
        stack->pop();
        QCOMPARE(stack->activeKind(), QStringLiteral("ScreenA"));
        QCOMPARE(g_counters.created.value(QStringLiteral("ScreenA")), 2);
        QCOMPARE(g_counters.lastData.value(QStringLiteral("ScreenA")).toInt(), 42);
        QCOMPARE(stack->kinds(),
                 (QStringList{QStringLiteral("ViewLogin"), QStringLiteral("ScreenA")}));
    }

    void unknownKindsPushNothingAndWarn()
    {
        // The app's own handler, not the test support's: a warning that names the kind
        // (ignoreMessage fails the test when it does not come).
        const ScreenStack::UnknownKindHandler strict = ScreenStack::setUnknownKindHandler(nullptr);
        // The expected message has to be registered before the push that logs it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("NoSuchScreen")));
        const bool pushed = app->mainvn()->push(QStringLiteral("NoSuchScreen"));
        // The handler is put back before the checks because a failing QVERIFY or QCOMPARE returns
        // from the function at once, which would leave later tests with the wrong handler.
        ScreenStack::setUnknownKindHandler(strict);
        QVERIFY(!pushed);
        QCOMPARE(app->mainvn()->depth(), 1);
        QCOMPARE(app->mainvn()->current()->kind(), QStringLiteral("ViewLogin"));
    }

    // Under test a push of an unknown kind fails the test that made it: this binary runs
    // once more on the function below, which does only that.
    void anUnknownKindFailsTheTestThatPushedIt()
    {
        // A failure provoked in this process would count against this run, so it happens in a
        // child whose result is then read as data.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VORLANO_PUSH_UNKNOWN"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // Naming a test function as argument makes Qt Test run that one alone. The variable set
        // above is what stops it from skipping itself.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("pushesAnUnknownKind")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput();
        // A Qt Test program exits with its number of failed tests, so 1 means a single failure.
        // The output check then ties that failure to the right function and kind.
        QCOMPARE(child.exitCode(), 1);
        QVERIFY2(output.contains("FAIL!  : tst_Shell::pushesAnUnknownKind()") &&
                     output.contains("NoSuchScreen"),
                 output.constData());
    }
    void pushesAnUnknownKind()
    {
        // In an ordinary run the variable is unset and this test is skipped. Only the child
        // process gets past this point.
        if (qEnvironmentVariableIsEmpty("VORLANO_PUSH_UNKNOWN"))
            QSKIP("run by anUnknownKindFailsTheTestThatPushedIt only");
        app->mainvn()->push(QStringLiteral("NoSuchScreen"));
    }

    void screensReachTheStackThatBuiltThem()
    {
        app->mainvn()->push(QStringLiteral("ScreenA"));
        QCOMPARE(app->mainvn()->current()->navigator(), app->mainvn());
        // A screen built directly, without a push, belongs to no stack, so its navigator is null.
        Screen loose(QStringLiteral("Loose"), QVariant());
        QCOMPARE(loose.navigator(), nullptr);
    }

    void theFirstScreenIsNeverPopped()
    {
        // With the login as the one screen left, pop() changes nothing and current() stays valid.
        app->mainvn()->pop();
        QCOMPARE(app->mainvn()->kinds(), QStringList{QStringLiteral("ViewLogin")});
        QVERIFY(app->mainvn()->current());
    }

    void busyOverlayIsOneFlag()
    {
        QSignalSpy changed(app, &vorlano_tarvel::alreadyWaitingChanged);
        // The flag is already false, so setting it again emits nothing.
        app->setPopupWaiting(false);
        QCOMPARE(changed.count(), 0);
        app->setPopupWaiting(true);
        // The flag does not count its callers: two calls with true are undone by one with false.
        // The signal fires on real changes, once going up and once going down, hence 2.
        app->setPopupWaiting(true);
        QVERIFY(app->alreadyWaiting());
        app->setPopupWaiting(false);
        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(changed.count(), 2);
    }

    void backKey_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("confirms");
        QTest::addRow("login asks to leave") << QStringLiteral("ViewLogin") << true;
        QTest::addRow("home asks to leave") << QStringLiteral("ViewHomeUser") << true;
        QTest::addRow("other screens pop once") << QStringLiteral("ScreenB") << false;
    }
    void backKey()
    {
        QFETCH(QString, kind);
        QFETCH(bool, confirms);
        // The login is already at the bottom, so its row pushes nothing. The other rows start at
        // depth 3 with ScreenA underneath, so home could be popped and still has to ask.
        if (kind != QLatin1String("ViewLogin")) {
            app->mainvn()->push(QStringLiteral("ScreenA"));
            app->mainvn()->push(kind);
        }
        const int depth = app->mainvn()->depth();
        QVERIFY(pressBack());
        // For ScreenB the depth goes from 3 to 2, with no question asked.
        if (!confirms) {
            QCOMPARE(app->mainvn()->depth(), depth - 1);
            QVERIFY(app->openAlerts().isEmpty());
            return;
        }
        QCOMPARE(app->mainvn()->depth(), depth);
        QCOMPARE(app->openAlerts().size(), 1);
        Alert *confirmation = app->openAlerts().first();
        QCOMPARE(confirmation->kind(), QStringLiteral("Confirmation"));
        QCOMPARE(confirmation->message(), QStringLiteral("deseja sair da aplicação?"));
        // Declining leaves both the application and the stack as they were.
        confirmation->close(false);
        QCOMPARE(exits, 0);
        QCOMPARE(app->mainvn()->depth(), depth);

        QVERIFY(pressBack());
        // Taking first() relies on the declined alert having left openAlerts(), so that this is
        // the new one. Accepting it is what triggers the exit.
        app->openAlerts().first()->close(true);
        QCOMPARE(exits, 1);
    }

    void backKeyGoesToTheHighestHandler()
    {
        app->mainvn()->push(QStringLiteral("ScreenA"));
        app->mainvn()->push(QStringLiteral("WebLike"));
        Alert *alert = app->showAlert(QStringLiteral("aviso"));
        // The spy has to be connected before the key press, since closing emits the signal during
        // it.
        QSignalSpy closed(alert, &Alert::closed);

        // An open alert (20) takes the key before the screen (17) and the shell (10).
        QVERIFY(pressBack());
        QCOMPARE(closed.count(), 1);
        // The back key closes an alert with false, the same answer as declining it.
        QCOMPARE(closed.first().at(0).toBool(), false);
        QCOMPARE(WebLikeScreen::backs, 0);
        QCOMPARE(app->mainvn()->depth(), 3);

        // With the alert gone, the screen's handler is next. It takes the key, so the shell does
        // not pop and the depth stays 3.
        QVERIFY(pressBack());
        QCOMPARE(WebLikeScreen::backs, 1);
        QCOMPARE(app->mainvn()->depth(), 3);

        // Once that screen is gone, its handler is too: the shell pops.
        app->mainvn()->pop();
        // The stack holds the login and ScreenA now. A leftover handler of the popped screen would
        // swallow this press and leave ScreenA in place.
        QVERIFY(pressBack());
        QCOMPARE(app->mainvn()->kinds(), QStringList{QStringLiteral("ViewLogin")});
    }

    void backKeyWithTheMenuOpenOnlyClosesIt()
    {
        app->mainvn()->push(QStringLiteral("ScreenA"));
        app->showVerticalMenu();
        QVERIFY(app->menuIsOpened());
        // The screen under an open menu takes no input. Closing the menu has to switch it on
        // again, or the screen would stay dead.
        QVERIFY(!app->mainvn()->current()->inputEnabled());
        QVERIFY(pressBack());
        QVERIFY(!app->menuIsOpened());
        QVERIFY(app->mainvn()->current()->inputEnabled());
        // One press does one thing: it closes the menu, and ScreenA stays on the stack.
        QCOMPARE(app->mainvn()->depth(), 2);
        QVERIFY(app->openAlerts().isEmpty());
    }

    void otherKeysPassOn()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        // The filter is called directly. Returning false tells Qt to deliver the event as usual,
        // so ordinary typing is not swallowed.
        QVERIFY(!BackKeyDispatcher::instance()->eventFilter(nullptr, &press));
    }

    void btnVoltarClosesTheMenuOrPops()
    {
        app->mainvn()->push(QStringLiteral("ScreenA"));
        app->showVerticalMenu();
        // The first click finds the menu open and closes it, leaving depth 2. The second finds it
        // closed and pops ScreenA.
        app->btnVoltar_clickHandler();
        QVERIFY(!app->menuIsOpened());
        QCOMPARE(app->mainvn()->depth(), 2);
        app->btnVoltar_clickHandler();
        QCOMPARE(app->mainvn()->depth(), 1);
    }

    void horizontalSwipesToggleTheMenu()
    {
        app->showVerticalMenu();
        // A sideways swipe in either direction closes an open menu, which is why both -120 and 120
        // are tried.
        app->grpMenu_swipeHandler(-120, 0);
        QVERIFY(!app->menuIsOpened());
        app->showVerticalMenu();
        app->grpMenu_swipeHandler(120, 0);
        QVERIFY(!app->menuIsOpened());
        // This movement has no horizontal part, so a closed menu stays closed.
        app->grpMenu_swipeHandler(0, 80);
        QVERIFY(!app->menuIsOpened());
    }

    void transitionsComeBackWhenTheMenuHasClosed()
    {
        app->showVerticalMenu();
        // Choosing an entry closes the menu and leaves screen transitions off until the closing
        // effect has ended. The test reports that end itself by calling the handler below.
        app->viewMenu()->rendererListVerticalMenu_clickHandler(QStringLiteral("inicio"));
        QVERIFY(!app->menuIsOpened());
        QVERIFY(!app->mainvn()->transitionsEnabled());
        app->closeMenu_effectEndHandler();
        QVERIFY(app->mainvn()->transitionsEnabled());
    }

    void severalAlertsCloseOnTheirOwn()
    {
        Alert *first = app->showAlert(QStringLiteral("um"));
        Alert *second = app->showAlert(QStringLiteral("dois"), QStringLiteral("Confirmation"));
        // The list keeps the order in which the alerts were opened. Closing the older one must
        // leave the newer one open and listed.
        QCOMPARE(app->openAlerts(), (QList<Alert *>{first, second}));
        first->close(false);
        QCOMPARE(app->openAlerts(), QList<Alert *>{second});
        QVERIFY(second->isOpened());
    }

    void doLoginFillsContextStoreAndPushesHome()
    {
        JoomlaUtils::_ehTarvel = 2;
        // The four values are, in order, the id, full name, user name and password hash, as the
        // checks below show.
        app->doLogin({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                      QStringLiteral("ana.souza"), QStringLiteral("tok3n")});
        QCOMPARE(JoomlaUtils::idUser(), QStringLiteral("17"));
        QCOMPARE(JoomlaUtils::fullNameJoomla(), QStringLiteral("Ana Souza"));
        QCOMPARE(JoomlaUtils::usernameJoomla(), QStringLiteral("ana.souza"));
        QCOMPARE(JoomlaUtils::passwordJoomla(), QStringLiteral("tok3n"));
        QVERIFY(JoomlaUtils::isUserLogged());
        // From here on the stored copy is checked, as opposed to the values in memory above. The
        // next start can only restore what was written there.
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_usernameJoomla")).toString(),
                 QStringLiteral("ana.souza"));
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_isLogged")), QVariant(true));
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_idUser")).toString(),
                 QStringLiteral("17"));
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        QVERIFY(app->btnVoltarVisible());
        QCOMPARE(app->viewMenu()->appMainMenu()->rowCount(), 9);
        // The hash is a secret: never in the plain store file.
        QFile file(session->storePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("tok3n"));
        // The hash has to be found in the keychain as well: its absence from the file alone would
        // also hold if it had been lost.
        QCOMPARE(session->keychain().entries.value(QStringLiteral("_passwordJoomla")),
                 QStringLiteral("tok3n"));
    }

    void aSignInWithoutIdLeavesItEmpty()
    {
        app->doLogin(
            {QString(), QStringLiteral("Novo Aluno"), QStringLiteral("novo"), QStringLiteral("h")});
        // Qt treats a null and an empty QString as equal, so either form passes here and in the
        // store check.
        QCOMPARE(JoomlaUtils::idUser(), QString());
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_idUser")).toString(), QString());
    }

    void doLogoutLeavesOnlyTheLoginAndASignedOutStore()
    {
        // A value other than 0 is set first, so that the check for 0 after signing out proves a
        // reset.
        JoomlaUtils::_ehTarvel = 2;
        app->doLogin({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                      QStringLiteral("ana.souza"), QStringLiteral("tok3n")});
        // One more screen on top of home makes sign-out clear more than a single level.
        app->mainvn()->push(QStringLiteral("ScreenA"));
        app->doLogout();
        QCOMPARE(app->mainvn()->kinds(), QStringList{QStringLiteral("ViewLogin")});
        QVERIFY(!app->btnVoltarVisible());
        QCOMPARE(JoomlaUtils::_ehTarvel, 0);
        QVERIFY(!JoomlaUtils::isUserLogged());
        QCOMPARE(JoomlaUtils::usernameJoomla(), QString());
        // Comparing as text accepts both an empty value and a missing one for these keys.
        for (const char *key : {"_usernameJoomla", "_passwordJoomla", "_fullname", "_idUser"})
            QCOMPARE(SessionCookieUtils::getCookieVal(QLatin1String(key)).toString(), QString());
        // The flag is compared as a bool, so sign-out is expected to store false explicitly.
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_isLogged")), QVariant(false));
        QCOMPARE(app->viewMenu()->appMainMenu()->rowCount(), 3);

        // The next start restores nothing.
        session->restart();
        // The instance is fetched again after the restart, because app was set before it.
        vorlano_tarvel::instance()->start();
        QCOMPARE(JoomlaUtils::usernameJoomla(), QString());
        QVERIFY(!JoomlaUtils::isUserLogged());
    }

    void sessionRestore_data()
    {
        QTest::addColumn<QString>("storedUser");
        QTest::addColumn<bool>("restores");
        // Three characters is the shortest name restored, and two are refused. The texts "null"
        // and "undefined" are long enough, at 4 and 9 characters, so they are refused for what
        // they say.
        QTest::addRow("three characters") << QStringLiteral("ana") << true;
        QTest::addRow("two characters") << QStringLiteral("an") << false;
        QTest::addRow("null text") << QStringLiteral("null") << false;
        QTest::addRow("undefined text") << QStringLiteral("undefined") << false;
        QTest::addRow("empty") << QString() << false;
    }
    void sessionRestore()
    {
        QFETCH(QString, storedUser);
        QFETCH(bool, restores);
        // The other stored values are the same and usable in each row, so the user name alone
        // decides the result.
        SessionCookieUtils::setCookieVal(QStringLiteral("_usernameJoomla"), storedUser);
        SessionCookieUtils::setCookieVal(QStringLiteral("_passwordJoomla"), QStringLiteral("h4sh"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), false);
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Ana"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_idUser"), QStringLiteral("17"));
        session->restart();
        vorlano_tarvel::instance()->doAutoLogin();
        // A refused name voids the whole record: the hash and full name stay empty too, although
        // both were stored.
        QCOMPARE(JoomlaUtils::usernameJoomla(), restores ? storedUser : QString());
        QCOMPARE(JoomlaUtils::passwordJoomla(), restores ? QStringLiteral("h4sh") : QString());
        QCOMPARE(JoomlaUtils::fullNameJoomla(), restores ? QStringLiteral("Ana") : QString());
        // The id comes back with the automatic sign-in, never from the store.
        QCOMPARE(JoomlaUtils::idUser(), QString());
        QVERIFY(!JoomlaUtils::isUserLogged());
    }

    // A stored session no sign-in writes (a user name of 900 KiB) starts signed out, quietly:
    // no automatic sign-in is sent, so no connection alert shows.
    void anAbsurdStoredSessionStartsQuietlySignedOut()
    {
        // That is 921,600 letters. The name clears the three-character minimum and is not one of
        // the refused texts, so its size is what sets it apart.
        SessionCookieUtils::setCookieVal(QStringLiteral("_usernameJoomla"),
                                         QString(900 * 1024, QLatin1Char('a')));
        SessionCookieUtils::setCookieVal(QStringLiteral("_passwordJoomla"), QStringLiteral("h4sh"));
        // The flag claims a signed-in user, so the record asks for an automatic sign-in as
        // strongly as it can.
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), true);
        session->restart();
        // Nobody listens there: a request sent would end in the connection alert.
        QVERIFY(JoomlaUtils::setJoomlaUrlBase(QStringLiteral("http://127.0.0.1:9/")));
        app = vorlano_tarvel::instance();
        app->start();
        QCOMPARE(app->mainvn()->kinds(), QStringList{QStringLiteral("ViewLogin")});
        // This is read straight after start(), so a request still waiting for its failure would
        // show here before any alert could appear.
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
        QVERIFY(!app->alreadyWaiting());
        QVERIFY(app->openAlerts().isEmpty());
        QVERIFY(!JoomlaUtils::isUserLogged());
        // The menu has the 3 entries of a signed-out user, the same as after doLogout(), and not
        // the 9 seen after signing in.
        QCOMPARE(app->viewMenu()->appMainMenu()->rowCount(), 3);
    }
};

// This main creates a QCoreApplication, so the tests run without a window system.
QTEST_GUILESS_MAIN(tst_Shell)
#include "tst_shell.moc"
