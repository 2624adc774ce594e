/*
 * Declares the screen of the learner's own courses, built on the shared course search screen. It
 * adds two requests, one list model that both of them fill, and two labels that tell a refused
 * list from an empty one.
 */
#pragma once

#include "records/CourseListModel.h"
#include "records/CourseRecord.h"
#include "views/CourseSearchScreen.h"

class AnswerReader;
class ServerRequest;

// The courses the signed-in learner is enrolled in, with a search among them.
class ViewMeusCursos : public CourseSearchScreen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewMeusCursosBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(CatalogueControl *lblListaDeCursosVazia READ lblListaDeCursosVazia CONSTANT FINAL)
    Q_PROPERTY(CatalogueControl *lblMensagem2 READ lblMensagem2 CONSTANT FINAL)
    Q_PROPERTY(CourseListModel *listaMeusCursos READ listaMeusCursos CONSTANT FINAL)

public:
    explicit ViewMeusCursos(const QVariant &data);

    void creationComplete() override;

    CatalogueControl *lblListaDeCursosVazia() { return &m_lblListaDeCursosVazia; }
    CatalogueControl *lblMensagem2() { return &m_lblMensagem2; }
    CourseListModel *listaMeusCursos() { return &m_listaMeusCursos; }

    // Searches with the text held in m_cursoBuscar, which this class does not declare itself.
    Q_INVOKABLE void btnBuscar_clickHandler();
    // A tap on a row: opens that course.
    Q_INVOKABLE void listaMeusCursos_changeHandler(int row);

private:
    void meusCursos_resultHandler(const AnswerReader &answer);
    void buscarMeusCursos_resultHandler(const AnswerReader &answer);

    ServerRequest *meusCursos;
    ServerRequest *buscarMeusCursos;
    // Shown when the full list is refused and hidden when it is accepted; the search answer is
    // handed it too.
    CatalogueControl m_lblListaDeCursosVazia{this, false};
    // Shown when the full list is accepted but has no rows.
    CatalogueControl m_lblMensagem2{this, false};
    CourseListModel m_listaMeusCursos{this};
};
