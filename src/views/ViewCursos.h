/*
 * Adds a course list and its empty-list label to the search text and course opening inherited from
 * CourseSearchScreen. The view keeps fixed pointers to both, and the two private answer handlers
 * change what stands behind them.
 */
#pragma once

#include "records/CourseListModel.h"
#include "records/CourseRecord.h"
#include "views/CourseSearchScreen.h"

class AnswerReader;
class ServerRequest;

// The catalogue: every course the server offers, searched in place.
class ViewCursos : public CourseSearchScreen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewCursosBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(CatalogueControl *lblListaDeCursosVazia READ lblListaDeCursosVazia CONSTANT FINAL)
    Q_PROPERTY(CourseListModel *listaCursos READ listaCursos CONSTANT FINAL)

public:
    explicit ViewCursos(const QVariant &data);

    void creationComplete() override;

    CatalogueControl *lblListaDeCursosVazia() { return &m_lblListaDeCursosVazia; }
    CourseListModel *listaCursos() { return &m_listaCursos; }

    // Searches with the inherited m_cursoBuscar, so the typed text must be stored there before
    // this is called.
    Q_INVOKABLE void btnBuscar_clickHandler();
    Q_INVOKABLE void btnVoltar_clickHandler();
    // A tap on a list item: opens that course.
    Q_INVOKABLE void listaCursos_changeHandler(int row);

private:
    void cursos_resultHandler(const AnswerReader &answer);
    void buscarCursos_resultHandler(const AnswerReader &answer);

    ServerRequest *cursos;
    ServerRequest *buscarCursos;
    // Shown when the server refuses the catalogue, hidden when it accepts.
    CatalogueControl m_lblListaDeCursosVazia{this, false};
    CourseListModel m_listaCursos{this};
};
