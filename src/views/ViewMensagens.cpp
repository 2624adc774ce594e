#include "ViewMensagens.h"

#include "navigation/ScreenStack.h"
#include "net/ServerRequest.h"

ViewMensagens::ViewMensagens(const QVariant &data)
    : Screen(QStringLiteral("ViewMensagens"), data),
      mensagens(new ServerRequest(QStringLiteral("mensagens"), this)),
      mensagensExcluir(new ServerRequest(QStringLiteral("mensagensExcluir"), this))
{
    mensagens->onResult = [this](const AnswerReader &answer) { mensagens_resultHandler(answer); };
    keepLastKnown(mensagens);
    mensagensExcluir->onResult = [this](const AnswerReader &answer) {
        mensagensExcluir_resultHandler(answer);
    };
    // Whatever the server made of the delete, a fresh list shows what is left; only a lost
    // connection keeps this screen.
    mensagensExcluir->onEmpty = [this] { openFreshScreen(); };
    mensagensExcluir->onUnreadable = [this] { openFreshScreen(); };
}

void ViewMensagens::creationComplete()
{
    mensagens->send(credentials());
}

void ViewMensagens::listaMensagens_changeHandler(int row)
{
    if (!m_listaMensagens.at(row) || row == selectedIndex())
        return;
    m_listaMensagens.setSelectedRow(row);
    emit selectedIndexChanged();
}

void ViewMensagens::btnExcluir_clickHandler(int row)
{
    const MessageRecord *message = m_listaMensagens.at(row);
    if (!message)
        return;
    mensagensExcluir->send(credentials() + QList<Param>{{"idMensagem", message->id, true}});
}

void ViewMensagens::showEmptyNotice()
{
    m_lblMensagem2.setText(QStringLiteral("sem novas mensagens."));
    m_lblMensagem2.show();
}

void ViewMensagens::mensagens_resultHandler(const AnswerReader &answer)
{
    // A refusal is shown as an empty list; the server's message is not.
    if (!answer.success()) {
        showEmptyNotice();
        return;
    }
    // Every record read before the list changes: a broken answer leaves it as it was. An
    // answer without the container holds no message either.
    QList<MessageRecord> records;
    if (answer.root().child("mensagens")) {
        for (const AnswerRecord &element : answer.records("mensagens", "mensagem"))
            records.append(MessageRecord::read(element));
    }
    m_listaMensagens.setRecords(std::move(records));
    if (m_listaMensagens.rowCount() == 0)
        showEmptyNotice();
}

void ViewMensagens::mensagensExcluir_resultHandler(const AnswerReader &answer)
{
    const QString message = answer.message();
    if (answer.success())
        showAlertMessageToUser(message);
    openFreshScreen();
}

void ViewMensagens::openFreshScreen()
{
    // Pushed, not reloaded: this screen stays below the new one.
    navigator()->push(QStringLiteral("ViewMensagens"));
}
