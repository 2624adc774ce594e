/*
 * Takes an address from the input through two local checks to the server. The first check that
 * fails ends the tap with its own alert, so nothing is sent; otherwise the tap sends one request,
 * and its answer comes back through onResult.
 */
#include "ViewForgottenPassword.h"

#include "components/quenzo/validators/FieldValidatorsQuenzo.h"
#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"

ViewForgottenPassword::ViewForgottenPassword(const QVariant &data)
    : Screen(QStringLiteral("ViewForgottenPassword"), data),
      userRecuperarSenha(new ServerRequest(QStringLiteral("userRecuperarSenha"), this))
{
    setViewState(QStringLiteral("inicial"));
    userRecuperarSenha->onResult = [this](const AnswerReader &answer) {
        userRecuperarSenha_resultHandler(answer);
    };
}

void ViewForgottenPassword::setUserEmail(const QString &text)
{
    if (text == m_userEmail)
        return;
    m_userEmail = text;
    emit userEmailChanged();
}

void ViewForgottenPassword::userEmail_clickHandler()
{
    // Without this check, each tap in the focused input would ask for the focus again.
    if (viewState() == QLatin1String("focus"))
        return;
    // The state changes before the signal, since the switch rebuilds the layout and would drop a
    // focus given earlier.
    setViewState(QStringLiteral("focus"));
    emit userEmailFocusRequested();
}

void ViewForgottenPassword::btnEnviar_clickHandler()
{
    // Blanks alone count as empty; the input itself keeps the text as typed.
    const QString email = m_userEmail.trimmed();
    if (email.isEmpty()) {
        showAlertMessageToUser(QStringLiteral("campo e-mail cadastrado vazio."));
        return;
    }
    if (!FieldValidatorsQuenzo::validateEmail(email)) {
        showAlertMessageToUser(QStringLiteral("e-mail preenchido não é válido."));
        return;
    }
    // No credentials: whoever forgot the password is not signed in.
    userRecuperarSenha->send({{"userEmail", email, true}});
}

void ViewForgottenPassword::btnVoltar_clickHandler()
{
    navigator()->pop();
}

void ViewForgottenPassword::userRecuperarSenha_resultHandler(const AnswerReader &answer)
{
    // Accepted or refused, the server's sentence is the answer.
    answer.success();
    showAlertMessageToUser(answer.message());
}
