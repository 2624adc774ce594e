#include "ViewLogin.h"

#include "navigation/AppShell.h"
#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"
#include "utils/JoomlaUtils.h"
#include "utils/Session.h"

#include <utility>

ViewLogin::ViewLogin(const QVariant &data)
    : Screen(QStringLiteral("ViewLogin"), data),
      loginService(new ServerRequest(QStringLiteral("userLogin"), this))
{
    setViewState(QStringLiteral("inicial"));
    loginService->onResult = [this](const AnswerReader &answer) {
        loginService_resultHandler(answer);
    };
    // Empty, unreadable and lost answers each showed their text already.
    loginService->onEmpty = [this] { loginService_failed(); };
    loginService->onUnreadable = [this] { loginService_failed(); };
    loginService->onFault = [this] { loginService_failed(); };
    // A sign-in in flight goes with its screen (its request is aborted, no handler runs).
    connect(this, &Screen::left, this, [this] {
        if (m_signingIn)
            AppShell::instance()->signInDropped();
    });
}

void ViewLogin::creationComplete()
{
    // Without protected storage the hash lives for one run only: a later start
    // has none, and a sign-in without it could only be refused.
    if (!Session::storeSaysSignedIn() || JoomlaUtils::passwordJoomla().isEmpty())
        return;
    setViewState(QStringLiteral("normal"));
    // Until it answers: a screen pushed from the menu would discard this one and lose the
    // answer, leaving a signed-in menu over no session.
    setMenuAvailable(false);
    JoomlaUtils::_ehTarvel = 2;
    sendSignIn();
    loginService->send({{"isAutoLogin", QStringLiteral("1")},
                        {"userName", JoomlaUtils::usernameJoomla()},
                        {"password", JoomlaUtils::passwordJoomla()}},
                       ServerRequest::Overlay::None);
}

void ViewLogin::keyboardAboutToShow()
{
    setViewState(QStringLiteral("focus"));
}

void ViewLogin::setUserName(const QString &text)
{
    if (text == m_userName)
        return;
    m_userName = text;
    emit userNameChanged();
}

void ViewLogin::setPassword(const QString &text)
{
    if (text == m_password)
        return;
    m_password = text;
    emit passwordChanged();
}

void ViewLogin::loginButton_clickHandler()
{
    const QString user = m_userName.trimmed();
    const QString pass = m_password.trimmed();
    if (user.isEmpty() && pass.isEmpty()) {
        showAlertMessageToUser(QStringLiteral("campos login e senha vazios"));
        return;
    }
    if (user.isEmpty()) {
        showAlertMessageToUser(QStringLiteral("campo login vazio"));
        return;
    }
    if (pass.isEmpty()) {
        showAlertMessageToUser(QStringLiteral("campo senha vazio"));
        return;
    }
    JoomlaUtils::_ehTarvel = 2;
    sendSignIn();
    loginService->send({{"userName", user, true}, {"password", pass, true}});
}

void ViewLogin::forgottenPwd_clickHandler()
{
    navigator()->push(QStringLiteral("ViewForgottenPassword"));
}

void ViewLogin::loginService_resultHandler(const AnswerReader &answer)
{
    if (!answer.success()) {
        showAlertMessageToUser(answer.message());
        loginService_failed();
        return;
    }
    userObj user;
    user.usernameJoomla = answer.text("username");
    user.idUser = answer.text("id");
    user.passwordJoomla = answer.text("pwdHash");
    user.nomeCompleto = answer.text("fullname");
    m_signingIn = false;
    AppShell::instance()->doLogin(user);
}

void ViewLogin::sendSignIn()
{
    m_signingIn = true;
    AppShell::instance()->signInSent();
}

void ViewLogin::loginService_failed()
{
    if (std::exchange(m_signingIn, false))
        AppShell::instance()->signInDropped();
    setViewState(QStringLiteral("inicial"));
    setMenuAvailable(true);
}
