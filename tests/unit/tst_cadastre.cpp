// The registration and profile screen against a scripted academy site: the mode chosen at each
// activation, the checks before a save, the exact requests of both modes, every kind of answer
// to the profile load and to the save, and the sign-in that a registration makes.
#include "FakeAcademy.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "utils/JoomlaUtils.h"
#include "utils/SessionCookieUtils.h"
#include "views/ViewCadastre.h"
#include "views/ViewVerticalMenu.h"
#include "vorlano_tarvel.h"

#include <QTest>
#include <QUrlQuery>

namespace {

const QByteArray kPrefix = "/index.php?option=com_xml_request&view=requesttables&tmpl=raw"
                           "&action=app&appaction=";
const QString kLost =
    QStringLiteral("ocorreu uma falha na conexão.\npor favor, verifique seu acesso à internet.");
const QString kCode1 = QStringLiteral("erro ao carregar dados - erro código 1.");
const QString kCode2 = QStringLiteral("erro ao carregar dados - erro código 2.");
const QString kRecovery =
    QStringLiteral("houve um erro ao recuperar os dados. por favor, tente novamente mais tarde.");

using Fields = QList<std::pair<QByteArray, QString>>;

// The stored profile as the load answers it, in the form's order.
const Fields kProfile = {
    {"username", QStringLiteral("ana.souza")},
    {"email", QStringLiteral("ana@vorlano.com.br")},
    {"primeiroNome", QStringLiteral("Ana")},
    {"sobrenome", QStringLiteral("Souza")},
    {"dataNasc", QStringLiteral("12/03/1990")},
    {"empresa", QStringLiteral("Vorlano & Cia")},
    {"cargo", QStringLiteral("Analista")},
    {"cep", QStringLiteral("01310-100")},
    {"endereco", QStringLiteral("Av. Paulista")},
    {"numero", QStringLiteral("1000")},
    {"complemento", QStringLiteral("cj 12")},
    {"bairro", QStringLiteral("Bela Vista")},
    {"estado", QStringLiteral("SP")},
    {"cidade", QStringLiteral("São Paulo")},
    {"pais", QStringLiteral("Brasil")},
};

const QStringList kProfileControls = {
    "userFullName",           "userEmail",       "txtInputPrimeiroNome", "txtInputSobrenome",
    "txtInputDataNascimento", "txtInputEmpresa", "txtInputCargo",        "txtInputCEP",
    "txtInputEndereco",       "txtInputNumero",  "txtInputComplemento",  "txtInputBairro",
    "txtInputEstado",         "txtInputCidade",  "txtInputPais"};

const QList<QByteArray> kSaveParameters = {
    "username", "email",  "senha",  "primeiroNome", "sobrenome",    "dataNascimento",
    "empresa",  "cargo",  "cep",    "endereco",     "numero",       "complemento",
    "bairro",   "estado", "cidade", "pais",         "userFacebook", "isEdit"};

// The load's answer; a field named in `without` is left out.
QByteArray profileAnswer(const QString &success = QStringLiteral("1"),
                         const QByteArray &without = {})
{
    QByteArray xml;
    for (const auto &[name, value] : kProfile)
        if (name != without)
            xml += FakeAcademy::field(name, value);
    return FakeAcademy::answer(success, QStringLiteral("dados carregados."), xml);
}

QByteArray registered(const QByteArray &without = {})
{
    const Fields fields = {{"login", QStringLiteral("bia.lima")},
                           {"hash", QStringLiteral("t0k3n/novo")},
                           {"userNome", QStringLiteral("Bia Lima")}};
    QByteArray xml;
    for (const auto &[name, value] : fields)
        if (name != without)
            xml += FakeAcademy::field(name, value);
    return FakeAcademy::answer(QStringLiteral("1"), QStringLiteral("Cadastro realizado"), xml);
}

// The parameter names of a target, in their order, after the action.
QList<QByteArray> parameterNames(const QByteArray &target)
{
    QList<QByteArray> names;
    const QList<QByteArray> pairs = target.mid(target.indexOf('?') + 1).split('&');
    for (const QByteArray &pair : pairs.mid(5))
        names << pair.left(pair.indexOf('='));
    return names;
}

QString parameter(const QByteArray &target, const QString &name)
{
    return QUrlQuery(QString::fromLatin1(target.mid(target.indexOf('?') + 1)))
        .queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace

class tst_Cadastre : public QObject
{
    Q_OBJECT

    TestSession session;
    std::unique_ptr<FakeAcademy> server;
    vorlano_tarvel *app = nullptr;

    ViewCadastre *screen() const { return qobject_cast<ViewCadastre *>(app->mainvn()->current()); }
    QString text(const char *control) const
    {
        return screen()->field(QString::fromLatin1(control))->text();
    }
    void type(const char *control, const QString &value)
    {
        screen()->field(QString::fromLatin1(control))->setText(value);
    }
    void startApp()
    {
        app = vorlano_tarvel::instance();
        StandInScreen::replace(QStringLiteral("ViewHomeUser"));
        QVERIFY(JoomlaUtils::setJoomlaUrlBase(server->baseUrl()));
        app->start();
    }
    // The side menu's entry, as a learner taps it with the menu open.
    void tapMenu(const QString &viewKey)
    {
        app->showVerticalMenu();
        app->viewMenu()->rendererListVerticalMenu_clickHandler(viewKey);
    }
    void openAsVisitor()
    {
        startApp();
        tapMenu(QStringLiteral("cadastrese"));
        QVERIFY(screen());
    }
    void openSignedIn()
    {
        startApp();
        app->doLogin({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                      QStringLiteral("ana.souza"), QStringLiteral("h4sh")});
        tapMenu(QStringLiteral("meuPerfil"));
        QVERIFY(screen());
    }
    void openProfileLoaded()
    {
        server->setAnswer(QStringLiteral("userEditarCadastro"), profileAnswer());
        openSignedIn();
        QTRY_COMPARE(text("txtInputPais"), QStringLiteral("Brasil"));
        QVERIFY(!app->alreadyWaiting());
        server->clearReceived();
    }
    QByteArray lastSave() const
    {
        for (auto it = server->received().crbegin(); it != server->received().crend(); ++it)
            if (it->action == QLatin1String("userCadastro"))
                return it->target;
        return {};
    }

private slots:
    void init()
    {
        session.wipe();
        server = std::make_unique<FakeAcademy>();
    }
    void cleanup()
    {
        vorlano_tarvel::reset();
        server.reset();
    }

    void visitorGetsTheNewRegistration()
    {
        openAsVisitor();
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
        QCOMPARE(server->requestCount(), 0);
        QVERIFY(!app->alreadyWaiting());
    }

    void signedInUserGetsTheProfileLoaded()
    {
        server->setAnswer(QStringLiteral("userEditarCadastro"), profileAnswer());
        openSignedIn();
        QCOMPARE(screen()->viewState(), QStringLiteral("normal"));
        QCOMPARE(screen()->viewTitle(), QStringLiteral("MEU PERFIL"));
        QCOMPARE(screen()->btnCadastrarLabel(), QStringLiteral("salvar"));
        QVERIFY(screen()->btnMenuVisible());
        QVERIFY(screen()->btnMenuEnabled());
        QVERIFY(app->alreadyWaiting());
        QVERIFY(server->waitForRequests(1));
        // The credentials and nothing else.
        QCOMPARE(server->lastTarget(),
                 kPrefix + "userEditarCadastro&username=ana.souza&password=h4sh");
        QTRY_VERIFY(!app->alreadyWaiting());
        for (qsizetype i = 0; i < kProfile.size(); ++i)
            QCOMPARE(screen()->field(kProfileControls[i])->text(), kProfile[i].second);
        QCOMPARE(text("userSenha"), QString());
        QVERIFY(openAlertTexts().isEmpty());
    }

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
        const QString tail = QStringLiteral(" vazio(s).\npreencha-o(s) para concluir o cadastro.");
        QTest::addRow("visitor, all empty") << false << ""
                                            << ""
                                            << ""
                                            << "campo(s) nome, e-mail, senha" + tail;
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
        QTest::addRow("visitor, bad e-mail") << false << "bia"
                                             << "bia@x"
                                             << "segredo1"
                                             << "e-mail inválido.";
        QTest::addRow("visitor, dash in e-mail") << false << "bia"
                                                 << " bia-lima@x.com "
                                                 << "segredo1"
                                                 << "e-mail inválido.";
        // Empty fields are named before the e-mail is looked at.
        QTest::addRow("visitor, bad e-mail and no password") << false << "bia"
                                                             << "bia@"
                                                             << ""
                                                             << "campo(s) senha" + tail;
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
        QFETCH(QString, text);
        server->setAnswer(QStringLiteral("userEditarCadastro"), profileAnswer());
        if (signedIn)
            openProfileLoaded();
        else
            openAsVisitor();
        const int before = server->requestCount();
        type("userFullName", name);
        type("userEmail", email);
        type("userSenha", password);
        screen()->btnCadastrar_clickHandler();
        QCOMPARE(openAlertTexts(), QStringList{text});
        QCOMPARE(screen()->joinMessage(), QString());
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
        QCOMPARE(server->requestCount(), before);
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
        type("userSenha", QStringLiteral(" s&nha ç1 "));
        screen()->btnCadastrar_clickHandler();
        QVERIFY(app->alreadyWaiting());
        QVERIFY(server->waitForRequests(1));
        QCOMPARE(server->lastTarget(),
                 kPrefix + "userCadastro&username=bia.lima&email=Bia.Lima%40Vorlano.com.br"
                           "&senha=s%26nha%20%C3%A71&primeiroNome=&sobrenome=&dataNascimento="
                           "&empresa=&cargo=&cep=&endereco=&numero=&complemento=&bairro="
                           "&estado=&cidade=&pais=&userFacebook=&isEdit=0");
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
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
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_idUser")).toString(), QString());
        QCOMPARE(SessionCookieUtils::getCookieVal(QStringLiteral("_isLogged")), QVariant(true));
        QVERIFY(app->btnVoltarVisible());
    }

    // Signed in without the login screen: the edition mode is what it was before.
    void menuAfterARegistration_data()
    {
        QTest::addColumn<bool>("failedSignInFirst");
        QTest::addColumn<QStringList>("keys");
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
        server->setAnswer(QStringLiteral("userLogin"), FakeAcademy::answer("0", "Senha errada"));
        startApp();
        if (failedSignInFirst) {
            // What the login screen does with a typed sign-in, refused.
            app->mainvn()->current()->setProperty("userName", QStringLiteral("bia"));
            app->mainvn()->current()->setProperty("password", QStringLiteral("x"));
            QMetaObject::invokeMethod(app->mainvn()->current(), "loginButton_clickHandler");
            QTRY_COMPARE(openAlertTexts(), QStringList{QStringLiteral("senha errada")});
        }
        QCOMPARE(app->viewMenu()->appMainMenu()->entries().size(), 3);
        tapMenu(QStringLiteral("cadastrese"));
        type("userFullName", QStringLiteral("bia.lima"));
        type("userEmail", QStringLiteral("bia@vorlano.com.br"));
        type("userSenha", QStringLiteral("segredo1"));
        screen()->btnCadastrar_clickHandler();
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        QStringList got;
        for (const MenuEntry &entry : app->viewMenu()->appMainMenu()->entries())
            got << entry.viewKey;
        QCOMPARE(got, keys);
    }

    void profileSaveSendsTheLoadedProfileBack()
    {
        openProfileLoaded();
        type("txtInputEmpresa", QStringLiteral("  Nova Empresa  "));
        server->setAnswer(QStringLiteral("userCadastro"),
                          FakeAcademy::answer("1", "Dados atualizados com sucesso"));
        screen()->btnCadastrar_clickHandler();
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
        QTRY_COMPARE(openAlertTexts(), QStringList{QStringLiteral("dados atualizados.")});
        QCOMPARE(screen()->btnCadastrarLabel(), QStringLiteral("salvar"));
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCadastre"));

        // A second save on the same screen, now with a new password.
        type("userSenha", QStringLiteral(" nova senha "));
        screen()->btnCadastrar_clickHandler();
        QVERIFY(server->waitForRequests(2));
        const QByteArray second = lastSave();
        QCOMPARE(parameterNames(second), kSaveParameters);
        QCOMPARE(parameter(second, QStringLiteral("isEdit")), QStringLiteral("1"));
        QCOMPARE(parameter(second, QStringLiteral("senha")), QStringLiteral("nova senha"));
        QCOMPARE(parameter(second, QStringLiteral("empresa")), QStringLiteral("Nova Empresa"));
        QVERIFY(second.contains("&userFacebook=&isEdit=1"));
        QTRY_COMPARE(openAlertTexts().size(), 2);
    }

    void profileLoadAnswers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<int>("filled"); // profile fields filled, in the form's order
        QTest::addColumn<QStringList>("texts");
        QTest::addRow("refused, fields given")
            << FakeAcademy::Reply{profileAnswer(QStringLiteral("0"))} << 15 << QStringList{};
        QTest::addRow("cargo missing")
            << FakeAcademy::Reply{profileAnswer(QStringLiteral("1"), "cargo")} << 6
            << QStringList{kRecovery};
        QTest::addRow("username missing")
            << FakeAcademy::Reply{profileAnswer(QStringLiteral("1"), "username")} << 0
            << QStringList{kRecovery};
        QTest::addRow("refused, no fields")
            << FakeAcademy::Reply{FakeAcademy::answer("0", "Sessão EXPIRADA")} << 0
            << QStringList{kRecovery};
        QTest::addRow("no message")
            << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("success", "1"))} << 0
            << QStringList{kCode1};
        QTest::addRow("not xml") << FakeAcademy::Reply{"<html/>"} << 0 << QStringList{kCode1};
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()} << 0 << QStringList{kCode2};
        QTest::addRow("status 500")
            << FakeAcademy::Reply{profileAnswer(), 500} << 0 << QStringList{kLost};
        QTest::addRow("dropped") << FakeAcademy::dropped() << 0 << QStringList{kLost};
    }
    void profileLoadAnswers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(int, filled);
        QFETCH(QStringList, texts);
        server->setReply(QStringLiteral("userEditarCadastro"), reply);
        openSignedIn();
        QVERIFY(server->waitForRequests(1));
        QTRY_VERIFY(!app->alreadyWaiting());
        QTRY_COMPARE(HttpTransport::instance()->inFlight(), 0);
        QCOMPARE(openAlertTexts(), texts);
        for (qsizetype i = 0; i < kProfile.size(); ++i)
            QCOMPARE(screen()->field(kProfileControls[i])->text(),
                     i < filled ? kProfile[i].second : QString());
        QCOMPARE(screen()->btnCadastrarLabel(), QStringLiteral("salvar"));
        QVERIFY(screen()->btnCadastrarEnabled());
        QCOMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewCadastre"));
    }

    void saveAnswers_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QString>("text");
        for (bool signedIn : {false, true}) {
            const char *mode = signedIn ? "profile" : "registration";
            QTest::addRow("%s, refused in mixed case", mode)
                << signedIn
                << FakeAcademy::Reply{FakeAcademy::answer("0",
                                                          "Este NOME de Usuário já está em USO.")}
                << "este nome de usuário já está em uso.";
            QTest::addRow("%s, no message", mode)
                << signedIn
                << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("success", "1"))}
                << kCode1;
            QTest::addRow("%s, empty", mode)
                << signedIn << FakeAcademy::Reply{QByteArray()} << kCode2;
            QTest::addRow("%s, status 500", mode)
                << signedIn << FakeAcademy::Reply{registered(), 500} << kLost;
            QTest::addRow("%s, dropped", mode) << signedIn << FakeAcademy::dropped() << kLost;
        }
        QTest::addRow("registration, no hash")
            << false << FakeAcademy::Reply{registered("hash")} << kCode1;
        QTest::addRow("registration, no userNome")
            << false << FakeAcademy::Reply{registered("userNome")} << kCode1;
    }
    void saveAnswers()
    {
        QFETCH(bool, signedIn);
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QString, text);
        if (signedIn)
            openProfileLoaded();
        else
            openAsVisitor();
        const QStringList kinds = app->mainvn()->kinds();
        type("userFullName", QStringLiteral("bia.lima"));
        type("userEmail", QStringLiteral("bia@vorlano.com.br"));
        type("userSenha", QStringLiteral("segredo1"));
        type("txtInputCidade", QStringLiteral("Recife"));
        server->setReply(QStringLiteral("userCadastro"), reply);
        screen()->btnCadastrar_clickHandler();
        QTRY_COMPARE(openAlertTexts(), QStringList{text});
        QVERIFY(!app->alreadyWaiting());
        QCOMPARE(app->mainvn()->kinds(), kinds);
        QCOMPARE(JoomlaUtils::isUserLogged(), signedIn);
        QCOMPARE(screen()->btnCadastrarLabel(),
                 signedIn ? QStringLiteral("salvar") : QStringLiteral("CADASTRE-SE"));
        QVERIFY(screen()->btnCadastrarEnabled());
        QCOMPARE(screen()->isEdit(), signedIn ? 1 : 0);
        // The form keeps what was typed and can be sent again.
        QCOMPARE(this->text("userFullName"), QStringLiteral("bia.lima"));
        QCOMPARE(this->text("userSenha"), QStringLiteral("segredo1"));
        QCOMPARE(this->text("txtInputCidade"), QStringLiteral("Recife"));
        server->setAnswer(QStringLiteral("userCadastro"),
                          signedIn ? FakeAcademy::answer("1", "ok") : registered());
        screen()->btnCadastrar_clickHandler();
        QTRY_COMPARE(openAlertTexts().size(), 2);
        QCOMPARE(openAlertTexts().last(), signedIn ? QStringLiteral("dados atualizados.")
                                                   : QStringLiteral("cadastro realizado."));
    }

    void comingBackToTheScreenAfterARegistrationOpensTheProfile()
    {
        server->setAnswer(QStringLiteral("userCadastro"), registered());
        server->setAnswer(QStringLiteral("userEditarCadastro"), profileAnswer());
        openAsVisitor();
        type("userFullName", QStringLiteral("bia.lima"));
        type("userEmail", QStringLiteral("bia@vorlano.com.br"));
        type("userSenha", QStringLiteral("segredo1"));
        screen()->btnCadastrar_clickHandler();
        QTRY_COMPARE(app->mainvn()->activeKind(), QStringLiteral("ViewHomeUser"));
        server->clearReceived();
        // Uncovered again: built anew, and the activation finds a signed-in user.
        app->mainvn()->pop();
        QVERIFY(screen());
        QCOMPARE(screen()->viewState(), QStringLiteral("normal"));
        QCOMPARE(screen()->viewTitle(), QStringLiteral("MEU PERFIL"));
        QCOMPARE(screen()->isEdit(), 0);
        QVERIFY(server->waitForRequests(1));
        QCOMPARE(server->lastTarget(),
                 kPrefix + "userEditarCadastro&username=bia.lima&password=t0k3n%2Fnovo");
    }

    void menuAndBackButtons()
    {
        openAsVisitor();
        screen()->btnMenu_clickHandler();
        QVERIFY(app->menuIsOpened());
        screen()->btnMenu_clickHandler();
        QVERIFY(!app->menuIsOpened());
        screen()->btnVoltar_clickHandler();
        QCOMPARE(app->mainvn()->kinds(), QStringList{QStringLiteral("ViewLogin")});
    }
};

QTEST_GUILESS_MAIN(tst_Cadastre)
#include "tst_cadastre.moc"
