// The account screens drawn offscreen against a scripted site: markup that the server or the
// learner put in a field is drawn as the characters themselves, in the fields and in the
// alerts; the recovery screen keeps only its form, focused, after the first tap; the password
// is masked until shown; a visitor's registration shows only its three fields.
#include "ScreenLook.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/ScreenStack.h"
#include "views/ViewCadastre.h"
#include "vorlano_tarvel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

using namespace Qt::StringLiterals;

class tst_AccountLook : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenLook> look;

    QString text(const QString &name) const
    {
        QQuickItem *i = look->item(name);
        return i ? i->property("text").toString() : u"(no %1)"_s.arg(name);
    }
    void click(const QString &name)
    {
        QQuickItem *target = look->item(name);
        QVERIFY2(target, qPrintable(name));
        look->tap(target);
    }
    QStringList alertTexts() const
    {
        QStringList texts;
        for (const Alert *alert : vorlano_tarvel::instance()->openAlerts())
            texts << alert->message();
        return texts;
    }
    void closeAlerts()
    {
        while (!vorlano_tarvel::instance()->openAlerts().isEmpty())
            vorlano_tarvel::instance()->openAlerts().first()->close(false);
    }
    // The profile load's answer with the same text in every field.
    static QByteArray profileAnswer(const QString &value)
    {
        QByteArray fields;
        for (const char *name :
             {"username", "email", "primeiroNome", "sobrenome", "dataNasc", "empresa", "cargo",
              "cep", "endereco", "numero", "complemento", "bairro", "estado", "cidade", "pais"})
            fields += FakeAcademy::field(name, value);
        return FakeAcademy::answer(u"1"_s, u"ok"_s, fields);
    }
    // Nothing in the window reads its text as markup or shows a picture off the web.
    void verifyWindow(const QString &frame)
    {
        look->frame(frame);
        QCOMPARE(look->richTexts(), QStringList());
        QCOMPARE(look->picturesOffTheRule(), QStringList());
    }

private slots:
    void init() { look = std::make_unique<ScreenLook>(); }
    void cleanup() { look.reset(); }

    void recoveryFocusAndTheServersAnswer()
    {
        look->server().setAnswer(u"userRecuperarSenha"_s,
                                 FakeAcademy::answer(u"1"_s, look->markup()));
        QVERIFY(look->start());
        QVERIFY(look->push(u"ViewForgottenPassword"_s));
        QVERIFY(look->item(u"homeLoginPic"_s));

        // The first tap leaves only the form, and the address keeps the focus.
        click(u"userEmail"_s);
        QTRY_VERIFY(!look->item(u"homeLoginPic"_s));
        QQuickItem *email = look->item(u"userEmail"_s);
        QTRY_VERIFY(email->hasActiveFocus());
        for (const char c : QByteArrayLiteral("ana@vorlano.com.br"))
            QTest::keyClick(look->window(), c);
        QCOMPARE(email->property("text").toString(), u"ana@vorlano.com.br"_s);
        look->frame(u"recovery-focus"_s);

        click(u"btnEnviar"_s);
        QVERIFY(look->settle());
        QTRY_COMPARE(alertTexts(), QStringList{look->markup().toLower()});
        QTRY_COMPARE(text(u"lblMensagem"_s), look->markup().toLower());
        verifyWindow(u"plain-recovery-answer"_s);
    }

    void profileFieldsShowMarkupAsItCame()
    {
        look->server().setAnswer(u"userEditarCadastro"_s, profileAnswer(look->markup()));
        QVERIFY(look->start());
        QVERIFY(look->push(u"ViewCadastre"_s));
        QCOMPARE(text(u"viewTitle"_s), u"MEU PERFIL"_s);
        for (const QString &control : ViewCadastre::controlNames()) {
            if (control == u"userSenha"_s)
                continue;
            QCOMPARE(text(control), look->markup());
            QCOMPARE(look->item(control)->property("displayText").toString(), look->markup());
        }
        verifyWindow(u"plain-profile"_s);

        // The server refuses the save with markup: the alert shows it as it came, lower-cased.
        look->server().setAnswer(u"userCadastro"_s,
                                 FakeAcademy::answer(u"0"_s, u"<B>Recusado</B>"_s));
        auto *screen =
            qobject_cast<ViewCadastre *>(vorlano_tarvel::instance()->mainvn()->current());
        screen->field(u"userEmail"_s)->setText(u"ana@vorlano.com.br"_s);
        click(u"btnCadastrar"_s);
        QVERIFY(look->settle());
        QTRY_COMPARE(alertTexts(), QStringList{u"<b>recusado</b>"_s});
        QTRY_COMPARE(text(u"lblMensagem"_s), u"<b>recusado</b>"_s);
        verifyWindow(u"plain-profile-refused"_s);
        closeAlerts();
    }

    void passwordMaskedUntilShown()
    {
        look->server().setAnswer(u"userEditarCadastro"_s, profileAnswer(u"x"_s));
        QVERIFY(look->start());
        QVERIFY(look->push(u"ViewCadastre"_s));
        QVERIFY(alertTexts().isEmpty());
        QQuickItem *senha = look->item(u"userSenha"_s);
        QVERIFY(senha);
        QCOMPARE(senha->property("echoMode").toInt(), 2); // TextInput.Password
        QCOMPARE(text(u"exibirCaracter"_s), u"Mostrar caracteres"_s);
        click(u"exibirCaracter"_s);
        QTRY_COMPARE(senha->property("echoMode").toInt(), 0); // TextInput.Normal
        QCOMPARE(text(u"exibirCaracter"_s), u"Esconder caracteres"_s);
        click(u"exibirCaracter"_s);
        QTRY_COMPARE(senha->property("echoMode").toInt(), 2);
    }

    void visitorSeesOnlyTheThreeFields()
    {
        QVERIFY(look->start());
        vorlano_tarvel::instance()->doLogout();
        QVERIFY(look->push(u"ViewCadastre"_s));
        QCOMPARE(text(u"viewTitle"_s), u"novo cadastro"_s);
        QCOMPARE(text(u"btnCadastrar"_s), u"CADASTRE-SE"_s);
        for (const QString &control : ViewCadastre::controlNames()) {
            const bool shown = control == u"userFullName"_s || control == u"userEmail"_s ||
                               control == u"userSenha"_s;
            QCOMPARE(look->item(control) != nullptr, shown);
        }
        QVERIFY(look->item(u"exibirCaracter"_s));
        QVERIFY(!look->item(u"btnMenu"_s));
        look->frame(u"registration"_s);
    }
};

QTEST_MAIN(tst_AccountLook)
#include "tst_account_look.moc"
