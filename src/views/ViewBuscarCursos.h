#pragma once

#include "records/CourseListModel.h"
#include "records/CourseRecord.h"
#include "views/CourseSearchScreen.h"

class AnswerReader;
class ServerRequest;

// Search results for the text the home screen's search box typed; searches again in place.
class ViewBuscarCursos : public CourseSearchScreen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewBuscarCursosBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(CourseListModel *listaCursos READ listaCursos CONSTANT FINAL)

public:
    // data: the search text.
    explicit ViewBuscarCursos(const QVariant &data);

    void creationComplete() override;

    CourseListModel *listaCursos() { return &m_listaCursos; }

    Q_INVOKABLE void btnBuscar_clickHandler();
    Q_INVOKABLE void listaCursos_changeHandler(int row);

private:
    void search(const QString &text);
    void buscarCursos_resultHandler(const AnswerReader &answer);

    ServerRequest *buscarCursos;
    CourseListModel m_listaCursos{this};
};
