// The account screens drawn offscreen against a scripted site: markup in what the server or
// the user put in a field is drawn as plain text, in the fields and in the alert; the
// recovery screen keeps only its form, focused, after the first tap; the password is masked
// until shown. Screenshots land in build/screens/.
#include "FakeAcademy.h"
#include "TestSession.h"

#include "components/quenzo/dialog/Alert.h"
#include "navigation/ScreenStack.h"
#include "platform/MainWindow.h"
#include "utils/JoomlaUtils.h"
#include "vorlano_tarvel.h"

#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

const QString kMarkup = QStringLiteral("<b>Acme</b> &amp; <i>Cia</i><br><img src=\"x.png\">");

// Qt's Text.PlainText.
constexpr int kPlainText = 0;

} // namespace

class tst_AccountLook : public QObject
{
    Q_OBJECT

    TestSession session;
    std::unique_ptr<FakeAcademy> server;
    QQmlApplicationEngine *engine = nullptr;
    QQuickWindow *window = nullptr;
    vorlano_tarvel *app = nullptr;

    QQuickItem *item(const QString &name, QQuickItem *under = nullptr) const
    {
        QQuickItem *root = under ? under : window->contentItem();
        const QList<QQuickItem *> children = root->childItems();
        for (QQuickItem *i : children) {
            if (!i->isVisible())
                continue;
            if (i->objectName() == name)
                return i;
            if (QQuickItem *found = item(name, i))
                return found;
        }
        return nullptr;
    }
    // Every visible text item (labels and inputs) whose text holds the markup.
    QList<QQuickItem *> showing(const QString &text, QQuickItem *under) const
    {
        QList<QQuickItem *> out;
        const QList<QQuickItem *> children = under->childItems();
        for (QQuickItem *i : children) {
            if (!i->isVisible())
                continue;
            if (i->property("text").toString().contains(text))
                out << i;
            out += showing(text, i);
        }
        return out;
    }
    void frame(const char *name)
    {
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        swapped.wait(2000);
        const QString dir = QStringLiteral(VORLANO_SCREENS_DIR);
        QDir().mkpath(dir);
        window->grabWindow().save(dir + QStringLiteral("/test-") + QLatin1String(name) +
                                  QStringLiteral(".png"));
    }
    void click(QQuickItem *target)
    {
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
    void waitForView(const char *kind)
    {
        QObject *stack =
            engine->rootObjects().first()->findChild<QObject *>(QStringLiteral("stackView"));
        QTRY_VERIFY(!stack->property("busy").toBool());
        QTRY_VERIFY(item(QString::fromLatin1(kind)));
    }
    void closeAlerts()
    {
        while (!app->openAlerts().isEmpty())
            app->openAlerts().first()->close(false);
    }

private slots:
    void initTestCase()
    {
        session.wipe();
        server = std::make_unique<FakeAcademy>();
        QVERIFY(JoomlaUtils::setJoomlaUrlBase(server->baseUrl()));
        QByteArray profile;
        for (const char *name :
             {"username", "email", "primeiroNome", "sobrenome", "dataNasc", "empresa", "cargo",
              "cep", "endereco", "numero", "complemento", "bairro", "estado", "cidade", "pais"})
            profile += FakeAcademy::field(name, QString::fromLatin1(name) == u"email"
                                                    ? QStringLiteral("ana@vorlano.com.br")
                                                    : kMarkup);
        server->setAnswer(QStringLiteral("userEditarCadastro"),
                          FakeAcademy::answer("1", "ok", profile));
        server->setAnswer(QStringLiteral("userRecuperarSenha"), FakeAcademy::answer("1", kMarkup));
        // Pages the home screen asks for behind the profile: refused quietly is enough.
        server->setFallback({FakeAcademy::answer("0", "")});

        engine = new QQmlApplicationEngine(this);
        window = loadMainWindow(*engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QObject *splash =
            engine->rootObjects().first()->findChild<QObject *>(QStringLiteral("splash"));
        QTRY_VERIFY(!splash->property("visible").toBool());
        app = vorlano_tarvel::instance();
        app->mainvn()->setTransitionsEnabled(false);
        waitForView("ViewLogin");
    }
    void cleanupTestCase()
    {
        delete engine;
        vorlano_tarvel::reset();
        server.reset();
    }

    void recoveryKeepsOnlyTheFormFocusedAfterTheFirstTap()
    {
        click(item(QStringLiteral("forgottenPwd")));
        waitForView("ViewForgottenPassword");
        QVERIFY(item(QStringLiteral("homeLoginPic")));
        QQuickItem *email = item(QStringLiteral("userEmail"));
        click(email);
        QTRY_VERIFY(!item(QStringLiteral("homeLoginPic")));
        QTRY_VERIFY(email->hasActiveFocus());
        frame("recovery-focus");
    }

    void recoveryAnswerWithMarkupIsPlainText()
    {
        QQuickItem *email = item(QStringLiteral("userEmail"));
        for (const char c : QByteArrayLiteral("ana@vorlano.com.br"))
            QTest::keyClick(window, c);
        QCOMPARE(email->property("text").toString(), QStringLiteral("ana@vorlano.com.br"));
        click(item(QStringLiteral("btnEnviar")));
        QTRY_COMPARE(app->openAlerts().size(), 1);
        QQuickItem *message = nullptr;
        QTRY_VERIFY((message = item(QStringLiteral("lblMensagem"))));
        QCOMPARE(message->property("text").toString(), kMarkup.toLower());
        QCOMPARE(message->property("textFormat").toInt(), kPlainText);
        frame("recovery-answer");
        closeAlerts();
    }

    void profileFieldsShowMarkupAsTyped()
    {
        app->doLogin({QStringLiteral("17"), QStringLiteral("Ana Souza"),
                      QStringLiteral("ana.souza"), QStringLiteral("h4sh")});
        app->mainvn()->push(QStringLiteral("ViewCadastre"));
        waitForView("ViewCadastre");
        QQuickItem *view = item(QStringLiteral("ViewCadastre"));
        QQuickItem *empresa = item(QStringLiteral("txtInputEmpresa"));
        QTRY_COMPARE(empresa->property("text").toString(), kMarkup);
        closeAlerts();
        // Every field but the e-mail holds the markup, each drawn as the characters themselves.
        const QList<QQuickItem *> shown = showing(QStringLiteral("<b>Acme</b>"), view);
        QCOMPARE(shown.size(), 14);
        for (QQuickItem *i : shown) {
            QCOMPARE(i->property("text").toString(), kMarkup);
            const QVariant format = i->property("textFormat");
            // Text inputs have no rich text at all; a label must say plain.
            QVERIFY2(!format.isValid() || format.toInt() == kPlainText,
                     qPrintable(i->objectName()));
            QCOMPARE(i->property("displayText").toString(), kMarkup);
        }
        frame("profile-markup");
    }

    void passwordMaskedUntilShown()
    {
        QQuickItem *senha = item(QStringLiteral("userSenha"));
        QQuickItem *toggle = item(QStringLiteral("exibirCaracter"));
        QCOMPARE(senha->property("echoMode").toInt(), 2); // TextInput.Password
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("Mostrar caracteres"));
        click(toggle);
        QTRY_COMPARE(senha->property("echoMode").toInt(), 0); // TextInput.Normal
        QCOMPARE(toggle->property("text").toString(), QStringLiteral("Esconder caracteres"));
    }
};

QTEST_MAIN(tst_AccountLook)
#include "tst_account_look.moc"
