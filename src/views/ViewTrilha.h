#pragma once

#include "navigation/Screen.h"
#include "records/ContentRecord.h"
#include "records/TrackRecord.h"
#include "views/CatalogueControl.h"

class AnswerReader;
class ServerRequest;

// The contents of one learning track: courses, videos and course assessments. A tap opens the
// course detail, the video viewer, or (after asking for the course) the assessment.
class ViewTrilha : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewTrilhaBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(QString lblTitulo READ lblTitulo CONSTANT FINAL)
    Q_PROPERTY(CatalogueControl *lblListaDeConteudosTrilhaVazia READ lblListaDeConteudosTrilhaVazia
                   CONSTANT FINAL)
    Q_PROPERTY(ContentListModel *listaConteudosTrilha READ listaConteudosTrilha CONSTANT FINAL)

public:
    // data: the TrackRef of the track list.
    explicit ViewTrilha(const QVariant &data);

    void creationComplete() override;

    TrackRef track() const { return m_track; }
    QString lblTitulo() const { return m_track->trail_name; }
    CatalogueControl *lblListaDeConteudosTrilhaVazia() { return &m_lblListaDeConteudosTrilhaVazia; }
    ContentListModel *listaConteudosTrilha() { return &m_listaConteudosTrilha; }

    // The content descriptor of an assessment, built as the course detail builds it.
    static QString assessmentDescriptor(const CourseRecord &course);

    // A tap on a row: what opens depends on the content's kind.
    Q_INVOKABLE void listaConteudosTrilha_changeHandler(int row);

private:
    void conteudosTrilha_resultHandler(const AnswerReader &answer);
    void curso_resultHandler(const AnswerReader &answer);

    ServerRequest *conteudosTrilha;
    ServerRequest *curso;
    TrackRef m_track;
    ContentRef m_assessment; // the assessment whose course answer is awaited
    CatalogueControl m_lblListaDeConteudosTrilhaVazia{this, false};
    ContentListModel m_listaConteudosTrilha{this};
};
