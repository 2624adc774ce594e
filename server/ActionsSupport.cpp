// Support action: a contact message to the academy's team.
#include "ActionHandlers.h"

#include "ActionSupport.h"
#include "AnswerWriter.h"

using namespace ActionSupport;

namespace {
constexpr int kMaxSubjectChars = 200;
constexpr int kMaxMessageChars = 5000;
} // namespace

QByteArray ActionHandlers::enviarContato(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    // Has to come first: the id of the caller is the key of both limits and the owner of the
    // stored message.
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    const QString assunto = request.query.value(u"txtassunto");
    const QString conteudo = request.query.value(u"txtconteudo");
    // Trimming serves only this test. The limits below measure the text as typed, and it is stored
    // with its outer spaces.
    if (assunto.trimmed().isEmpty() || conteudo.trimmed().isEmpty())
        return AnswerWriter::refusal(msg("preencha o assunto e a mensagem."));
    // Exactly 200 characters pass. The refusal takes its number from the same constant, so the two
    // cannot drift apart.
    if (assunto.size() > kMaxSubjectChars)
        return AnswerWriter::refusal(
            msg("o assunto deve ter no máximo %1 caracteres.").arg(kMaxSubjectChars));
    if (conteudo.size() > kMaxMessageChars)
        return AnswerWriter::refusal(
            msg("a mensagem deve ter no máximo %1 caracteres.").arg(kMaxMessageChars));
    // A few messages a minute and a day's cap per learner keep a flood off the disk.
    const QString key = QString::number(c.id);
    const qint64 now = nowMs();
    // The day's cap is asked first, so a learner over both limits is told to come back tomorrow
    // and not to wait a minute.
    if (m_contactDaily.isBlocked(key, now))
        return AnswerWriter::refusal(
            msg("você atingiu o limite de %1 mensagens por dia. tente novamente amanhã.")
                .arg(m_contactDaily.limit()));
    if (m_contactRate.isBlocked(key, now))
        return AnswerWriter::refusal(
            msg("você enviou muitas mensagens seguidas. aguarde um minuto e tente novamente."));
    // The message is stored before it is counted, so a failed save uses up none of the learner's
    // allowance. The time is passed in seconds here, whereas the limits work with nowMs.
    if (!m_db.storeContact(c.id, assunto, conteudo, QDateTime::currentSecsSinceEpoch()))
        return AnswerWriter::refusal(msg("não foi possível enviar sua mensagem. tente novamente."));
    // What is counted here is a message sent, despite the method's name. Both counters need the
    // entry, as each limit is checked on its own.
    m_contactRate.recordFailure(key, now);
    m_contactDaily.recordFailure(key, now);
    return AnswerWriter(1, msg("mensagem enviada! nossa equipe responderá em até 2 dias úteis."))
        .finish();
}
