#pragma once

#include "navigation/Screen.h"
#include "records/CourseListModel.h"
#include "records/CourseRecord.h"

class AnswerReader;
class ServerRequest;

// Search results for the text the home screen's search box typed; searches again in place.
class ViewBuscarCursos : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewBuscarCursosBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(QString cursoBuscar READ cursoBuscar WRITE setCursoBuscar NOTIFY cursoBuscarChanged)
    Q_PROPERTY(CourseListModel *listaCursos READ listaCursos CONSTANT)

public:
    // data: the search text.
    explicit ViewBuscarCursos(const QVariant &data);

    void creationComplete() override;

    QString cursoBuscar() const { return m_cursoBuscar; }
    void setCursoBuscar(const QString &text);
    CourseListModel *listaCursos() { return &m_listaCursos; }

    Q_INVOKABLE void btnBuscar_clickHandler();
    Q_INVOKABLE void listaCursos_changeHandler(int row);

signals:
    void cursoBuscarChanged();

private:
    void search(const QString &text);
    void buscarCursos_resultHandler(const AnswerReader &answer);

    ServerRequest *buscarCursos;
    QString m_cursoBuscar;
    CourseListModel m_listaCursos{this};
};
