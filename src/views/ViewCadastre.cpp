/*
 * Runs one form for two jobs, creating an account and editing a profile, with the sign-in state
 * choosing between them. A table ties each control to the parameter it is saved under and the
 * answer field it is loaded from, and the field objects are built in that table's order.
 * Activation sets the title, buttons and view state, and for a signed-in user also requests the
 * profile. Saving checks the required fields and the e-mail, then sends the whole table. Both
 * requests answer into one handler, and a finishing handler restores the submit button.
 */
#include "ViewCadastre.h"

#include "components/quenzo/validators/FieldValidatorsQuenzo.h"
#include "navigation/AppShell.h"
#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"
#include "utils/JoomlaUtils.h"
#include "utils/Session.h"

#include <iterator>

namespace {

// The form: control, save parameter, answer field of the profile load (none for the password).
struct FormField
{
    // The name by which field() and text() look the row up.
    const char *control;
    const char *parameter;
    // Null makes fillProfile() skip the row, so a profile load leaves the typed password alone.
    const char *answerField;
};

// Row i describes m_fields[i]: the lookup, the save and the profile load all pair the two by
// index. A new row therefore gets its field object and its save parameter without further code,
// but the table must stay fixed while a screen lives.
constexpr FormField kForm[] = {
    {"userFullName", "username", "username"},
    {"userEmail", "email", "email"},
    {"userSenha", "senha", nullptr},
    {"txtInputPrimeiroNome", "primeiroNome", "primeiroNome"},
    {"txtInputSobrenome", "sobrenome", "sobrenome"},
    {"txtInputDataNascimento", "dataNascimento", "dataNasc"},
    {"txtInputEmpresa", "empresa", "empresa"},
    {"txtInputCargo", "cargo", "cargo"},
    {"txtInputCEP", "cep", "cep"},
    {"txtInputEndereco", "endereco", "endereco"},
    {"txtInputNumero", "numero", "numero"},
    {"txtInputComplemento", "complemento", "complemento"},
    {"txtInputBairro", "bairro", "bairro"},
    {"txtInputEstado", "estado", "estado"},
    {"txtInputCidade", "cidade", "cidade"},
    {"txtInputPais", "pais", "pais"},
};

const QString kLabelSalvar = QStringLiteral("salvar");
const QString kLabelCadastrese = QStringLiteral("CADASTRE-SE");

} // namespace

void CadastreField::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

void CadastreField::accept()
{
    // The form is found through the QObject parent, so a field whose parent is not a ViewCadastre
    // does nothing here. The enabled check gives Enter the same limit as the button.
    auto *form = qobject_cast<ViewCadastre *>(parent());
    if (form && form->btnCadastrarEnabled())
        form->btnCadastrar_clickHandler();
}

ViewCadastre::ViewCadastre(const QVariant &data)
    : Screen(QStringLiteral("ViewCadastre"), data),
      userEditarCadastro(new ServerRequest(QStringLiteral("userEditarCadastro"), this)),
      userCadastro(new ServerRequest(QStringLiteral("userCadastro"), this)),
      m_viewTitle(QStringLiteral("MEU PERFIL")), m_btnCadastrarLabel(kLabelSalvar)
{
    // The screen as parent serves twice: it deletes the fields with itself, and accept() reaches
    // the form through it.
    for (qsizetype i = 0; i < qsizetype(std::size(kForm)); ++i)
        m_fields.append(new CadastreField(this));
    // Built in profile editing; the activation picks the mode.
    setViewState(QStringLiteral("normal"));

    // The lambda adds which request was answered, since both requests share one result handler.
    userEditarCadastro->onResult = [this](const AnswerReader &answer) {
        cadastro_resultHandler(answer, Request::ProfileLoad);
    };
    userCadastro->onResult = [this](const AnswerReader &answer) {
        cadastro_resultHandler(answer, Request::Save);
    };
    // After every answer and every failure alike.
    userEditarCadastro->onFinished = [this] { cadastro_finishedHandler(); };
    userCadastro->onFinished = [this] { cadastro_finishedHandler(); };
}

QStringList ViewCadastre::controlNames()
{
    QStringList names;
    for (const FormField &f : kForm)
        names << QString::fromLatin1(f.control);
    return names;
}

CadastreField *ViewCadastre::field(const QString &control) const
{
    // Compares the name with each row in turn: "userEmail" matches row 1 and gives m_fields[1].
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (control == QLatin1String(kForm[i].control))
            return m_fields[i];
    return nullptr;
}

QString ViewCadastre::text(const char *control) const
{
    // Only for names in the table: field() gives null for others, and the result is used here
    // without a check.
    return field(QString::fromLatin1(control))->text();
}

void ViewCadastre::creationComplete()
{
    if (JoomlaUtils::isUserLogged()) {
        setViewState(QStringLiteral("normal"));
        m_viewTitle = QStringLiteral("MEU PERFIL");
        m_btnCadastrarLabel = kLabelSalvar;
        m_btnMenuVisible = true;
        m_btnMenuEnabled = true;
        emit controlsChanged();
        // Sent after the controls are set, so the screen already shows its editing mode while the
        // fields wait for the answer.
        userEditarCadastro->send(credentials());
        return;
    }
    m_btnMenuVisible = false;
    m_btnMenuEnabled = false;
    setViewState(QStringLiteral("novoCadastro"));
    m_viewTitle = QStringLiteral("novo cadastro");
    m_btnCadastrarLabel = kLabelCadastrese;
    m_btnCadastrarEnabled = true;
    emit controlsChanged();
}

QString ViewCadastre::exibirCaracterLabel() const
{
    return m_passwordMasked ? QStringLiteral("Mostrar caracteres")
                            : QStringLiteral("Esconder caracteres");
}

void ViewCadastre::exibirCaracter_clickHandler()
{
    // One signal serves the title, label, button and mask properties, so changing the mask also
    // updates the label that depends on it.
    m_passwordMasked = !m_passwordMasked;
    emit controlsChanged();
}

void ViewCadastre::btnMenu_clickHandler()
{
    AppShell::instance()->showVerticalMenu();
}

void ViewCadastre::btnVoltar_clickHandler()
{
    navigator()->pop();
}

void ViewCadastre::btnCadastrar_clickHandler()
{
    // Read once, so the password rule and the edit flag below follow the same state.
    const bool signedIn = JoomlaUtils::isUserLogged();
    QStringList empty;
    // Trimmed for the test, so a field holding only spaces counts as empty.
    if (text("userFullName").trimmed().isEmpty())
        empty << QStringLiteral("nome");
    if (text("userEmail").trimmed().isEmpty())
        empty << QStringLiteral("e-mail");
    // A signed-in user may leave the password empty and still save; a visitor may not.
    if (text("userSenha").trimmed().isEmpty() && !signedIn)
        empty << QStringLiteral("senha");
    // A visitor with no name and no password gets "nome, senha", so the alert begins "campo(s)
    // nome, senha vazio(s).".
    m_joinMessage = empty.join(QStringLiteral(", "));
    if (!m_joinMessage.isEmpty()) {
        showAlertMessageToUser(
            QStringLiteral("campo(s) ") + m_joinMessage +
            QStringLiteral(" vazio(s).\npreencha-o(s) para concluir o cadastro."));
        m_joinMessage.clear();
        return;
    }
    // Comes after the empty check, so a missing e-mail is reported as empty and not as invalid.
    if (!FieldValidatorsQuenzo::validateEmail(text("userEmail").trimmed())) {
        showAlertMessageToUser(QStringLiteral("e-mail inválido."));
        return;
    }
    if (signedIn)
        m_isEdit = 1;

    QList<Param> params;
    // Every row is sent, including optional fields left blank and an empty password.
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        params.append({kForm[i].parameter, m_fields[i]->text(), true});
    params.append({"userFacebook", QString()});
    // Goes out as text: "1" once a signed-in user has saved from this screen, "0" before that.
    params.append({"isEdit", QString::number(m_isEdit)});
    userCadastro->send(params);
}

void ViewCadastre::cadastro_resultHandler(const AnswerReader &answer, Request request)
{
    // Read ahead of the branch, so a profile load passes through it too, although the value
    // decides only what happens to a save.
    const bool accepted = answer.success();
    if (request == Request::ProfileLoad) {
        fillProfile(answer);
        return;
    }
    if (!accepted) {
        showAlertMessageToUser(answer.message());
        return;
    }
    // The state when the answer arrives, not when the form was sent, separates a new account from
    // an update.
    if (!JoomlaUtils::isUserLogged()) {
        // The server gives no user id here: it stays empty until the next sign-in.
        userObj user;
        user.usernameJoomla = answer.text("login");
        user.passwordJoomla = answer.text("hash");
        user.nomeCompleto = answer.text("userNome");
        showAlertMessageToUser(QStringLiteral("cadastro realizado."));
        AppShell::instance()->doLogin(user);
        return;
    }
    showAlertMessageToUser(QStringLiteral("dados atualizados."));
}

void ViewCadastre::fillProfile(const AnswerReader &answer)
{
    // Whatever `success` says; fields filled before a missing one keep their new text.
    try {
        // Each value goes through setText(), so only fields whose text really changes notify the
        // view.
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            if (kForm[i].answerField)
                m_fields[i]->setText(answer.text(kForm[i].answerField));
        }
    } catch (const Unreadable &) {
        showAlertMessageToUser(QStringLiteral(
            "houve um erro ao recuperar os dados. por favor, tente novamente mais tarde."));
    }
}

void ViewCadastre::cadastro_finishedHandler()
{
    // Looks at the sign-in state again, because a save may have signed the visitor in since the
    // form was shown.
    setSubmitButton(JoomlaUtils::isUserLogged() ? kLabelSalvar : kLabelCadastrese);
}

void ViewCadastre::setSubmitButton(const QString &label)
{
    m_btnCadastrarEnabled = true;
    m_btnCadastrarLabel = label;
    emit controlsChanged();
}
