// The account screens of the real app against the reference academy server, through the
// inspector: a forgotten password asked for from the login screen, then a visitor who
// registers from the side menu, lands signed in, and edits the profile; a second
// registration under the same user name gets the server's refusal.
#include "AppCase.h"

#include <QJsonArray>
#include <QtTest>

using namespace Qt::StringLiterals;

class tst_AccountE2e : public QObject, public AppCase
{
    Q_OBJECT

    bool visible(const QString &name) { return find(name).value(u"visible"_s).toBool(); }
    // Interactive controls of the active screen that a screen reader would not name.
    QStringList unnamedControls()
    {
        QStringList names;
        for (const QJsonValue &v : call(u"a11y"_s).value(u"controls"_s).toArray()) {
            const QJsonObject c = v.toObject();
            if (c.value(u"interactive"_s).toBool() &&
                c.value(u"accessibleName"_s).toString().isEmpty())
                names << c.value(u"name"_s).toString() + u":"_s + c.value(u"role"_s).toString();
        }
        return names;
    }
    QStringList menuKeys()
    {
        QStringList keys;
        for (const QJsonValue &v : menuEntries())
            keys << v.toObject().value(u"viewKey"_s).toString();
        return keys;
    }
    // Opens the menu with the given button and taps the entry of that key.
    bool tapMenuEntry(const QString &button, const QString &viewKey)
    {
        return openMenuEntry(viewKey, button);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startServer());
        QVERIFY(startApp());
        QCOMPARE(stack(), QStringList{u"ViewLogin"_s});
    }

    void forgottenPasswordShowsTheServersAnswer()
    {
        QVERIFY(click(u"forgottenPwd"_s));
        QVERIFY(idle());
        QCOMPARE(stack(), (QStringList{u"ViewLogin"_s, u"ViewForgottenPassword"_s}));
        QVERIFY(visible(u"homeLoginPic"_s));
        QCOMPARE(unnamedControls().join(u", "_s), QString());
        // The first tap on the address leaves only the form.
        QVERIFY(click(u"userEmail"_s));
        QTRY_VERIFY(!visible(u"homeLoginPic"_s));
        QVERIFY(visible(u"btnEnviar"_s));
        QVERIFY(setText(u"userEmail"_s, u"  ana.souza@vorlano.com.br "_s));
        QVERIFY(click(u"btnEnviar"_s));
        QVERIFY(idle());
        QCOMPARE(alerts(), QStringList{u"se o e-mail informado estiver cadastrado, você receberá "
                                       u"as instruções para criar uma nova senha."_s});
        QVERIFY(ok(call(u"closeAlert"_s, {{u"index"_s, 0}, {u"commit"_s, true}})));
        // Still open, the address kept.
        QCOMPARE(stack().last(), u"ViewForgottenPassword"_s);
        QCOMPARE(text(u"userEmail"_s), u"  ana.souza@vorlano.com.br "_s);
        QVERIFY(click(u"btnVoltar"_s));
        QVERIFY(idle());
        QCOMPARE(stack(), QStringList{u"ViewLogin"_s});
    }

    void visitorRegistersFromTheMenuAndEditsTheProfile()
    {
        QVERIFY(tapMenuEntry(u"btnAbrirMenu"_s, u"cadastrese"_s));
        QCOMPARE(stack(), (QStringList{u"ViewLogin"_s, u"ViewCadastre"_s}));
        QCOMPARE(text(u"viewTitle"_s), u"novo cadastro"_s);
        QCOMPARE(text(u"btnCadastrar"_s), u"CADASTRE-SE"_s);
        QVERIFY(!visible(u"txtInputEmpresa"_s));
        QVERIFY(!visible(u"btnMenu"_s));
        // The toolkit tells assistive technology nothing of a masked password field, not even
        // its name: the names are read with the characters shown.
        QVERIFY(click(u"exibirCaracter"_s));
        QCOMPARE(unnamedControls().join(u", "_s), QString());
        QVERIFY(click(u"exibirCaracter"_s));

        QVERIFY(setText(u"userFullName"_s, u"bia.lima"_s));
        QVERIFY(setText(u"userEmail"_s, u" bia.lima@exemplo.com.br "_s));
        QVERIFY(setText(u"userSenha"_s, u"segredo-bia-2026"_s));
        QVERIFY(click(u"btnCadastrar"_s));
        QVERIFY(idle());
        QCOMPARE(stack(), (QStringList{u"ViewLogin"_s, u"ViewCadastre"_s, u"ViewHomeUser"_s}));
        QCOMPARE(alerts(), QStringList{u"cadastro realizado."_s});
        QVERIFY(ok(call(u"closeAlert"_s, {{u"index"_s, 0}, {u"commit"_s, true}})));
        QVERIFY(idle());
        // The home screen loaded with the new session, without complaint.
        QVERIFY(alerts().isEmpty());

        // Signed in without the login screen: the eight entries with SUPORTE.
        QVERIFY(click(u"btnMenu"_s));
        QVERIFY(idle());
        QCOMPARE(menuKeys(),
                 (QStringList{u"inicio"_s, u"cursos"_s, u"meuPerfil"_s, u"mensagens"_s,
                              u"meusCursos"_s, u"conquistas"_s, u"suporte"_s, u"logout"_s}));
        QVERIFY(click(u"btnMenu"_s));
        QVERIFY(idle());

        QVERIFY(tapMenuEntry(u"btnMenu"_s, u"meuPerfil"_s));
        QCOMPARE(stack().last(), u"ViewCadastre"_s);
        QCOMPARE(text(u"viewTitle"_s), u"MEU PERFIL"_s);
        QCOMPARE(text(u"btnCadastrar"_s), u"salvar"_s);
        QCOMPARE(text(u"userFullName"_s), u"bia.lima"_s);
        QCOMPARE(text(u"userEmail"_s), u"bia.lima@exemplo.com.br"_s);
        QVERIFY(visible(u"txtInputEmpresa"_s));
        QCOMPARE(text(u"txtInputEmpresa"_s), QString());
        QVERIFY(click(u"exibirCaracter"_s));
        QCOMPARE(unnamedControls().join(u", "_s), QString());

        QVERIFY(setText(u"txtInputEmpresa"_s, u"Vorlano Logística"_s));
        // A profile is saved with its names: the server says which one is missing.
        QVERIFY(click(u"btnCadastrar"_s));
        QVERIFY(idle());
        QCOMPARE(alerts(), QStringList{u"preencha o campo primeiro nome."_s});
        QVERIFY(ok(call(u"closeAlert"_s, {{u"index"_s, 0}, {u"commit"_s, true}})));
        QVERIFY(setText(u"txtInputPrimeiroNome"_s, u"Beatriz"_s));
        QVERIFY(setText(u"txtInputSobrenome"_s, u"Lima"_s));
        QVERIFY(click(u"btnCadastrar"_s));
        QVERIFY(idle());
        QCOMPARE(alerts(), QStringList{u"dados atualizados."_s});
        QVERIFY(ok(call(u"closeAlert"_s, {{u"index"_s, 0}, {u"commit"_s, true}})));

        // Leave, come back: the profile is loaded again from the server.
        QVERIFY(click(u"btnVoltar"_s));
        QVERIFY(idle());
        QCOMPARE(stack().last(), u"ViewHomeUser"_s);
        QVERIFY(tapMenuEntry(u"btnMenu"_s, u"meuPerfil"_s));
        QCOMPARE(stack().last(), u"ViewCadastre"_s);
        QCOMPARE(text(u"txtInputEmpresa"_s), u"Vorlano Logística"_s);
        QCOMPARE(text(u"userFullName"_s), u"bia.lima"_s);
        QVERIFY(alerts().isEmpty());
    }

    void aTakenUserNameIsRefusedAndTheFormKept()
    {
        QVERIFY(tapMenuEntry(u"btnMenu"_s, u"logout"_s));
        QCOMPARE(stack(), QStringList{u"ViewLogin"_s});
        QVERIFY(tapMenuEntry(u"btnAbrirMenu"_s, u"cadastrese"_s));
        QCOMPARE(stack(), (QStringList{u"ViewLogin"_s, u"ViewCadastre"_s}));
        QVERIFY(setText(u"userFullName"_s, u"bia.lima"_s));
        QVERIFY(setText(u"userEmail"_s, u"outra.bia@exemplo.com.br"_s));
        QVERIFY(setText(u"userSenha"_s, u"outra-senha-2026"_s));
        QVERIFY(click(u"btnCadastrar"_s));
        QVERIFY(idle());
        // The server's own sentence, whatever its words: not one of the app's texts.
        const QStringList shown = alerts();
        QCOMPARE(shown.size(), 1);
        QVERIFY(!shown.first().isEmpty());
        QCOMPARE(shown.first(), shown.first().toLower());
        QVERIFY2(!shown.first().contains(u"erro código"_s) &&
                     !shown.first().contains(u"falha na conexão"_s) &&
                     shown.first() != u"cadastro realizado."_s,
                 qPrintable(shown.first()));
        QVERIFY(ok(call(u"closeAlert"_s, {{u"index"_s, 0}, {u"commit"_s, true}})));
        QCOMPARE(stack(), (QStringList{u"ViewLogin"_s, u"ViewCadastre"_s}));
        QCOMPARE(text(u"userFullName"_s), u"bia.lima"_s);
        QCOMPARE(text(u"userEmail"_s), u"outra.bia@exemplo.com.br"_s);
        QCOMPARE(text(u"btnCadastrar"_s), u"CADASTRE-SE"_s);
        QVERIFY(find(u"btnCadastrar"_s).value(u"enabled"_s).toBool());
    }

    void cleanupTestCase() { stopApp(); }
};

QTEST_GUILESS_MAIN(tst_AccountE2e)
#include "tst_account_e2e.moc"
