// Support action: a contact message to the academy's team.
#include "ActionHandlers.h"

#include "ActionSupport.h"
#include "AnswerWriter.h"

using namespace ActionSupport;

namespace {
// Limits are in UTF-16 units, so a character outside the basic plane, such as many emoji, counts
// as two.
constexpr int kMaxSubjectChars = 200;
constexpr int kMaxMessageChars = 5000;
} // namespace

QByteArray ActionHandlers::enviarContato(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    // Contact messages are accepted from learners alone, since c.id is stored as the sender.
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    const QString assunto = request.query.value(u"txtassunto");
    const QString conteudo = request.query.value(u"txtconteudo");
    // Trimming serves this test only. The lengths below are measured on the text as sent, and that
    // same text is stored, with its outer spaces.
    if (assunto.trimmed().isEmpty() || conteudo.trimmed().isEmpty())
        return AnswerWriter::refusal(msg("preencha o assunto e a mensagem."));
    // Exactly 200 units pass. The limit is put into the text from the constant, so check and
    // message cannot drift apart.
    if (assunto.size() > kMaxSubjectChars)
        return AnswerWriter::refusal(
            msg("o assunto deve ter no máximo %1 caracteres.").arg(kMaxSubjectChars));
    if (conteudo.size() > kMaxMessageChars)
        return AnswerWriter::refusal(
            msg("a mensagem deve ter no máximo %1 caracteres.").arg(kMaxMessageChars));
    // The time is stored as whole seconds since the Unix epoch, independent of time zone.
    if (!m_db.storeContact(c.id, assunto, conteudo, QDateTime::currentSecsSinceEpoch()))
        return AnswerWriter::refusal(msg("não foi possível enviar sua mensagem. tente novamente."));
    return AnswerWriter(1, msg("mensagem enviada! nossa equipe responderá em até 2 dias úteis."))
        .finish();
}
