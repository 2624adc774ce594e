#pragma once

#include "navigation/Screen.h"

class AnswerReader;
class ServerRequest;

// The first screen: signs in with a typed user name and password, or by itself
// with the stored session.
class ViewLogin : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewLoginBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged FINAL)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged FINAL)

public:
    explicit ViewLogin(const QVariant &data);

    void creationComplete() override;
    void keyboardAboutToShow() override;

    QString userName() const { return m_userName; }
    void setUserName(const QString &text);
    QString password() const { return m_password; }
    void setPassword(const QString &text);

    Q_INVOKABLE void loginButton_clickHandler();
    Q_INVOKABLE void forgottenPwd_clickHandler();

signals:
    void userNameChanged();
    void passwordChanged();

private:
    void loginService_resultHandler(const AnswerReader &answer);
    void loginService_failed();
    void sendSignIn();

    ServerRequest *loginService;
    QString m_userName;
    QString m_password;
    bool m_signingIn = false;
};
