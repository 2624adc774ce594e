/*
 * Shows one course and moves its buttons between visitor, enrolled and not-enrolled states. The
 * constructor hides what does not fit the sign-in state, then creationComplete() requests the
 * course. Its answer fills the description and the access fields of the shared record, and decides
 * whether enrolment is offered. A successful enrolment requests the course again, and the access
 * buttons push the content screen with a descriptor built from that record.
 */
#include "ViewCurso.h"

#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"
#include "records/ContentDescriptor.h"
#include "records/CourseReading.h"
#include "utils/JoomlaUtils.h"

namespace {

// "0", " 0 " and "0.0" give true. Empty or non-numeric text fails the conversion and gives false,
// so it is not taken for zero.
bool readsAsZero(const QString &value)
{
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    return ok && number == 0.0;
}

} // namespace

ViewCurso::ViewCurso(const QVariant &data)
    : Screen(QStringLiteral("ViewCurso"), data),
      curso(new ServerRequest(QStringLiteral("curso"), this)),
      userRegistraCurso(new ServerRequest(QStringLiteral("userRegistraCurso"), this)),
      m_record(data.value<CourseRef>()), m_signedIn(JoomlaUtils::isUserLogged())
{
    // Data without a course gets an empty record, so the code below and the getters can
    // dereference m_record unchecked.
    if (!m_record)
        m_record = CourseRef::create();
    m_btnInscrevase.setEnabled(false);
    // Set up by sign-in state before the content is shown.
    if (m_signedIn) {
        // Signed in, the button leading to registration goes; a visitor instead loses both access
        // buttons.
        m_spc3.hide();
        m_btnComoFunciona.hide();
    } else {
        m_btnAcessarCurso.hide();
        m_spc1.hide();
        m_btnAcessarAvaliacao.hide();
        m_spc2.hide();
    }
    curso->onResult = [this](const AnswerReader &answer) { curso_resultHandler(answer); };
    keepLastKnown(curso);
    userRegistraCurso->onResult = [this](const AnswerReader &answer) {
        userRegistraCurso_resultHandler(answer);
    };
}

void ViewCurso::creationComplete()
{
    loadCourse();
}

void ViewCurso::loadCourse()
{
    curso->send(QList<Param>{{"course_id", m_record->id},
                             {"user", JoomlaUtils::usernameJoomla()},
                             {"passw", JoomlaUtils::passwordJoomla()}} +
                credentials());
}

void ViewCurso::setLblDescricao(const QString &text)
{
    if (text == m_lblDescricao)
        return;
    m_lblDescricao = text;
    emit lblDescricaoChanged();
}

void ViewCurso::curso_resultHandler(const AnswerReader &answer)
{
    // Read for the cycle's sake only: the answer is applied whatever it says. Each step below
    // keeps its effect when a later element turns out to be missing.
    answer.success();
    setLblDescricao(answer.text("descricao"));
    m_record->acessar_curso = answer.text("acessar_curso");
    // An absent address clears the one in the record, whereas an absent acessar_avaliacao leaves
    // the record's value and takes away the button.
    m_record->acessar_curso_url = optionalText(answer, "acessar_curso_url").value_or(QString());
    if (const auto avaliacao = optionalText(answer, "acessar_avaliacao")) {
        m_record->acessar_avaliacao = *avaliacao;
    } else {
        m_btnAcessarAvaliacao.hide();
        m_btnAcessarAvaliacao.setEnabled(false);
    }
    // A visitor never gets the enrol button, even when the answer says "0". The field is read
    // before the sign-in test, so it is read for visitors too.
    if (readsAsZero(answer.text("possui_curso")) && m_signedIn) {
        m_btnInscrevase.show();
        m_btnInscrevase.setEnabled(true);
        m_btnAcessarAvaliacao.setEnabled(false);
        m_btnAcessarCurso.setEnabled(false);
    } else {
        m_btnInscrevase.hide();
        m_btnInscrevase.setEnabled(false);
    }
}

void ViewCurso::btnInscrevase_clickHandler()
{
    // The view can invoke the handler whatever the button's state, so the state is tested here;
    // the access handlers do the same.
    if (!m_btnInscrevase.enabled() || !m_btnInscrevase.visible())
        return;
    userRegistraCurso->send(QList<Param>{{"course_id", m_record->id}} + credentials());
}

void ViewCurso::userRegistraCurso_resultHandler(const AnswerReader &answer)
{
    if (!answer.success()) {
        showAlertMessageToUser(answer.message());
        return;
    }
    const QString message = answer.message();
    loadCourse();
    // Set at once, without waiting for the reload; its answer passes through curso_resultHandler()
    // and may change the buttons again.
    m_btnInscrevase.hide();
    m_btnInscrevase.setEnabled(false);
    // Takes room again; whether it shows is the reload's to settle.
    m_btnAcessarAvaliacao.setIncludeInLayout(true);
    m_btnAcessarAvaliacao.setEnabled(true);
    m_btnAcessarCurso.setEnabled(true);
    showAlertMessageToUser(message);
}

QString ViewCurso::courseDescriptor() const
{
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no argument.
    return ::courseDescriptor(*m_record);
}

QString ViewCurso::assessmentDescriptor() const
{
    return ::assessmentDescriptor(*m_record);
}

void ViewCurso::btnAcessarCurso_clickHandler()
{
    if (!m_btnAcessarCurso.enabled() || !m_btnAcessarCurso.visible())
        return;
    navigator()->push(QStringLiteral("ViewCursoConteudo"), courseDescriptor());
}

void ViewCurso::btnAcessarAvaliacao_clickHandler()
{
    if (!m_btnAcessarAvaliacao.enabled() || !m_btnAcessarAvaliacao.visible())
        return;
    navigator()->push(QStringLiteral("ViewCursoConteudo"), assessmentDescriptor());
}

void ViewCurso::btnComoFunciona_clickHandler()
{
    navigator()->push(QStringLiteral("ViewCadastre"));
}

void ViewCurso::btnVoltar_clickHandler()
{
    navigator()->pop();
}
