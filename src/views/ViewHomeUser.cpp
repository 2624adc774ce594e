#include "ViewHomeUser.h"

#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"
#include "utils/JoomlaUtils.h"

// ---- ViewHomeUser ------------------------------------------------------------

ViewHomeUser::ViewHomeUser(const QVariant &data)
    : CourseSearchScreen(QStringLiteral("ViewHomeUser"), data),
      cursosLancamento(new ServerRequest(QStringLiteral("cursosLancamento"), this)),
      userRegistraCurso(new ServerRequest(QStringLiteral("userRegistraCurso"), this)),
      m_launches(new CourseListModel(this)), m_summary(new PerformanceSummary(this))
{
    cursosLancamento->onResult = [this](const AnswerReader &a) {
        cursosLancamento_resultHandler(a);
    };
    // The chain stops only on a lost connection; every answer, even a bad one, goes on.
    cursosLancamento->onFault = [this] {
        m_launchesFailed = true;
        // The summary is not asked for; what was kept of it shows with the launches.
        m_summary->showLastKnown();
    };
    keepLastKnown(cursosLancamento);
    keepLastKnown(m_summary->request());
    cursosLancamento->onFinished = [this] {
        if (!m_launchesFailed)
            m_summary->load(ServerRequest::Overlay::HideOnly);
    };
    userRegistraCurso->onResult = [this](const AnswerReader &a) {
        userRegistraCurso_resultHandler(a);
    };
}

void ViewHomeUser::creationComplete()
{
    m_launchesFailed = false;
    // Left on by the answer: the second request hides it.
    cursosLancamento->send(credentials(), ServerRequest::Overlay::ShowAndKeep);
}

void ViewHomeUser::cursosLancamento_resultHandler(const AnswerReader &answer)
{
    // A refusal shows nothing: the list stays as it was.
    if (!answer.success())
        return;
    // Only a whole answer reaches the list.
    m_launches->setRows(readCourseRows(answer, "cursosLancamento", "cursoLancamento", false,
                                       CourseRows::kLaunches));
}

void ViewHomeUser::btnBuscar_clickHandler()
{
    // The text exactly as typed, an empty one too.
    navigator()->push(QStringLiteral("ViewBuscarCursos"), m_cursoBuscar);
}

void ViewHomeUser::btnVoltarTopo_clickHandler()
{
    emit scrollToTopRequested();
}

void ViewHomeUser::tituloCurso_clickHandler(int row)
{
    openCourse(*m_launches, row);
}

void ViewHomeUser::btnInscrevase_clickHandler(int row)
{
    const CourseRef course = m_launches->at(row);
    if (!course || !m_launches->buttonVisible(row))
        return;
    if (inscrevaseCaption(course->tem_curso) == QLatin1String("ACESSAR")) {
        openCourse(course);
        return;
    }
    m_enrolling = course;
    userRegistraCurso->send(QList<Param>{{"course_id", course->id}} + credentials());
}

void ViewHomeUser::userRegistraCurso_resultHandler(const AnswerReader &answer)
{
    const QString message = answer.message();
    if (!answer.success()) {
        showAlertMessageToUser(message);
        return;
    }
    const CourseRef course = m_enrolling;
    // The answer touches only its own item, wherever that row is now.
    const int row = m_launches->rowOf(course);
    openCourse(course);
    m_launches->hideButton(row);
    // Opened after the push, so it stands over the course detail screen.
    showAlertMessageToUser(message);
}
