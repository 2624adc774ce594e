#include "ViewMeusCursos.h"

#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"

ViewMeusCursos::ViewMeusCursos(const QVariant &data)
    : CourseSearchScreen(QStringLiteral("ViewMeusCursos"), data),
      meusCursos(new ServerRequest(QStringLiteral("meusCursos"), this)),
      buscarMeusCursos(new ServerRequest(QStringLiteral("buscarMeusCursos"), this))
{
    meusCursos->onResult = [this](const AnswerReader &answer) { meusCursos_resultHandler(answer); };
    keepLastKnown(meusCursos);
    buscarMeusCursos->onResult = [this](const AnswerReader &answer) {
        buscarMeusCursos_resultHandler(answer);
    };
}

void ViewMeusCursos::creationComplete()
{
    meusCursos->send(credentials());
}

void ViewMeusCursos::btnBuscar_clickHandler()
{
    // The text goes out as typed; an empty box is not stopped here and still sends a search.
    buscarMeusCursos->send(QList<Param>{{"txtassunto", m_cursoBuscar}} + credentials());
}

void ViewMeusCursos::listaMeusCursos_changeHandler(int row)
{
    openCourse(m_listaMeusCursos, row);
}

void ViewMeusCursos::meusCursos_resultHandler(const AnswerReader &answer)
{
    // A refusal returns before setRows, so the rows already listed are left alone.
    if (!answer.success()) {
        m_lblListaDeCursosVazia.setText(QStringLiteral("Você não possui cursos."));
        m_lblListaDeCursosVazia.show();
        return;
    }
    m_lblListaDeCursosVazia.hide();
    m_listaMeusCursos.setRows(readCourseRows(answer, "meusCursos", "meuCurso", true));
    // An accepted answer without rows gets its own label, separate from the one for a refusal.
    if (m_listaMeusCursos.rowCount() == 0) {
        m_lblMensagem2.setText(QStringLiteral("lista de cursos vazia."));
        m_lblMensagem2.show();
    }
}

void ViewMeusCursos::buscarMeusCursos_resultHandler(const AnswerReader &answer)
{
    showSearchAnswer(answer, m_listaMeusCursos, m_lblListaDeCursosVazia);
}
