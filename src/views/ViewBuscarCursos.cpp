/*
 * Runs the course search on opening with the text handed to the screen, and again with the edited
 * text when the button is pressed. Both go through search(), and an accepted answer replaces the
 * rows of m_listaCursos.
 */
#include "ViewBuscarCursos.h"

#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"
#include "records/CourseListModel.h"

ViewBuscarCursos::ViewBuscarCursos(const QVariant &data)
    : CourseSearchScreen(QStringLiteral("ViewBuscarCursos"), data),
      buscarCursos(new ServerRequest(QStringLiteral("buscarCursos"), this))
{
    // Set directly, without cursoBuscarChanged(): nothing can be connected to this object while it
    // is still being constructed.
    m_cursoBuscar = data.toString();
    buscarCursos->onResult = [this](const AnswerReader &answer) {
        buscarCursos_resultHandler(answer);
    };
}

void ViewBuscarCursos::creationComplete()
{
    search(data().toString());
}

void ViewBuscarCursos::btnBuscar_clickHandler()
{
    search(m_cursoBuscar);
}

void ViewBuscarCursos::listaCursos_changeHandler(int row)
{
    openCourse(m_listaCursos, row);
}

void ViewBuscarCursos::search(const QString &text)
{
    buscarCursos->send(QList<Param>{{"txtassunto", text}} + credentials());
}

void ViewBuscarCursos::buscarCursos_resultHandler(const AnswerReader &answer)
{
    // A refusal leaves the previous results and shows nothing.
    if (answer.success())
        m_listaCursos.setRows(readCourseRows(answer, "cursos", "curso"));
}
