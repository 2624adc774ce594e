#pragma once

#include "navigation/Screen.h"
#include "records/CourseListModel.h"
#include "records/CourseRecord.h"

class AnswerReader;
class ServerRequest;

// The catalogue: every course the server offers, searched in place.
class ViewCursos : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewCursosBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(QString cursoBuscar READ cursoBuscar WRITE setCursoBuscar NOTIFY cursoBuscarChanged)
    Q_PROPERTY(CatalogueControl *lblListaDeCursosVazia READ lblListaDeCursosVazia CONSTANT)
    Q_PROPERTY(CourseListModel *listaCursos READ listaCursos CONSTANT)

public:
    explicit ViewCursos(const QVariant &data);

    void creationComplete() override;

    QString cursoBuscar() const { return m_cursoBuscar; }
    void setCursoBuscar(const QString &text);
    CatalogueControl *lblListaDeCursosVazia() { return &m_lblListaDeCursosVazia; }
    CourseListModel *listaCursos() { return &m_listaCursos; }

    Q_INVOKABLE void btnBuscar_clickHandler();
    Q_INVOKABLE void btnVoltar_clickHandler();
    // A tap on a list item: opens that course.
    Q_INVOKABLE void listaCursos_changeHandler(int row);

signals:
    void cursoBuscarChanged();

private:
    void cursos_resultHandler(const AnswerReader &answer);
    void buscarCursos_resultHandler(const AnswerReader &answer);

    ServerRequest *cursos;
    ServerRequest *buscarCursos;
    QString m_cursoBuscar;
    CatalogueControl m_lblListaDeCursosVazia{this, false};
    CourseListModel m_listaCursos{this};
};
