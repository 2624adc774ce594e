// Track actions: the track list and a track's contents.
#include "ActionHandlers.h"

#include "ActionSupport.h"
#include "AnswerWriter.h"

#include <QSqlQuery>

using namespace ActionSupport;

QByteArray ActionHandlers::trilhas(const RequestInfo &request, HttpReply &)
{
    return learnerList(
        request,
        {"trilhas", "trilha", "trilhas disponíveis.", "não foi possível carregar as trilhas.",
         "nenhuma trilha disponível."},
        [this](QSqlQuery &q, qint64 learner) { return m_db.selectTracks(q, learner); },
        [](AnswerWriter &w, const QSqlQuery &q) {
            // The count is of contents (courses, videos, assessments), said so, since the
            // number of courses stands next to it.
            const int total = q.value(4).toInt();
            const int done = q.value(5).toInt();
            const int started = q.value(6).toInt();
            // The order of the tests matters. A track with no contents has total 0 and done 0, and
            // without the total > 0 test it would show as finished. With total 5, done 2 and
            // started 3 the status is "Em andamento (2 de 5 conteúdos)"; with done 5 it is
            // "Concluída", whatever started says.
            const QString status =
                total > 0 && done >= total ? msg("Concluída")
                : started == 0             ? msg("Não iniciada")
                               : msg("Em andamento (%1 de %2 conteúdos)").arg(done).arg(total);
            w.field("trail_id", q.value(0).toLongLong())
                .field("trail_name", q.value(1).toString())
                .field("trail_desc", q.value(2).toString())
                .field("num_cursos", q.value(3).toLongLong())
                .field("status", status);
        });
}

namespace {

// One row layout serves three kinds of content, and the type in column 1 decides which columns
// count: 6 to 8 and 11 for type 1, 3 to 5 and 10 for type 0, and 3, 12 and 13 for the rest.
void writeTrackContent(AnswerWriter &w, const QSqlQuery &q, const QString &siteBase)
{
    const int type = q.value(1).toInt();
    w.field("content_id", q.value(0).toLongLong());
    w.field("content_type", type);
    if (type == 1) {
        w.field("description", q.value(8).toString());
        w.field("name", q.value(7).toString());
        w.field("status", q.value(11).isNull() ? msg("Não assistido") : msg("Assistido"));
        w.field("url", SiteAddresses::video(siteBase, q.value(6).toInt()));
        // Leaves before the course fields at the end, so a type 1 entry carries no id_curso or
        // nome_curso.
        return;
    }
    const QString nome = q.value(3).toString();
    if (type == 0) {
        // Kept as a QVariant because NULL and 0 mean different things: NULL gives "Não iniciado",
        // 0 gives "Em andamento (0%)", and 100 or more gives "Concluído".
        const QVariant progress = q.value(10);
        w.field("description", q.value(4).toString());
        w.field("name", nome);
        w.field("status", progress.isNull() ? msg("Não iniciado")
                          : progress.toInt() >= 100
                              ? msg("Concluído")
                              : msg("Em andamento (%1%)").arg(progress.toInt()));
    } else {
        w.field("description", msg("Avaliação final do curso %1.").arg(nome));
        w.field("name", msg("Avaliação: ") + nome);
        // A NULL in column 12 means no result yet. Otherwise column 13 alone decides pass or fail
        // and column 12 is only shown: 70 with a 0 in column 13 reads "Reprovado (70%)".
        w.field("status", q.value(12).isNull()  ? msg("Pendente")
                          : q.value(13).toInt() ? msg("Aprovado (%1%)").arg(q.value(12).toInt())
                                                : msg("Reprovado (%1%)").arg(q.value(12).toInt()));
    }
    w.field("id_curso", q.value(2).toLongLong());
    w.field("nome_curso", nome);
    // An assessment stops at the course's id and name; only type 0 adds description and picture.
    if (type == 0) {
        w.field("desc_curso", q.value(4).toString());
        w.field("img_curso", SiteAddresses::coursePicture(siteBase, q.value(5).toString()));
    }
}

} // namespace

QByteArray ActionHandlers::conteudosTrilha(const RequestInfo &request, HttpReply &)
{
    const LearnerTarget t =
        learnerTarget(request.query, request.query.value(u"trilha_id"), "trilha inválida.");
    // Must precede the query, whose lambda takes both the learner and the track id from t.
    if (!t.refusal.isEmpty())
        return t.refusal;
    return listAnswer(
        {"conteudosTrilha", "conteudoTrilha", "conteúdos da trilha.",
         "não foi possível carregar a trilha.", "trilha não encontrada."},
        [&](QSqlQuery &q) { return m_db.selectTrackContents(q, t.learner, t.id); },
        [&](AnswerWriter &w, const QSqlQuery &q) { writeTrackContent(w, q, request.siteBase); });
}
