// A screen's life in the stack (told when it becomes active and when it leaves) and the
// shell's sign-in state from the start to the home screen.
#include "FakeAcademy.h"
#include "ShellCase.h"
#include "SiteAnswers.h"
#include "TestSession.h"

#include "navigation/Screen.h"
#include "navigation/ScreenStack.h"
#include "utils/SessionCookieUtils.h"
#include "views/ViewLogin.h"
#include "vorlano_tarvel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// What the stack told, in order: "built X" (creation steps), "left X", "activated X",
// "changed" (the stack's own signal).
QStringList g_log;

// Logs its own building from creationComplete() and its two signals from the constructor, so g_log
// holds one sequence across all screens of a stack. Its data, when not empty, is the kind of the
// screen to push next.
class LoggedScreen : public Screen
{
public:
    LoggedScreen(const QString &kind, const QVariant &data) : Screen(kind, data)
    {
        connect(this, &Screen::activated, this, [this] { g_log << "activated " + this->kind(); });
        connect(this, &Screen::left, this, [this] { g_log << "left " + this->kind(); });
    }
    void creationComplete() override
    {
        // Logged before the push below, which builds the next screen before it returns: "built
        // LifeB" has to come ahead of "built LifeC".
        g_log << "built " + kind();
        // A screen that moves on in its creation steps, as a start that finds its answer ready.
        if (!data().toString().isEmpty())
            navigator()->push(data().toString());
    }
};

// The factory runs long after this function has returned, so it holds its own copy of kind.
void registerLogged(const QString &kind)
{
    ScreenStack::registerKind(
        kind, QUrl(), [kind](const QVariant &data) { return new LoggedScreen(kind, data); });
}

using SignIn = AppShell::SignIn;

} // namespace

// Lets the enum pass through QVariant, as the expected column of signingInStates_data() needs.
Q_DECLARE_METATYPE(AppShell::SignIn)

class tst_ScreenLife : public QObject, public ShellCase
{
    Q_OBJECT

    QList<SignIn> states;

    void startApp()
    {
        // The shell launchShell starts, watched from before its start.
        vorlano_tarvel *shell = vorlano_tarvel::instance();
        // Starts the list afresh with the state before launch, so the expected lists begin with
        // SignedOut.
        states = {shell->signIn()};
        // Connected before launchShell(), which already begins the sign-in of a stored session;
        // connecting later would miss SigningIn.
        connect(shell, &vorlano_tarvel::signInChanged, this,
                [this, shell] { states << shell->signIn(); });
        launchShell({QStringLiteral("ViewHomeUser")});
    }
    // Meaningful while ViewLogin is the current screen, which is how the cases without a stored
    // session begin.
    ViewLogin *login() const { return current<ViewLogin>(); }

private slots:
    void init()
    {
        freshSite();
        for (const char *kind : {"LifeA", "LifeB", "LifeC"})
            registerLogged(QString::fromLatin1(kind));
    }
    void cleanup()
    {
        endCase();
        // Cleared after endCase(), so that whatever the teardown logs does not reach the next
        // case.
        g_log.clear();
    }

    // "before" lists the kinds pushed to set the scene, "step" is a small command read by
    // toldInOrder(), and "told" is the exact log that the step alone must cause.
    void toldInOrder_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("told");
        QTest::addRow("first push") << QStringList{} << "push LifeA"
                                    << QStringList{"built LifeA", "activated LifeA", "changed"};
        // The new screen is built while the old one is still active. Then the old one leaves, the
        // new one becomes active, and the stack's own signal comes last.
        QTest::addRow("push") << QStringList{"LifeA"} << "push LifeB"
                              << QStringList{"built LifeB", "left LifeA", "activated LifeB",
                                             "changed"};
        // LifeA is built a second time: going back makes a new screen instead of reviving the
        // earlier one.
        QTest::addRow("pop") << QStringList{"LifeA", "LifeB"} << "pop"
                             << QStringList{"built LifeA", "left LifeB", "activated LifeA",
                                            "changed"};
        // The first screen cannot be popped, and nothing is announced for the attempt.
        QTest::addRow("pop of the first") << QStringList{"LifeA"} << "pop" << QStringList{};
        // LifeB, in the middle, is not mentioned: the screens jumped over are not built on the
        // way.
        QTest::addRow("popToFirst")
            << QStringList{"LifeA", "LifeB", "LifeC"} << "popToFirst"
            << QStringList{"built LifeA", "left LifeC", "activated LifeA", "changed"};
        QTest::addRow("popToFirst on the first")
            << QStringList{"LifeA"} << "popToFirst" << QStringList{};
        // Replaced in its own creation steps: it leaves without ever having been active.
        QTest::addRow("replace") << QStringList{"LifeA"} << "push LifeB>LifeC"
                                 << QStringList{"built LifeB", "built LifeC",     "left LifeA",
                                                "left LifeB",  "activated LifeC", "changed"};
    }
    void toldInOrder()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, step);
        QFETCH(QStringList, told);
        ScreenStack stack;
        connect(&stack, &ScreenStack::currentChanged, this, [] { g_log << "changed"; });
        for (const QString &kind : before)
            QVERIFY(stack.push(kind));
        // Drops what the preparation logged; the comparison covers the step alone.
        g_log.clear();
        if (step == QLatin1String("pop")) {
            stack.pop();
        } else if (step == QLatin1String("popToFirst")) {
            stack.popToFirst();
        } else {
            // mid(5) cuts off "push ". "push LifeB>LifeC" becomes push("LifeB", "LifeC"), so LifeB
            // moves on to LifeC while being built. For "push LifeA" value(1) is an empty string
            // and no second push follows.
            const QStringList kinds = step.mid(5).split(QLatin1Char('>'));
            QVERIFY(stack.push(kinds.first(), kinds.value(1)));
        }
        QCOMPARE(g_log, told);
    }

    // Two ways in, a stored session and typed credentials, each accepted and refused. Both ways
    // must pass through the same states, and a refusal ends on the login screen.
    void signingInStates_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<SignIn>>("expected");
        QTest::addColumn<QString>("settlesOn");
        QTest::addRow("stored session")
            << true << welcomeAnswer()
            << QList<SignIn>{SignIn::SignedOut, SignIn::SigningIn, SignIn::SignedIn}
            << "ViewHomeUser";
        QTest::addRow("stored session refused")
            << true << FakeAcademy::answer("0", "expirada")
            << QList<SignIn>{SignIn::SignedOut, SignIn::SigningIn, SignIn::SignedOut}
            << "ViewLogin";
        QTest::addRow("typed") << false << welcomeAnswer()
                               << QList<SignIn>{SignIn::SignedOut, SignIn::SigningIn,
                                                SignIn::SignedIn}
                               << "ViewHomeUser";
        QTest::addRow("typed refused")
            << false << FakeAcademy::answer("0", "senha incorreta")
            << QList<SignIn>{SignIn::SignedOut, SignIn::SigningIn, SignIn::SignedOut}
            << "ViewLogin";
    }
    void signingInStates()
    {
        QFETCH(bool, stored);
        QFETCH(QByteArray, answer);
        QFETCH(QList<SignIn>, expected);
        QFETCH(QString, settlesOn);
        // Set before the start, because a stored session asks for userLogin during the launch.
        server->setAnswer(QStringLiteral("userLogin"), answer);
        if (stored) {
            SessionCookieUtils::setCookieVal(QStringLiteral("_usernameJoomla"),
                                             QStringLiteral("ana.souza"));
            SessionCookieUtils::setCookieVal(QStringLiteral("_passwordJoomla"),
                                             QStringLiteral("h4sh antigo"));
            SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), true);
            // Reopens the store, so the launch finds these entries as a new run of the app would.
            session.restart();
        }
        startApp();
        // The start ran the login's creation steps: a stored session is being signed in.
        QCOMPARE(app->signIn(), stored ? SignIn::SigningIn : SignIn::SignedOut);
        if (!stored) {
            login()->setUserName(QStringLiteral("ana.souza"));
            login()->setPassword(QStringLiteral("segredo"));
            login()->loginButton_clickHandler();
            // Checked before the event loop runs again: the handler itself sets the state, not the
            // server's answer.
            QCOMPARE(app->signIn(), SignIn::SigningIn);
        }
        // Compares the whole history, so a missing, repeated or additional change fails even when
        // the last state is right.
        QTRY_COMPARE(states, expected);
        QCOMPARE(app->mainvn()->activeKind(), settlesOn);
        if (settlesOn == QLatin1String("ViewHomeUser")) {
            // The two accepted rows also check that signing out takes effect within the call.
            app->doLogout();
            QCOMPARE(app->signIn(), SignIn::SignedOut);
        }
    }

    // The login screen goes while its sign-in waits: nothing is left signing in.
    void aSignInLeftWithItsScreenEnds()
    {
        FakeAcademy::Reply slow{welcomeAnswer()};
        // Long enough that the answer cannot arrive before the checks below.
        slow.delayMs = 5000;
        server->setReply(QStringLiteral("userLogin"), slow);
        startApp();
        login()->setUserName(QStringLiteral("ana.souza"));
        login()->setPassword(QStringLiteral("segredo"));
        login()->loginButton_clickHandler();
        QCOMPARE(app->signIn(), SignIn::SigningIn);
        // Pushing another screen makes the login screen leave. The state falls back at once,
        // without waiting for the answer still due.
        QVERIFY(app->mainvn()->push(QStringLiteral("LifeA")));
        QCOMPARE(app->signIn(), SignIn::SignedOut);
    }
};

// The shell shows real screens, so this test needs the full application and not the core one.
QTEST_MAIN(tst_ScreenLife)
#include "tst_screen_life.moc"
