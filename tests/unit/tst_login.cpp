// The login screen and the side menu, against a scripted academy site.
#include "FakeAcademy.h"
#include "ShellCase.h"
#include "SiteAnswers.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "platform/CredentialStore.h"
#include "utils/JoomlaUtils.h"
#include "utils/Session.h"
#include "utils/SessionCookieUtils.h"
#include "views/ViewLogin.h"
#include "views/ViewVerticalMenu.h"
#include "vorlano_tarvel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Drives the real login screen and side menu through their setters and handlers, with the site's
// answers scripted by each case. A case usually sets the userLogin answer, stores a session if it
// needs one, starts the app, and then checks the screen stack, open alerts, JoomlaUtils context
// and store. The order matters: with a stored session the start itself sends the sign-in, so store
// and answer must be ready before it. Results that need an answer are awaited with the QTRY
// macros, while those that must hold at once are compared directly.
const QByteArray kPrefix =
    "/index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app"
    "&appaction=userLogin";

} // namespace

class tst_Login : public QObject, public ShellCase
{
    Q_OBJECT

    ViewLogin *login() const { return qobject_cast<ViewLogin *>(app->mainvn()->current()); }
    // The two kinds are where the login screen leads in these cases: home after a sign-in, and
    // password recovery.
    void startApp()
    {
        launchShell({QStringLiteral("ViewHomeUser"), QStringLiteral("ViewForgottenPassword")});
    }
    // Call this while the login screen is on top: login() casts the current screen and gives null
    // for another kind.
    void signInTyped(const QString &user, const QString &password)
    {
        login()->setUserName(user);
        login()->setPassword(password);
        login()->loginButton_clickHandler();
    }
    // Writes the values a past sign-in would have left, then restarts the session so that the next
    // start has to read them back. No user id is stored, so an id seen later came from the server.
    // Call it before startApp().
    void storeSession()
    {
        SessionCookieUtils::setCookieVal(QStringLiteral("_usernameJoomla"),
                                         QStringLiteral("ana.souza"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_passwordJoomla"),
                                         QStringLiteral("h4sh antigo"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_fullname"), QStringLiteral("Ana"));
        SessionCookieUtils::setCookieVal(QStringLiteral("_isLogged"), true);
        session.restart();
    }

    // What a start without the hash must look like: signed out in context, store and menu,
    // nothing sent.
    void checkStartedSignedOut()
    {
        // A failing check in here returns from this helper alone, not from the calling case, so
        // the callers run it as their last step.
        QCOMPARE(login()->viewState(), QStringLiteral("inicial"));
        QCOMPARE(JoomlaUtils::_ehTarvel, 0);
        QVERIFY(!JoomlaUtils::isUserLogged());
        QCOMPARE(JoomlaUtils::usernameJoomla(), QString());
        QVERIFY(!Session::storeSaysSignedIn());
        QCOMPARE(app->viewMenu()->appMainMenu()->entries().size(), 3); // ENTRAR, CADASTRE-SE, ...
        // Both counts are needed: a request just sent may not have reached the server yet, and one
        // already answered is no longer in flight.
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
        QCOMPARE(server->requestCount(), 0);
        QVERIFY(openAlertTexts().isEmpty());
    }

private slots:
    void init() { freshSite(); }
    void cleanup() { endCase(); }

    void emptyFieldsSendNothing_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("text");
        QTest::addRow("both") << ""
                              << ""
                              << "campos login e senha vazios";
        // Blanks and tabs count as empty, so this row must give the same text as two truly empty
        // fields.
        QTest::addRow("only spaces") << "   "
                                     << " \t"
                                     << "campos login e senha vazios";
        QTest::addRow("user") << " "
                              << "segredo"
                              << "campo login vazio";
        QTest::addRow("password") << "ana"
                                  << "  "
                                  << "campo senha vazio";
    }
    void emptyFieldsSendNothing()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, text);
        startApp();
        signInTyped(user, password);
        // Compared without waiting, because the fields are checked inside the click handler before
        // anything goes out. For the same reason _ehTarvel must still be 0 below; it becomes 2
        // when a sign-in is sent.
        QCOMPARE(openAlertTexts(), QStringList{text});
        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(JoomlaUtils::_ehTarvel, 0);
        // Sending is immediate: nothing in flight means nothing was sent.
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
        QCOMPARE(server->requestCount(), 0);
    }

    void typedSignInSendsTrimmedValuesAndUsesTheServersNames()
    {
        server->setAnswer(QStringLiteral("userLogin"), welcomeAnswer());
        startApp();
        QCOMPARE(login()->viewState(), QStringLiteral("inicial"));
        signInTyped(QStringLiteral("  Ana.Souza "), QStringLiteral(" s&nha ç "));
        QVERIFY(app->alreadyWaiting());
        QCOMPARE(JoomlaUtils::_ehTarvel, 2);
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        QCOMPARE(server->lastTarget(), kPrefix + "&userName=Ana.Souza&password=s%26nha%20%C3%A7");
        QVERIFY(!app->alreadyWaiting());
        QVERIFY(openAlertTexts().isEmpty());
        // The session holds what the server said, not what was typed.
        QCOMPARE(JoomlaUtils::usernameJoomla(), QStringLiteral("ana.souza"));
        QCOMPARE(JoomlaUtils::fullNameJoomla(), QStringLiteral("Ana Souza"));
        QCOMPARE(JoomlaUtils::idUser(), QStringLiteral("17"));
        QCOMPARE(JoomlaUtils::passwordJoomla(), QStringLiteral("t0k3n"));
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QStringLiteral("t0k3n"));
        QCOMPARE(app->viewMenu()->appMainMenu()->entries().size(), 9);
    }

    void failures_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QString>("text");
        const QString lost = QStringLiteral(
            "ocorreu uma falha na conexão.\npor favor, verifique seu acesso à internet.");
        QTest::addRow("refused") << FakeAcademy::Reply{FakeAcademy::answer(
                                        "0", "Usuário ou senha INVÁLIDOS")}
                                 << "usuário ou senha inválidos";
        QTest::addRow("unreadable") << FakeAcademy::Reply{FakeAcademy::answer(
                                           "1", "ok", FakeAcademy::field("username", "a"))}
                                    << "não foi possível realizar o login - erro código 1.";
        QTest::addRow("no message")
            << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("success", "1"))}
            << "não foi possível realizar o login - erro código 1.";
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()}
                               << "não foi possível realizar o login - erro código 2.";
        QTest::addRow("status 500") << FakeAcademy::Reply{welcomeAnswer(), 500} << lost;
        QTest::addRow("dropped") << FakeAcademy::dropped() << lost;
    }
    void failures()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QString, text);
        server->setReply(QStringLiteral("userLogin"), reply);
        startApp();
        app->mainvn()->current()->keyboardAboutToShow();
        QCOMPARE(login()->viewState(), QStringLiteral("focus"));
        signInTyped(QStringLiteral("ana"), QStringLiteral("errada"));
        QTRY_COMPARE(openAlertTexts(), QStringList{text});
        QCOMPARE(login()->viewState(), QStringLiteral("inicial"));
        QCOMPARE(JoomlaUtils::_ehTarvel, 2);
        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(app->mainvn()->kinds(), QStringList{QStringLiteral("ViewLogin")});
        QVERIFY(!JoomlaUtils::isUserLogged());
    }

    void storedSessionSignsInByItself()
    {
        storeSession();
        FakeAcademy::Reply slow{welcomeAnswer()};
        slow.delayMs = 200;
        server->setReply(QStringLiteral("userLogin"), slow);
        startApp();
        QCOMPARE(JoomlaUtils::_ehTarvel, 2);
        QCOMPARE(login()->viewState(), QStringLiteral("normal"));
        // No overlay for the automatic sign-in.
        QVERIFY(!app->alreadyWaiting());
        QVERIFY(server->waitForRequests(1));
        QCOMPARE(server->lastTarget(),
                 kPrefix + "&isAutoLogin=1&userName=ana.souza&password=h4sh%20antigo");
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        QCOMPARE(JoomlaUtils::idUser(), QStringLiteral("17"));
        QCOMPARE(JoomlaUtils::passwordJoomla(), QStringLiteral("t0k3n"));
    }

    void aStoredSessionWithoutItsHashStartsSignedOut()
    {
        storeSession();
        session.keychain().entries.clear(); // a device whose keychain lost the hash
        // storeSession() has already restarted the session with the hash in place, so a second
        // restart is needed for the loss to be seen.
        session.restart();
        startApp();
        checkStartedSignedOut();
    }

    // No session bus in this test: the real keychain answers "no backend", as on a desktop
    // without a secret service. The hash then lives for one run; the next start is signed out.
    void withoutASecretServiceTheNextStartIsSignedOut()
    {
        KeychainCredentialStore keychain(QStringLiteral("vorlano_tarvel_test_no_bus"));
        session.setProtectedStore(&keychain);
        session.restart();
        server->setAnswer(QStringLiteral("userLogin"), welcomeAnswer());
        startApp();
        signInTyped(QStringLiteral("ana"), QStringLiteral("x"));
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        QCOMPARE(JoomlaUtils::passwordJoomla(), QStringLiteral("t0k3n"));
        server->clearReceived();

        session.restart();
        startApp();
        session.setProtectedStore(nullptr);
        checkStartedSignedOut();
    }

    // The learner reaches for the menu while the automatic sign-in waits for its answer: the
    // menu stays shut, and the answer still leads to the home screen.
    void theMenuStaysShutWhileTheAutomaticSignInRuns()
    {
        storeSession();
        FakeAcademy::Reply slow{welcomeAnswer()};
        slow.delayMs = 1500;
        server->setReply(QStringLiteral("userLogin"), slow);
        startApp();
        StandInScreen::replace(QStringLiteral("ViewCursos"));
        QVERIFY(!login()->menuAvailable());
        app->showVerticalMenu();
        QVERIFY(!app->menuIsOpened());
        QVERIFY(login()->inputEnabled());
        if (app->menuIsOpened()) // what the learner would tap next
            app->viewMenu()->rendererListVerticalMenu_clickHandler(QStringLiteral("cursos"));
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        QCOMPARE(app->mainvn()->kinds(),
                 (QStringList{QStringLiteral("ViewLogin"), QStringLiteral("ViewHomeUser")}));
        QVERIFY(app->btnVoltarVisible());
        QCOMPARE(JoomlaUtils::idUser(), QStringLiteral("17"));
        app->showVerticalMenu();
        QVERIFY(app->menuIsOpened());
    }

    void aFailedAutomaticSignInGivesTheMenuBack_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addRow("refused") << FakeAcademy::Reply{FakeAcademy::answer("0", "expirada")};
        // Success without any of the user's fields, which counts as a failure just like a refusal.
        QTest::addRow("unreadable") << FakeAcademy::Reply{FakeAcademy::answer("1", "ok")};
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()};
        QTest::addRow("dropped") << FakeAcademy::dropped();
    }
    void aFailedAutomaticSignInGivesTheMenuBack()
    {
        QFETCH(FakeAcademy::Reply, reply);
        storeSession();
        server->setReply(QStringLiteral("userLogin"), reply);
        startApp();
        // Checked straight after the start: the menu must be locked before the first answer can
        // come in. The view state then tells when the failure has been handled, and the menu has
        // to be free at that point.
        QVERIFY(!login()->menuAvailable());
        QTRY_COMPARE(login()->viewState(), QStringLiteral("inicial"));
        QVERIFY(login()->menuAvailable());
        app->showVerticalMenu();
        QVERIFY(app->menuIsOpened());
    }

    void refusedAutomaticSignInKeepsTheRestoredValues()
    {
        storeSession();
        server->setAnswer(QStringLiteral("userLogin"),
                          FakeAcademy::answer("0", "Sessão expirada, entre novamente"));
        startApp();
        QTRY_COMPARE(openAlertTexts(),
                     QStringList{QStringLiteral("sessão expirada, entre novamente")});
        QCOMPARE(login()->viewState(), QStringLiteral("inicial"));
        // A refusal does not wipe what the start restored: name, old hash and full name stay, and
        // so does the signed-in flag, although the login screen remains the only one on the stack.
        QCOMPARE(JoomlaUtils::usernameJoomla(), QStringLiteral("ana.souza"));
        QCOMPARE(JoomlaUtils::passwordJoomla(), QStringLiteral("h4sh antigo"));
        QCOMPARE(JoomlaUtils::fullNameJoomla(), QStringLiteral("Ana"));
        QVERIFY(JoomlaUtils::isUserLogged());
        QCOMPARE(app->mainvn()->kinds(), QStringList{QStringLiteral("ViewLogin")});
    }

    void forgottenPasswordOpensTheRecoveryScreen()
    {
        startApp();
        login()->forgottenPwd_clickHandler();
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewForgottenPassword"));
    }

    void menuLists_data()
    {
        QTest::addColumn<int>("ehTarvel");
        QTest::addColumn<bool>("logged");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("keys");
        // Labels and keys are matched by position, so both lists must change together. The third
        // label, MEU PERFIL, belongs to the third key, meuPerfil.
        const QStringList signedIn = {"INÍCIO",     "TODOS CURSOS", "MEU PERFIL",
                                      "MENSAGENS",  "MEUS CURSOS",  "TRILHAS",
                                      "CONQUISTAS", "QR CODE",      "SAIR"};
        const QStringList signedInKeys = {"inicio",     "cursos",     "meuPerfil",
                                          "mensagens",  "meusCursos", "trilhas",
                                          "conquistas", "QR",         "logout"};
        // The mode is looked at before the flag. With 2 the nine entries appear whatever the flag
        // says; with 0 the flag decides between the visitor's three and the eight shown after a
        // registration, which have SUPORTE but neither TRILHAS nor QR CODE.
        QTest::addRow("signed in from the login screen") << 2 << true << signedIn << signedInKeys;
        QTest::addRow("edition mode 2 wins over the flag")
            << 2 << false << signedIn << signedInKeys;
        QTest::addRow("visitor") << 0 << false << QStringList{"ENTRAR", "CADASTRE-SE", "CURSOS"}
                                 << QStringList{"entrar", "cadastrese", "cursos"};
        QTest::addRow("signed in after a registration")
            << 0 << true << QStringList{"INÍCIO",      "CURSOS",     "MEU PERFIL", "MENSAGENS",
                                        "MEUS CURSOS", "CONQUISTAS", "SUPORTE",    "SAIR"}
            << QStringList{"inicio",     "cursos",     "meuPerfil", "mensagens",
                           "meusCursos", "conquistas", "suporte",   "logout"};
    }
    void menuLists()
    {
        QFETCH(int, ehTarvel);
        QFETCH(bool, logged);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, keys);
        startApp();
        // The start has already built the visitor's list, so the values are changed afterwards and
        // the handler is called again to rebuild it.
        JoomlaUtils::_ehTarvel = ehTarvel;
        JoomlaUtils::setIsUserLogged(logged);
        app->viewMenu()->view1_creationCompleteHandler();
        QStringList gotLabels, gotKeys;
        for (const MenuEntry &e : app->viewMenu()->appMainMenu()->entries()) {
            gotLabels << e.label;
            gotKeys << e.viewKey;
            QCOMPARE(e.id, e.viewKey);
            QVERIFY(e.icon.startsWith(QLatin1String("images/menu/")));
        }
        QCOMPARE(gotLabels, labels);
        QCOMPARE(gotKeys, keys);
    }

    void menuTaps_data()
    {
        QTest::addColumn<QString>("viewKey");
        QTest::addColumn<QString>("kind");
        QTest::addRow("courses") << "cursos"
                                 << "ViewCursos";
        QTest::addRow("profile") << "meuPerfil"
                                 << "ViewCadastre";
        // Shares its target screen with the profile row: both keys open ViewCadastre.
        QTest::addRow("registration") << "cadastrese"
                                      << "ViewCadastre";
        QTest::addRow("tracks") << "trilhas"
                                << "ViewTrilhas";
        QTest::addRow("qr") << "QR"
                            << "viewQrCode";
        QTest::addRow("support") << "suporte"
                                 << "ViewSuporte";
        // A key that no entry uses leads to the home screen instead of being ignored.
        QTest::addRow("unknown key") << "nada"
                                     << "ViewHomeUser";
    }
    void menuTaps()
    {
        QFETCH(QString, viewKey);
        QFETCH(QString, kind);
        startApp();
        StandInScreen::replace(kind);
        app->showVerticalMenu();
        // The key goes straight to the handler. Nobody is signed in here, so keys such as trilhas
        // are not in the visible list, yet they must still open their screen.
        app->viewMenu()->rendererListVerticalMenu_clickHandler(viewKey);
        QVERIFY(!app->menuIsOpened());
        QVERIFY(!app->mainvn()->transitionsEnabled());
        QCOMPARE(app->mainvn()->kinds(), (QStringList{QStringLiteral("ViewLogin"), kind}));
    }

    // The last tapped entry stays selected while the menu closes and opens; a new list (a
    // sign-in or sign-out) starts with none.
    void theLastTappedEntryStaysSelected()
    {
        server->setAnswer(QStringLiteral("userLogin"), welcomeAnswer());
        startApp();
        StandInScreen::replace(QStringLiteral("ViewCursos"));
        ViewVerticalMenu *menu = app->viewMenu();
        QCOMPARE(menu->selectedIndex(), -1);
        app->showVerticalMenu();
        menu->rendererListVerticalMenu_clickHandler(QStringLiteral("cursos"));
        QCOMPARE(menu->selectedIndex(), 2); // ENTRAR, CADASTRE-SE, CURSOS
        app->closeMenu_effectEndHandler();
        app->showVerticalMenu();
        QCOMPARE(menu->selectedIndex(), 2);
        menu->rendererListVerticalMenu_clickHandler(QStringLiteral("entrar"));
        QCOMPARE(menu->selectedIndex(), 0);

        signInTyped(QStringLiteral("ana"), QStringLiteral("x"));
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        QCOMPARE(menu->selectedIndex(), -1);
        app->showVerticalMenu();
        menu->rendererListVerticalMenu_clickHandler(QStringLiteral("logout"));
        QCOMPARE(menu->selectedIndex(), -1);
    }

    void inicioOnTheHomeScreenPushesNothing()
    {
        server->setAnswer(QStringLiteral("userLogin"), welcomeAnswer());
        startApp();
        signInTyped(QStringLiteral("ana"), QStringLiteral("x"));
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        QPointer<Screen> home = app->mainvn()->current();
        app->showVerticalMenu();
        app->viewMenu()->rendererListVerticalMenu_clickHandler(QStringLiteral("inicio"));
        QVERIFY(!app->menuIsOpened());
        QCOMPARE(app->mainvn()->depth(), 2);
        QCOMPARE(app->mainvn()->current(), home.data());
    }

    void sairSignsOutAndTheNextStartStaysSignedOut()
    {
        server->setAnswer(QStringLiteral("userLogin"), welcomeAnswer());
        startApp();
        signInTyped(QStringLiteral("ana"), QStringLiteral("x"));
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        app->showVerticalMenu();
        app->viewMenu()->rendererListVerticalMenu_clickHandler(QStringLiteral("logout"));
        QCOMPARE(app->mainvn()->kinds(), QStringList{QStringLiteral("ViewLogin")});
        QVERIFY(!app->menuIsOpened());
        QCOMPARE(login()->viewState(), QStringLiteral("inicial"));
        QCOMPARE(app->viewMenu()->appMainMenu()->entries().size(), 3);
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_isLogged")), QVariant(false));
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_passwordJoomla")).toString(),
                 QString());
        const int sent = server->requestCount();

        session.restart();
        startApp();
        QCOMPARE(login()->viewState(), QStringLiteral("inicial"));
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
        QCOMPARE(server->requestCount(), sent);
    }
};

// No GUI application is needed, because the cases call the screens' handlers and read their
// properties without drawing a view.
QTEST_GUILESS_MAIN(tst_Login)
#include "tst_login.moc"
