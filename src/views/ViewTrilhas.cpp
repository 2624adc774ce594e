/*
 * Requests the tracks on creation and fills the list from the answer, or shows the empty-list
 * label on a refusal. A tap hands the row's own TrackRef to ViewTrilha, which reads the track's id
 * and name from it.
 */
#include "ViewTrilhas.h"

#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"

ViewTrilhas::ViewTrilhas(const QVariant &data)
    : Screen(QStringLiteral("ViewTrilhas"), data),
      trilhas(new ServerRequest(QStringLiteral("trilhas"), this))
{
    m_lblListaDeTrilhasVazia.setText(QStringLiteral("Nenhuma trilha disponível no momento."));
    trilhas->onResult = [this](const AnswerReader &answer) { trilhas_resultHandler(answer); };
    keepLastKnown(trilhas);
}

void ViewTrilhas::creationComplete()
{
    trilhas->send(credentials());
}

void ViewTrilhas::trilhas_resultHandler(const AnswerReader &answer)
{
    // A refusal's message is not shown: the label says it.
    if (!answer.success()) {
        m_lblListaDeTrilhasVazia.show();
        return;
    }
    m_lblListaDeTrilhasVazia.hide();
    m_listaTrilhas.setRecords(readEveryRecord(answer, "trilhas", "trilha", readTrack));
}

void ViewTrilhas::listaTrilhas_changeHandler(int row)
{
    // A row without a record gives a null reference, and the tap then does nothing.
    if (const TrackRef track = m_listaTrilhas.at(row))
        navigator()->push(QStringLiteral("ViewTrilha"), QVariant::fromValue(track));
}
