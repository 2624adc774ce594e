// The registration and profile screen against a scripted academy site: the mode chosen at each
// activation, the checks before a save, the exact requests of both modes, and the sign-in that
// a registration makes.
#include "tst_cadastre_fixture.h"

// Cases drive the screen through its handlers and fields and then look at three places: the
// screen's own state, the requests the site received, and the shell's stack and alerts. Answers
// arrive through the event loop, so what a handler does at once is compared directly and what
// follows an answer is waited for.
class tst_Cadastre : public QObject, CadastreFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs this pair around each data row too, not just around each function, so every row
    // starts from its own setUp().
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void visitorGetsTheNewRegistration()
    {
        openAsVisitor();
        // The stack is listed from the bottom up: the registration screen lies over the login
        // screen.
        QCOMPARE(app->mainvn()->kinds(),
                 (QStringList{QStringLiteral("ViewLogin"), QStringLiteral("ViewCadastre")}));
        QCOMPARE(screen()->viewState(), QStringLiteral("novoCadastro"));
        QCOMPARE(screen()->viewTitle(), QStringLiteral("novo cadastro"));
        QCOMPARE(screen()->btnCadastrarLabel(), QStringLiteral("CADASTRE-SE"));
        QVERIFY(screen()->btnCadastrarEnabled());
        QVERIFY(!screen()->btnMenuVisible());
        QVERIFY(!screen()->btnMenuEnabled());
        // Nothing to load for a visitor.
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
        // The site counts what has reached it, so this check needs the one on requests in flight
        // before it: together they show that nothing was sent and nothing is on its way.
        QCOMPARE(server->requestCount(), 0);
        QVERIFY(!app->alreadyWaiting());
    }

    void signedInUserGetsTheProfileLoaded()
    {
        // The load is requested as the screen opens, so its answer has to be scripted before that.
        server->setAnswer(QStringLiteral("userEditarCadastro"), profileAnswer());
        openSignedIn();
        QCOMPARE(screen()->viewState(), QStringLiteral("normal"));
        QCOMPARE(screen()->viewTitle(), QStringLiteral("MEU PERFIL"));
        QCOMPARE(screen()->btnCadastrarLabel(), QStringLiteral("salvar"));
        QVERIFY(screen()->btnMenuVisible());
        QVERIFY(screen()->btnMenuEnabled());
        // Opening the screen raises the overlay, and it has to be seen before the waits below let
        // the answer in and take it down.
        QVERIFY(app->alreadyWaiting());
        QVERIFY(server->waitForRequests(1));
        // The credentials and nothing else.
        QCOMPARE(server->lastTarget(),
                 kPrefix + "userEditarCadastro&username=ana.souza&password=h4sh");
        QTRY_VERIFY(!app->alreadyWaiting());
        // kProfileControls and kProfile run in parallel: control i shows the value of pair i. A
        // field added to one needs its partner at the same index in the other.
        for (qsizetype i = 0; i < kProfile.size(); ++i)
            QCOMPARE(screen()->field(kProfileControls[i])->text(), kProfile[i].second);
        // The password is not filled from the profile; left empty, it is also sent empty by a
        // save.
        QCOMPARE(text("userSenha"), QString());
        QVERIFY(openAlertTexts().isEmpty());
    }

    // The label names what the next tap will do, not the present state: it offers to show the
    // characters while they are masked and to hide them while they are visible. Two taps lead back
    // to the start.
    void passwordCharactersFlip()
    {
        openAsVisitor();
        QVERIFY(screen()->passwordMasked());
        QCOMPARE(screen()->exibirCaracterLabel(), QStringLiteral("Mostrar caracteres"));
        screen()->exibirCaracter_clickHandler();
        QVERIFY(!screen()->passwordMasked());
        QCOMPARE(screen()->exibirCaracterLabel(), QStringLiteral("Esconder caracteres"));
        screen()->exibirCaracter_clickHandler();
        QVERIFY(screen()->passwordMasked());
        QCOMPARE(screen()->exibirCaracterLabel(), QStringLiteral("Mostrar caracteres"));
    }

    void checksBeforeSaving_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("text");
        // The shared end of the empty-field alert. A row puts the names of the empty fields before
        // it, in form order, so a blank name alone gives "campo(s) nome vazio(s)." and then the
        // request to fill it in.
        const QString tail = QStringLiteral(" vazio(s).\npreencha-o(s) para concluir o cadastro.");
        QTest::addRow("visitor, all empty") << false << ""
                                            << ""
                                            << ""
                                            << "campo(s) nome, e-mail, senha" + tail;
        // Spaces and tabs count as empty, so this row expects the same text as the one before.
        QTest::addRow("visitor, spaces only") << false << "  "
                                              << "\t"
                                              << " "
                                              << "campo(s) nome, e-mail, senha" + tail;
        QTest::addRow("visitor, name") << false << " "
                                       << "bia@x.com"
                                       << "segredo1"
                                       << "campo(s) nome" + tail;
        QTest::addRow("visitor, e-mail and password") << false << "bia"
                                                      << ""
                                                      << ""
                                                      << "campo(s) e-mail, senha" + tail;
        // A domain without a dot is refused.
        QTest::addRow("visitor, bad e-mail") << false << "bia"
                                             << "bia@x"
                                             << "segredo1"
                                             << "e-mail inválido.";
        // The dash is what fails here, not the spaces around the address: the registration case
        // below sends an address with outer spaces and it is accepted once trimmed.
        QTest::addRow("visitor, dash in e-mail") << false << "bia"
                                                 << " bia-lima@x.com "
                                                 << "segredo1"
                                                 << "e-mail inválido.";
        // Empty fields are named before the e-mail is looked at.
        QTest::addRow("visitor, bad e-mail and no password") << false << "bia"
                                                             << "bia@"
                                                             << ""
                                                             << "campo(s) senha" + tail;
        // A signed-in user may leave the password blank, so it is not among the named fields
        // although it is empty too.
        QTest::addRow("signed in, name and e-mail") << true << ""
                                                    << " "
                                                    << ""
                                                    << "campo(s) nome, e-mail" + tail;
        QTest::addRow("signed in, bad e-mail") << true << "ana"
                                               << "ana@@x.com"
                                               << ""
                                               << "e-mail inválido.";
    }
    void checksBeforeSaving()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, password);
        // This local hides the fixture's text(), so the field reads at the end of the function
        // have to go through `this`.
        QFETCH(QString, text);
        server->setAnswer(QStringLiteral("userEditarCadastro"), profileAnswer());
        if (signedIn)
            openProfileLoaded();
        else
            openAsVisitor();
        // Taken after the screen has opened, so a profile load made on the way in does not count
        // as a save.
        const int before = server->requestCount();
        type("userFullName", name);
        type("userEmail", email);
        type("userSenha", password);
        screen()->btnCadastrar_clickHandler();
        // No wait is needed, as the checks run inside the handler. The list also proves that there
        // is a single alert, even where several fields are wrong.
        QCOMPARE(openAlertTexts(), QStringList{text});
        QCOMPARE(screen()->joinMessage(), QString());
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
        QCOMPARE(server->requestCount(), before);
        // A refused save leaves the flag alone; a signed-in save that passes the checks turns it
        // to 1.
        QCOMPARE(screen()->isEdit(), 0);
        // What was typed stays.
        QCOMPARE(this->text("userFullName"), name);
        QCOMPARE(this->text("userEmail"), email);
        QCOMPARE(this->text("userSenha"), password);
    }

    void registrationSendsTheWholeFormAndSignsIn()
    {
        server->setAnswer(QStringLiteral("userCadastro"), registered());
        openAsVisitor();
        type("userFullName", QStringLiteral("  bia.lima "));
        type("userEmail", QStringLiteral(" Bia.Lima@Vorlano.com.br "));
        // The outer spaces are trimmed and the inner one is kept, which leaves "s&nha ç1". In the
        // request the ampersand becomes %26, so it cannot end the parameter, the space becomes %20
        // and the ç its two UTF-8 bytes, %C3%A7.
        type("userSenha", QStringLiteral(" s&nha ç1 "));
        screen()->btnCadastrar_clickHandler();
        QVERIFY(app->alreadyWaiting());
        QVERIFY(server->waitForRequests(1));
        // The full name field travels as `username`. Fields left empty are still sent, with empty
        // values, and isEdit=0 marks a new registration, so the whole query can be compared byte
        // for byte.
        QCOMPARE(server->lastTarget(),
                 kPrefix + "userCadastro&username=bia.lima&email=Bia.Lima%40Vorlano.com.br"
                           "&senha=s%26nha%20%C3%A71&primeiroNome=&sobrenome=&dataNascimento="
                           "&empresa=&cargo=&cep=&endereco=&numero=&complemento=&bairro="
                           "&estado=&cidade=&pais=&userFacebook=&isEdit=0");
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        // Home is pushed over the registration screen and does not replace it, so going back from
        // home uncovers that screen again.
        QCOMPARE(app->mainvn()->kinds(),
                 (QStringList{QStringLiteral("ViewLogin"), QStringLiteral("ViewCadastre"),
                              QStringLiteral("ViewHomeUser")}));
        // The alert stays open over the home screen.
        QCOMPARE(openAlertTexts(), QStringList{QStringLiteral("cadastro realizado.")});
        QVERIFY(!app->alreadyWaiting());
        QVERIFY(JoomlaUtils::isUserLogged());
        QCOMPARE(JoomlaUtils::usernameJoomla(), QStringLiteral("bia.lima"));
        QCOMPARE(JoomlaUtils::passwordJoomla(), QStringLiteral("t0k3n/novo"));
        QCOMPARE(JoomlaUtils::fullNameJoomla(), QStringLiteral("Bia Lima"));
        // The server gave no id.
        QCOMPARE(JoomlaUtils::idUser(), QString());
        // toString() gives an empty string for an absent value as well as for an empty one, so
        // this holds whether or not the store has the entry.
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_idUser")).toString(), QString());
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_isLogged")), QVariant(true));
        QVERIFY(app->btnVoltarVisible());
    }

    // Enter in any field sends the form, as its button does.
    void enterInAFieldSendsTheForm()
    {
        server->setAnswer(QStringLiteral("userCadastro"), registered());
        openAsVisitor();
        type("userFullName", QStringLiteral("bia.lima"));
        type("userEmail", QStringLiteral("bia.lima@vorlano.com.br"));
        type("userSenha", QStringLiteral("senha1"));
        // The postal code is optional and left blank, so the form goes out from a field that has
        // no part in the checks before a save.
        screen()->field(QStringLiteral("txtInputCEP"))->accept();
        QVERIFY(server->waitForRequests(1));
        // The action alone is compared; the exact parameters belong to the registration case
        // above.
        QCOMPARE(server->received().last().action, QStringLiteral("userCadastro"));
    }

    // Signed in without the login screen: the edition mode is what it was before.
    void menuAfterARegistration_data()
    {
        QTest::addColumn<bool>("failedSignInFirst");
        QTest::addColumn<QStringList>("keys");
        // Without a sign-in attempt the menu offers "suporte" and has neither "trilhas" nor "QR".
        // After a refused attempt it is the other way round, so the refusal itself decides which
        // menu the later registration shows.
        QTest::addRow("straight from the menu")
            << false << QStringList{"inicio",     "cursos",     "meuPerfil", "mensagens",
                                    "meusCursos", "conquistas", "suporte",   "logout"};
        QTest::addRow("after a refused sign-in")
            << true << QStringList{"inicio",  "cursos",     "meuPerfil", "mensagens", "meusCursos",
                                   "trilhas", "conquistas", "QR",        "logout"};
    }
    void menuAfterARegistration()
    {
        QFETCH(bool, failedSignInFirst);
        QFETCH(QStringList, keys);
        server->setAnswer(QStringLiteral("userCadastro"), registered());
        // Scripted for both rows, though only the second one sends a sign-in.
        server->setAnswer(QStringLiteral("userLogin"), FakeAcademy::answer("0", "Senha errada"));
        startApp();
        if (failedSignInFirst) {
            // What the login screen does with a typed sign-in, refused.
            app->mainvn()->current()->setProperty("userName", QStringLiteral("bia"));
            app->mainvn()->current()->setProperty("password", QStringLiteral("x"));
            // The login screen is driven by property and method names, so the test needs no
            // knowledge of its class.
            QMetaObject::invokeMethod(app->mainvn()->current(), "loginButton_clickHandler");
            QTRY_COMPARE(openAlertTexts(), QStringList{QStringLiteral("senha errada")});
        }
        // In both rows the menu still has its three visitor entries here: a refused sign-in does
        // not bring in the signed-in ones.
        QCOMPARE(app->viewMenu()->appMainMenu()->entries().size(), 3);
        tapMenu(QStringLiteral("cadastrese"));
        type("userFullName", QStringLiteral("bia.lima"));
        type("userEmail", QStringLiteral("bia@vorlano.com.br"));
        type("userSenha", QStringLiteral("segredo1"));
        screen()->btnCadastrar_clickHandler();
        // The menu is read once home is on top, which means that the registration's answer has
        // been handled.
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        QStringList got;
        // Order matters in this comparison, as the keys are collected as the menu lists them.
        for (const MenuEntry &entry : app->viewMenu()->appMainMenu()->entries())
            got << entry.viewKey;
        QCOMPARE(got, keys);
    }

    void profileSaveSendsTheLoadedProfileBack()
    {
        openProfileLoaded();
        // One field is changed, with spaces around it that the request must not carry; the other
        // fields go back as they were loaded.
        type("txtInputEmpresa", QStringLiteral("  Nova Empresa  "));
        server->setAnswer(QStringLiteral("userCadastro"),
                          FakeAcademy::answer("1", "Dados atualizados com sucesso"));
        screen()->btnCadastrar_clickHandler();
        // The flag is already 1 when the handler returns, before the site has answered, because
        // this same save has to carry isEdit=1.
        QCOMPARE(screen()->isEdit(), 1);
        QVERIFY(server->waitForRequests(1));
        // The birth date read from dataNasc goes back as dataNascimento; an empty password
        // is no complaint for a signed-in user.
        QCOMPARE(lastSave(),
                 kPrefix + "userCadastro&username=ana.souza&email=ana%40vorlano.com.br&senha="
                           "&primeiroNome=Ana&sobrenome=Souza&dataNascimento=12%2F03%2F1990"
                           "&empresa=Nova%20Empresa&cargo=Analista&cep=01310-100"
                           "&endereco=Av.%20Paulista&numero=1000&complemento=cj%2012"
                           "&bairro=Bela%20Vista&estado=SP&cidade=S%C3%A3o%20Paulo&pais=Brasil"
                           "&userFacebook=&isEdit=1");
        // The alert is a fixed text of the screen's own; the site's message, "Dados atualizados
        // com sucesso", is not shown.
        QTRY_COMPARE(openAlertTexts(), QStringList{QStringLiteral("dados atualizados.")});
        QCOMPARE(screen()->btnCadastrarLabel(), QStringLiteral("salvar"));
        // An edit stays on the profile, unlike a registration, which goes on to home. That is what
        // allows the second save below.
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCadastre"));

        // A second save on the same screen, now with a new password.
        type("userSenha", QStringLiteral(" nova senha "));
        screen()->btnCadastrar_clickHandler();
        QVERIFY(server->waitForRequests(2));
        const QByteArray second = lastSave();
        // The second request must carry the same parameters in the same order as the expected
        // list; the checks after it then look at single values.
        QCOMPARE(parameterNames(second), kSaveParameters);
        QCOMPARE(parameter(second, QStringLiteral("isEdit")), QStringLiteral("1"));
        QCOMPARE(parameter(second, QStringLiteral("senha")), QStringLiteral("nova senha"));
        QCOMPARE(parameter(second, QStringLiteral("empresa")), QStringLiteral("Nova Empresa"));
        // The field name and the flag are matched together with their separators, so a
        // userFacebook that had gained a value would not match.
        QVERIFY(second.contains("&userFacebook=&isEdit=1"));
        // The first save's alert was not closed, so the second one opens beside it and makes two.
        QTRY_COMPARE(openAlertTexts().size(), 2);
    }

    void comingBackToTheScreenAfterARegistrationOpensTheProfile()
    {
        server->setAnswer(QStringLiteral("userCadastro"), registered());
        // Both answers are ready from the start: the registration uses the first, and the profile
        // load after the return to this screen uses this one.
        server->setAnswer(QStringLiteral("userEditarCadastro"), profileAnswer());
        openAsVisitor();
        type("userFullName", QStringLiteral("bia.lima"));
        type("userEmail", QStringLiteral("bia@vorlano.com.br"));
        type("userSenha", QStringLiteral("segredo1"));
        screen()->btnCadastrar_clickHandler();
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        // Forgets the registration request, so that the wait and the target checked below are
        // about what is sent after this point.
        server->clearReceived();
        // Uncovered again: built anew, and the activation finds a signed-in user.
        app->mainvn()->pop();
        // The screen left earlier is gone, so this stops the case here if no new one took its
        // place, before the checks below use it.
        QVERIFY(screen());
        QCOMPARE(screen()->viewState(), QStringLiteral("normal"));
        QCOMPARE(screen()->viewTitle(), QStringLiteral("MEU PERFIL"));
        // The flag belongs to the screen and starts at 0 in the new one, even though a user is now
        // signed in; only saving sets it.
        QCOMPARE(screen()->isEdit(), 0);
        QVERIFY(server->waitForRequests(1));
        // The load uses the credentials that the registration left in the context, with the slash
        // of "t0k3n/novo" sent as %2F.
        QCOMPARE(server->lastTarget(),
                 kPrefix + "userEditarCadastro&username=bia.lima&password=t0k3n%2Fnovo");
    }

    void menuAndBackButtons()
    {
        openAsVisitor();
        // One handler both opens and closes the menu. It works for a visitor too, although the
        // button itself is hidden in that mode.
        screen()->btnMenu_clickHandler();
        QVERIFY(app->menuIsOpened());
        screen()->btnMenu_clickHandler();
        QVERIFY(!app->menuIsOpened());
        // Back removes just this screen and uncovers the login screen below it.
        screen()->btnVoltar_clickHandler();
        QCOMPARE(app->mainvn()->kinds(), QStringList{QStringLiteral("ViewLogin")});
    }
};

// Runs on a core application without a GUI: the cases call handlers and read labels, so no window
// or display is needed.
QTEST_GUILESS_MAIN(tst_Cadastre)
#include "tst_cadastre.moc"
