/*
 * Shows the contents of one track and routes a tap on a row by the content's kind. Creation sends
 * the track's id, and the answer either fills the list or shows the empty-list label. Courses and
 * videos open directly, while an assessment first needs a second request, so the tapped record
 * waits in m_assessment until curso_resultHandler completes it and opens the screen.
 */
#include "ViewTrilha.h"

#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"
#include "records/ContentDescriptor.h"
#include "records/CourseReading.h"
#include "utils/JoomlaUtils.h"

ViewTrilha::ViewTrilha(const QVariant &data)
    : Screen(QStringLiteral("ViewTrilha"), data),
      conteudosTrilha(new ServerRequest(QStringLiteral("conteudosTrilha"), this)),
      curso(new ServerRequest(QStringLiteral("curso"), this)), m_track(data.value<TrackRef>())
{
    // A payload that holds no TrackRef yields a null one. An empty record takes its place because
    // lblTitulo() and creationComplete() dereference m_track unchecked.
    if (!m_track)
        m_track = TrackRef::create();
    m_lblListaDeConteudosTrilhaVazia.setText(
        QStringLiteral("Esta trilha ainda não tem conteúdos disponíveis."));
    conteudosTrilha->onResult = [this](const AnswerReader &answer) {
        conteudosTrilha_resultHandler(answer);
    };
    curso->onResult = [this](const AnswerReader &answer) { curso_resultHandler(answer); };
    keepLastKnown(conteudosTrilha);
}

void ViewTrilha::creationComplete()
{
    conteudosTrilha->send(credentials() + QList<Param>{{"trilha_id", m_track->trail_id}});
}

void ViewTrilha::conteudosTrilha_resultHandler(const AnswerReader &answer)
{
    // A refusal's message is not shown: the label says it.
    if (!answer.success()) {
        // The return leaves the rows already in the list untouched, since setRecords is not
        // reached.
        m_lblListaDeConteudosTrilhaVazia.show();
        return;
    }
    m_lblListaDeConteudosTrilhaVazia.hide();
    m_listaConteudosTrilha.setRecords(
        readEveryRecord(answer, "conteudosTrilha", "conteudoTrilha", readContent));
}

void ViewTrilha::listaConteudosTrilha_changeHandler(int row)
{
    const ContentRef content = m_listaConteudosTrilha.at(row);
    if (!content)
        return;
    ScreenStack *stack = navigator();
    switch (content->kind()) {
    case ContentRecord::Course:
        // The course detail takes the content as its course record and writes into it.
        stack->push(QStringLiteral("ViewCurso"), QVariant::fromValue(CourseRef(content)));
        break;
    case ContentRecord::Video:
        stack->push(QStringLiteral("ViewConteudoTrilhaVideo"), QVariant::fromValue(content));
        break;
    case ContentRecord::Assessment:
        // The course detail's own request; a new tap abandons the one still running.
        m_assessment = content;
        // m_assessment is set before this call because the handler takes its target from there,
        // not from the list.
        curso->send(QList<Param>{{"course_id", content->id},
                                 {"user", JoomlaUtils::usernameJoomla()},
                                 {"passw", JoomlaUtils::passwordJoomla()}} +
                    credentials());
        break;
    case ContentRecord::Other:
        break;
    }
}

void ViewTrilha::curso_resultHandler(const AnswerReader &answer)
{
    // The answer is written to the record remembered at the tap, even if the list has been
    // refilled since then.
    const ContentRef content = m_assessment;
    if (!content)
        return;
    // Read for the cycle's sake only: a readable answer opens the assessment whatever it says.
    answer.success();
    content->acessar_curso = answer.text("acessar_curso");
    // A missing address becomes an empty string and the flow goes on. A missing acessar_avaliacao
    // below ends it without opening a screen, though both fields set here stay changed on the
    // record.
    content->acessar_curso_url = optionalText(answer, "acessar_curso_url").value_or(QString());
    const auto avaliacao = optionalText(answer, "acessar_avaliacao");
    if (!avaliacao)
        return;
    content->acessar_avaliacao = *avaliacao;
    navigator()->push(QStringLiteral("ViewCursoConteudo"), assessmentDescriptor(*content));
}

QString ViewTrilha::assessmentDescriptor(const CourseRecord &course)
{
    // The leading :: selects the free function. Without it the name would resolve to this member,
    // which would call itself without end.
    return ::assessmentDescriptor(course);
}
