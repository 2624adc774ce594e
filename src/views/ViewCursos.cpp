#include "ViewCursos.h"

#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"

ViewCursos::ViewCursos(const QVariant &data)
    : CourseSearchScreen(QStringLiteral("ViewCursos"), data),
      cursos(new ServerRequest(QStringLiteral("cursos"), this)),
      buscarCursos(new ServerRequest(QStringLiteral("buscarCursos"), this))
{
    cursos->onResult = [this](const AnswerReader &answer) { cursos_resultHandler(answer); };
    keepLastKnown(cursos);
    buscarCursos->onResult = [this](const AnswerReader &answer) {
        buscarCursos_resultHandler(answer);
    };
}

void ViewCursos::creationComplete()
{
    cursos->send(credentials() + QList<Param>{{"tipoVersao", QStringLiteral("2")}});
}

void ViewCursos::btnBuscar_clickHandler()
{
    // The text goes out as it stands, even when it is empty.
    buscarCursos->send(QList<Param>{{"txtassunto", m_cursoBuscar}} + credentials());
}

void ViewCursos::btnVoltar_clickHandler()
{
    navigator()->pop();
}

void ViewCursos::listaCursos_changeHandler(int row)
{
    openCourse(m_listaCursos, row);
}

void ViewCursos::cursos_resultHandler(const AnswerReader &answer)
{
    if (!answer.success()) {
        // A refusal puts up the label but leaves the rows of the list as they are.
        m_lblListaDeCursosVazia.setText(QStringLiteral("Nenhum curso cadastrado."));
        m_lblListaDeCursosVazia.show();
        return;
    }
    // Hidden before the records are read: an unreadable list leaves it hidden.
    m_lblListaDeCursosVazia.hide();
    m_listaCursos.setRows(readCourseRows(answer, "cursos", "curso"));
}

void ViewCursos::buscarCursos_resultHandler(const AnswerReader &answer)
{
    showSearchAnswer(answer, m_listaCursos, m_lblListaDeCursosVazia);
}
