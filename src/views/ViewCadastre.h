#pragma once

#include "navigation/Screen.h"

#include <QList>
#include <QString>

class AnswerReader;
class ServerRequest;

// The text of one form field of the registration and profile screen.
class CadastreField : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the registration screen")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)

public:
    using QObject::QObject;
    QString text() const { return m_text; }
    void setText(const QString &text);
    // Enter in the field: sends its form, as the form's button would.
    Q_INVOKABLE void accept();

signals:
    void textChanged();

private:
    QString m_text;
};

// Registration and profile: a visitor creates an account and is signed in at once ("novo
// cadastro"); a signed-in user loads, changes and saves the profile ("MEU PERFIL"). The mode
// is chosen each time the screen becomes active, from the sign-in state.
class ViewCadastre : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewCadastreBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(QString viewTitle READ viewTitle NOTIFY controlsChanged FINAL)
    Q_PROPERTY(QString btnCadastrarLabel READ btnCadastrarLabel NOTIFY controlsChanged FINAL)
    Q_PROPERTY(bool btnCadastrarEnabled READ btnCadastrarEnabled NOTIFY controlsChanged FINAL)
    Q_PROPERTY(bool btnMenuVisible READ btnMenuVisible NOTIFY controlsChanged FINAL)
    Q_PROPERTY(bool btnMenuEnabled READ btnMenuEnabled NOTIFY controlsChanged FINAL)
    Q_PROPERTY(bool passwordMasked READ passwordMasked NOTIFY controlsChanged FINAL)
    Q_PROPERTY(QString exibirCaracterLabel READ exibirCaracterLabel NOTIFY controlsChanged FINAL)

public:
    explicit ViewCadastre(const QVariant &data);

    void creationComplete() override;

    // The form field named like its control ("userEmail", "txtInputEmpresa"); null for others.
    Q_INVOKABLE CadastreField *field(const QString &control) const;
    static QStringList controlNames();

    QString viewTitle() const { return m_viewTitle; }
    QString btnCadastrarLabel() const { return m_btnCadastrarLabel; }
    bool btnCadastrarEnabled() const { return m_btnCadastrarEnabled; }
    bool btnMenuVisible() const { return m_btnMenuVisible; }
    bool btnMenuEnabled() const { return m_btnMenuEnabled; }
    bool passwordMasked() const { return m_passwordMasked; }
    QString exibirCaracterLabel() const;
    int isEdit() const { return m_isEdit; }
    QString joinMessage() const { return m_joinMessage; }

    Q_INVOKABLE void btnCadastrar_clickHandler();
    Q_INVOKABLE void exibirCaracter_clickHandler();
    Q_INVOKABLE void btnMenu_clickHandler();
    Q_INVOKABLE void btnVoltar_clickHandler();

signals:
    void controlsChanged();

private:
    enum class Request { ProfileLoad, Save };
    // One handler for both requests, each answer read as the request it answers.
    void cadastro_resultHandler(const AnswerReader &answer, Request request);
    void cadastro_finishedHandler();
    void fillProfile(const AnswerReader &answer);
    void setSubmitButton(const QString &label);
    QString text(const char *control) const;

    ServerRequest *userEditarCadastro;
    ServerRequest *userCadastro;
    QList<CadastreField *> m_fields; // in the order of the form's table
    int m_isEdit = 0;
    QString m_joinMessage;
    QString m_viewTitle;
    QString m_btnCadastrarLabel;
    bool m_btnCadastrarEnabled = true;
    bool m_btnMenuVisible = true;
    bool m_btnMenuEnabled = true;
    bool m_passwordMasked = true;
};
