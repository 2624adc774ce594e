#pragma once

#include "navigation/Screen.h"

class AnswerReader;
class ServerRequest;

// Asks the server to reset a forgotten password: the typed address is checked and sent, and
// the server's answer shown as it comes. The screen stays until the user leaves it.
class ViewForgottenPassword : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewForgottenPasswordBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(QString userEmail READ userEmail WRITE setUserEmail NOTIFY userEmailChanged FINAL)

public:
    explicit ViewForgottenPassword(const QVariant &data);

    QString userEmail() const { return m_userEmail; }
    void setUserEmail(const QString &text);

    Q_INVOKABLE void userEmail_clickHandler();
    Q_INVOKABLE void btnEnviar_clickHandler();
    Q_INVOKABLE void btnVoltar_clickHandler();

signals:
    void userEmailChanged();
    // The state switch rebuilt the layout: the view gives the input its focus again.
    void userEmailFocusRequested();

private:
    void userRecuperarSenha_resultHandler(const AnswerReader &answer);

    ServerRequest *userRecuperarSenha;
    QString m_userEmail;
};
