// What the registration and profile screen's tests share: a fresh shell against a scripted
// site per case, the ways a learner reaches the screen, the stored profile and the answers.
#pragma once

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

// Builds the world each case runs in and takes apart the requests it produces. setUp() wipes the
// session and starts a server; an open method then starts the shell against that server and
// reaches the screen through the side menu, as a visitor or signed in. The constants hold the
// expected texts and the field order, which the answer builders, the form checks and the request
// checks share. tearDown() resets the shell before the server goes, so the shell is not left
// running against a site that is gone.
inline const QByteArray kPrefix = "/index.php?option=com_xml_request&view=requesttables&tmpl=raw"
                                  "&action=app&appaction=";
// Expected both for a dropped connection and for an answer with status 500.
inline const QString kLost =
    QStringLiteral("ocorreu uma falha na conexão.\npor favor, verifique seu acesso à internet.");
// Expected when a body is there but cannot be used: not the XML looked for, no message, or no hash
// or userNome after a registration.
inline const QString kCode1 = QStringLiteral("erro ao carregar dados - erro código 1.");
// Expected when the body is empty.
inline const QString kCode2 = QStringLiteral("erro ao carregar dados - erro código 2.");
// Expected from the profile load alone, when one of the profile's fields is missing.
inline const QString kRecovery =
    QStringLiteral("houve um erro ao recuperar os dados. por favor, tente novamente mais tarde.");

using Fields = QList<std::pair<QByteArray, QString>>;

// The stored profile as the load answers it, in the form's order.
inline const Fields kProfile = {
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

// Runs parallel to kProfile: index i here is the control that shows the value at index i there, so
// the two lists must be changed together.
inline const QStringList kProfileControls = {
    "userFullName",           "userEmail",       "txtInputPrimeiroNome", "txtInputSobrenome",
    "txtInputDataNascimento", "txtInputEmpresa", "txtInputCargo",        "txtInputCEP",
    "txtInputEndereco",       "txtInputNumero",  "txtInputComplemento",  "txtInputBairro",
    "txtInputEstado",         "txtInputCidade",  "txtInputPais"};

// The order is part of what is checked. These are the 15 profile fields, with dataNasc sent as
// dataNascimento, plus senha, userFacebook and isEdit.
inline const QList<QByteArray> kSaveParameters = {
    "username", "email",  "senha",  "primeiroNome", "sobrenome",    "dataNascimento",
    "empresa",  "cargo",  "cep",    "endereco",     "numero",       "complemento",
    "bairro",   "estado", "cidade", "pais",         "userFacebook", "isEdit"};

// The load's answer; a field named in `without` is left out.
inline QByteArray profileAnswer(const QString &success = QStringLiteral("1"),
                                const QByteArray &without = {})
{
    // The default for the omitted name is empty and matches no field, so the full profile is
    // built.
    QByteArray xml;
    for (const auto &[name, value] : kProfile)
        if (name != without)
            xml += FakeAcademy::field(name, value);
    return FakeAcademy::answer(success, QStringLiteral("dados carregados."), xml);
}

// A registration's success answer, with the values the sign-in stores and no user id. A field
// named in the argument is left out, to make the answer incomplete.
inline QByteArray registered(const QByteArray &without = {})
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
inline QList<QByteArray> parameterNames(const QByteArray &target)
{
    QList<QByteArray> names;
    const QList<QByteArray> pairs = target.mid(target.indexOf('?') + 1).split('&');
    // Skips the five pairs that every target starts with: option, view, tmpl, action and
    // appaction.
    for (const QByteArray &pair : pairs.mid(5))
        names << pair.left(pair.indexOf('='));
    return names;
}

inline QString parameter(const QByteArray &target, const QString &name)
{
    // The query is split before it is decoded, so an escaped & inside a value, as in s%26nha, does
    // not cut the value short.
    return QUrlQuery(QString::fromLatin1(target.mid(target.indexOf('?') + 1)))
        .queryItemValue(name, QUrl::FullyDecoded);
}

class CadastreFixture
{
protected:
    TestSession session;
    std::unique_ptr<FakeAcademy> server;
    // Set by startApp() and null before it, so the helpers that use it work only after one of the
    // open methods or startApp() has run.
    vorlano_tarvel *app = nullptr;

    // Looked up afresh on each call, since the top screen changes during a case; null when another
    // kind is on top.
    ViewCadastre *screen() const { return qobject_cast<ViewCadastre *>(app->mainvn()->current()); }
    QString text(const char *control) const
    {
        return screen()->field(QString::fromLatin1(control))->text();
    }
    void type(const char *control, const QString &value)
    {
        screen()->field(QString::fromLatin1(control))->setText(value);
    }
    // The home screen's replacement and the site address must be in place before start(), so that
    // nothing is built or requested with the real ones.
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
    // Signs in directly, without the login form. The third and fourth values are the ones the load
    // then sends as username and password.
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
        // The country is the last field filled, so once it is there the whole form is.
        QTRY_COMPARE(text("txtInputPais"), QStringLiteral("Brasil"));
        QVERIFY(!app->alreadyWaiting());
        // Forgets the load, so that a test's counts begin with its own first request.
        server->clearReceived();
    }
    QByteArray lastSave() const
    {
        // Searches from the newest request back and skips other actions; with no save received the
        // result is empty, which fails any comparison with a target.
        for (auto it = server->received().crbegin(); it != server->received().crend(); ++it)
            if (it->action == QLatin1String("userCadastro"))
                return it->target;
        return {};
    }

    void setUp()
    {
        session.wipe();
        server = std::make_unique<FakeAcademy>();
    }
    void tearDown()
    {
        vorlano_tarvel::reset();
        server.reset();
    }
};
