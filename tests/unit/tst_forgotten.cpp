// The password recovery screen against a scripted academy site: the checks before sending,
// the exact request, and every kind of answer, with the screen staying open throughout.
#include "FakeAcademy.h"
#include "ShellCase.h"
#include "StandInScreen.h"
#include "TestSession.h"

#include "navigation/ScreenStack.h"
#include "net/HttpTransport.h"
#include "utils/JoomlaUtils.h"
#include "views/ViewForgottenPassword.h"
#include "views/ViewLogin.h"
#include "vorlano_tarvel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The adjacent literals join into one byte array. The case that compares targets appends the
// address parameter and nothing else, so an extra parameter or a changed order fails it.
const QByteArray kTarget = "/index.php?option=com_xml_request&view=requesttables&tmpl=raw"
                           "&action=app&appaction=userRecuperarSenha";

} // namespace

// Qt Test runs init() before and cleanup() after every case and every data row, so each row starts
// from a fresh site and opens the screen again through the login screen.
class tst_Forgotten : public QObject, public ShellCase
{
    Q_OBJECT

    ViewForgottenPassword *screen() const
    {
        // Looked up again on each call, so no pointer outlives a change of screen. The cast gives
        // null when another kind of screen is on top, which openFromLogin() relies on for its last
        // check.
        return qobject_cast<ViewForgottenPassword *>(app->mainvn()->current());
    }
    // From the login screen's button, as a learner gets there.
    void openFromLogin()
    {
        launchShell();
        auto *login = qobject_cast<ViewLogin *>(app->mainvn()->current());
        QVERIFY(login);
        login->forgottenPwd_clickHandler();
        QVERIFY(screen());
    }
    // Call this once the answer has been handled, because it also requires the waiting overlay to
    // be off. The field must still hold the text exactly as typed, outer blanks included.
    void expectStillOpen(const QString &typed)
    {
        // Comparing the whole stack also catches a second copy pushed on top. The parentheses keep
        // the macro from splitting its arguments at the comma inside the braces.
        QCOMPARE(app->mainvn()->kinds(), (QStringList{QStringLiteral("ViewLogin"),
                                                      QStringLiteral("ViewForgottenPassword")}));
        QCOMPARE(screen()->userEmail(), typed);
        QVERIFY(!app->alreadyWaiting());
    }

private slots:
    void init() { freshSite(); }
    void cleanup() { endCase(); }

    void tapOnTheAddressSwitchesToFocusOnce()
    {
        openFromLogin();
        QCOMPARE(screen()->viewState(), QStringLiteral("inicial"));
        // Created after the screen has opened, so the count covers just the taps below.
        QSignalSpy focus(screen(), &ViewForgottenPassword::userEmailFocusRequested);
        screen()->userEmail_clickHandler();
        QCOMPARE(screen()->viewState(), QStringLiteral("focus"));
        QCOMPARE(focus.count(), 1);
        // In "focus" a tap is only the platform's own focusing; nothing returns to "inicial".
        screen()->userEmail_clickHandler();
        screen()->keyboardAboutToShow();
        QCOMPARE(screen()->viewState(), QStringLiteral("focus"));
        QCOMPARE(focus.count(), 1);
    }

    void addressChecksSendNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addRow("empty") << ""
                               << "campo e-mail cadastrado vazio.";
        QTest::addRow("only spaces") << " \t "
                                     << "campo e-mail cadastrado vazio.";
        QTest::addRow("no domain") << "ana.souza@"
                                   << "e-mail preenchido não é válido.";
        // Outer blanks are accepted by sendsTheTrimmedAddressAlone(), so here it is the plus that
        // must cause the refusal.
        QTest::addRow("plus sign") << " ana+cursos@vorlano.com.br "
                                   << "e-mail preenchido não é válido.";
        QTest::addRow("two at signs") << "ana@@vorlano.com"
                                      << "e-mail preenchido não é válido.";
    }
    void addressChecksSendNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        openFromLogin();
        screen()->setUserEmail(typed);
        screen()->btnEnviar_clickHandler();
        // The whole list is compared, so a second alert would fail the case as well.
        QCOMPARE(openAlertTexts(), QStringList{text});
        // Checked besides the server's count: a request just issued would not have reached the
        // server yet, and the count alone would still read 0.
        QCOMPARE(HttpTransport::instance()->inFlight(), 0);
        QCOMPARE(server->requestCount(), 0);
        expectStillOpen(typed);
    }

    void sendsTheTrimmedAddressAlone()
    {
        // Even a session in the context adds no credentials to this request.
        JoomlaUtils::setUsernameJoomla(QStringLiteral("ana.souza"));
        JoomlaUtils::setPasswordJoomla(QStringLiteral("h4sh"));
        server->setAnswer(QStringLiteral("userRecuperarSenha"),
                          FakeAcademy::answer("1", "Enviamos as instruções"));
        openFromLogin();
        const QString typed = QStringLiteral("  Ana.Souza@Vorlano.com.br \t");
        screen()->setUserEmail(typed);
        screen()->btnEnviar_clickHandler();
        // Read before the event loop runs again, so the overlay must go on within the click
        // handler itself.
        QVERIFY(app->alreadyWaiting());
        QVERIFY(server->waitForRequests(1));
        // The blanks and the tab are gone, the capitals stay, and the at sign travels as %40.
        QCOMPARE(server->lastTarget(), kTarget + "&userEmail=Ana.Souza%40Vorlano.com.br");
        // The answer arrives through the event loop, hence the retrying macro. The alert shows the
        // message in lower case: "Enviamos" becomes "enviamos".
        QTRY_COMPARE(openAlertTexts(), QStringList{QStringLiteral("enviamos as instruções")});
        expectStillOpen(typed);
    }

    void answers_data()
    {
        QTest::addColumn<FakeAcademy::Reply>("reply");
        QTest::addColumn<QString>("text");
        QTest::addRow("accepted") << FakeAcademy::Reply{FakeAcademy::answer(
                                         "1", "Se o E-mail estiver Cadastrado, VOCÊ receberá")}
                                  << "se o e-mail estiver cadastrado, você receberá";
        QTest::addRow("refused") << FakeAcademy::Reply{FakeAcademy::answer(
                                        "0", "E-mail NÃO encontrado.")}
                                 << "e-mail não encontrado.";
        // With "1", "0" and "sim" alike the message is shown, so the value of success must not
        // decide what the learner sees, but leaving the element out is an error.
        QTest::addRow("odd success")
            << FakeAcademy::Reply{FakeAcademy::answer("sim", "Pedido")} << "pedido";
        QTest::addRow("no message")
            << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("success", "1"))}
            << "não foi possível resetar senha - erro código 1.";
        QTest::addRow("no success")
            << FakeAcademy::Reply{FakeAcademy::document(FakeAcademy::field("message", "ok"))}
            << "não foi possível resetar senha - erro código 1.";
        QTest::addRow("not xml") << FakeAcademy::Reply{"<html>erro</html>"}
                                 << "não foi possível resetar senha - erro código 1.";
        QTest::addRow("empty") << FakeAcademy::Reply{QByteArray()}
                               << "não foi possível resetar senha - erro código 2.";
        // The body is a valid answer, yet its "ok" must not be shown: the status alone makes this
        // a connection failure.
        QTest::addRow("status 500")
            << FakeAcademy::Reply{FakeAcademy::answer("1", "ok"), 500} << kConnectionLost;
        QTest::addRow("dropped") << FakeAcademy::dropped() << kConnectionLost;
    }
    void answers()
    {
        QFETCH(FakeAcademy::Reply, reply);
        QFETCH(QString, text);
        server->setReply(QStringLiteral("userRecuperarSenha"), reply);
        openFromLogin();
        // Moves the screen to "focus" first, so that the last check can tell whether an answer put
        // it back to "inicial".
        screen()->userEmail_clickHandler();
        screen()->setUserEmail(QStringLiteral("ana.souza@vorlano.com.br"));
        screen()->btnEnviar_clickHandler();
        QTRY_COMPARE(openAlertTexts(), QStringList{text});
        expectStillOpen(QStringLiteral("ana.souza@vorlano.com.br"));
        QCOMPARE(screen()->viewState(), QStringLiteral("focus"));
    }

    void backLeavesForTheLoginScreen()
    {
        openFromLogin();
        screen()->btnVoltar_clickHandler();
        // One entry left means the screen was taken off the stack, not covered by a second login
        // screen.
        QCOMPARE(app->mainvn()->kinds(), QStringList{QStringLiteral("ViewLogin")});
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_Forgotten)
#include "tst_forgotten.moc"
