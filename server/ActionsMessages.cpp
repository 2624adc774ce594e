// Message actions: a learner's messages and their deletion.
#include "ActionHandlers.h"

#include "ActionSupport.h"
#include "AnswerWriter.h"

#include <QSqlQuery>

using namespace ActionSupport;

QByteArray ActionHandlers::mensagens(const RequestInfo &request, HttpReply &)
{
    return learnerList(
        request,
        {"mensagens", "mensagem", "suas mensagens.", "não foi possível carregar as mensagens."},
        [this](QSqlQuery &q, qint64 learner) { return m_db.selectMessages(q, learner); },
        [&](AnswerWriter &w, const QSqlQuery &q) {
            // Column 1 is the sender's picture and is turned into an address under the request's
            // site base. The other columns are written as selected, with escaping left to the
            // writer.
            w.field("id", q.value(0).toLongLong())
                .field("imagem",
                       SiteAddresses::senderPicture(request.siteBase, q.value(1).toString()))
                .field("nome", q.value(2).toString())
                .field("titulo", q.value(3).toString())
                .field("mensagem", q.value(4).toString())
                .field("dt_inclusao", q.value(5).toString());
        });
}

QByteArray ActionHandlers::mensagensExcluir(const RequestInfo &request, HttpReply &)
{
    // Trimmed first, so an id sent as " 42 " is read as 42.
    const LearnerTarget t = learnerTarget(
        request.query, request.query.value(u"idMensagem").trimmed(), "mensagem inválida.");
    if (!t.refusal.isEmpty())
        return t.refusal;
    // Someone else's message reads as a missing one.
    const int deleted = m_db.deleteMessage(t.id, t.learner);
    // The result has three outcomes: negative for a database failure, 1 for a deleted message, and
    // 0 when no message matched. Failure is tested first because it also differs from 1.
    if (deleted < 0)
        return AnswerWriter::refusal(msg("não foi possível excluir a mensagem."));
    if (deleted != 1)
        return AnswerWriter::refusal(msg("mensagem não encontrada."));
    return AnswerWriter(1, msg("mensagem excluída.")).finish();
}
