#pragma once

#include "navigation/Screen.h"
#include "records/TrackRecord.h"
#include "views/CatalogueControl.h"

class AnswerReader;
class ServerRequest;

// The learning tracks offered to the learner; a tap opens a track's contents.
class ViewTrilhas : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewTrilhasBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(CatalogueControl *lblListaDeTrilhasVazia READ lblListaDeTrilhasVazia CONSTANT FINAL)
    Q_PROPERTY(TrackListModel *listaTrilhas READ listaTrilhas CONSTANT FINAL)

public:
    explicit ViewTrilhas(const QVariant &data);

    void creationComplete() override;

    CatalogueControl *lblListaDeTrilhasVazia() { return &m_lblListaDeTrilhasVazia; }
    TrackListModel *listaTrilhas() { return &m_listaTrilhas; }

    // A tap on a row: opens that track with its very record.
    Q_INVOKABLE void listaTrilhas_changeHandler(int row);

private:
    void trilhas_resultHandler(const AnswerReader &answer);

    ServerRequest *trilhas;
    CatalogueControl m_lblListaDeTrilhasVazia{this, false};
    TrackListModel m_listaTrilhas{this};
};
