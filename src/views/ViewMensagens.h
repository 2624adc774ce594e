#pragma once

#include "navigation/Screen.h"
#include "records/MessageRecord.h"
#include "views/CatalogueControl.h"

class AnswerReader;
class ServerRequest;

// The messages the academy sent to the learner. A tap opens one in place (one open at a
// time); deleting one stacks a freshly loaded messages screen over this one.
class ViewMensagens : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewMensagensBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(CatalogueControl *lblMensagem2 READ lblMensagem2 CONSTANT FINAL)
    Q_PROPERTY(MessageListModel *listaMensagens READ listaMensagens CONSTANT FINAL)
    // The open message's row; -1 while none is open.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged FINAL)

public:
    explicit ViewMensagens(const QVariant &data);

    void creationComplete() override;

    CatalogueControl *lblMensagem2() { return &m_lblMensagem2; }
    MessageListModel *listaMensagens() { return &m_listaMensagens; }
    int selectedIndex() const { return m_listaMensagens.selectedRow(); }

    // A tap on a row: opens it, closing the one open before.
    Q_INVOKABLE void listaMensagens_changeHandler(int row);
    // The delete button of a row: no question asked.
    Q_INVOKABLE void btnExcluir_clickHandler(int row);

signals:
    void selectedIndexChanged();

private:
    void mensagens_resultHandler(const AnswerReader &answer);
    void mensagensExcluir_resultHandler(const AnswerReader &answer);
    void showEmptyNotice();
    void openFreshScreen();

    ServerRequest *mensagens;
    ServerRequest *mensagensExcluir;
    CatalogueControl m_lblMensagem2{this, false};
    MessageListModel m_listaMensagens{this};
};
