// The assessment page: its form, and the scoring of what the form sends.
#include "SitePages.h"

#include "Credentials.h"
#include "SitePageText.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace SitePageText;

namespace {

// Builds an assessment's question form for a GET and scores the answers for a POST. Both paths
// call questionsFor with the same course data, because the form sends back only option indexes and
// these mean something only against the same list in the same order. The form also carries a token
// tied to the learner's web session, and a submission is scored only after the session, the
// enrolment and that token have been checked. Results, enrolment and performance figures are then
// written in one transaction, so a failure leaves none of them changed.
struct AssessmentQuestion
{
    QString pergunta;
    QStringList opcoes;
    int correta;
};

// Reads the course's questions in ord order, splitting the options on the bar character. With no
// rows, or when the query fails, it builds two questions from the name, hours and modules instead.
// These use no random choice, so the form and the scoring get identical lists.
QList<AssessmentQuestion> questionsFor(const QSqlDatabase &db, int courseId, const QString &nome,
                                       int horas, const QString &modulos)
{
    QList<AssessmentQuestion> out;
    QSqlQuery q(db);
    if (execBound(
            q,
            QStringLiteral(
                "SELECT pergunta, opcoes, correta FROM questions WHERE course_id = ? ORDER BY ord"),
            {courseId})) {
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString().split(QLatin1Char('|')),
                        q.value(2).toInt()});
    }
    if (!out.isEmpty())
        return out;
    // Courses without written questions get two about their own outline.
    const QStringList m = modulos.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // The right answer's place, from 0 to 3, depends only on the course id. Both lists below start
    // with three wrong options, so inserting at 3 appends and each list ends with four.
    const int pos = courseId % 4;
    QStringList opcoes = {msg("Astronomia amadora"), msg("Culinária regional"),
                          msg("Jardinagem urbana")};
    // A course without modules gives an empty string here, since value(0) returns a default when
    // the list is empty.
    opcoes.insert(pos, m.value(0));
    out.append({msg("Qual destes temas é abordado no curso %1?").arg(nome), opcoes, pos});
    QStringList horasOpcoes = {QString::number(horas + 2), QString::number(horas * 3),
                               QString::number(horas + 7)};
    // For course 5 with 20 hours, pos is 1 and the options become 22, 20, 60, 27, with index 1 as
    // the right one.
    horasOpcoes.insert(pos, QString::number(horas));
    out.append({msg("Qual é a carga horária do curso, em horas?"), horasOpcoes, pos});
    return out;
}

} // namespace

// The row is found by a digest of the session value and holds the token only in masked form.
// Reading it relies on maskedFormToken undoing itself when applied again with the same session. An
// empty result means there is no usable token and none was asked for, or that storing a new one
// failed.
QByteArray SitePages::formToken(const QByteArray &webSession, bool create)
{
    const QByteArray digest = Credentials::tokenDigest(webSession);
    QSqlQuery q(m_db.db());
    if (execBound(q, QStringLiteral("SELECT masked FROM form_tokens WHERE session = ?"),
                  {digest}) &&
        q.next()) {
        const QByteArray masked = q.value(0).toByteArray();
        q.finish();
        // A stored value of any other length counts as missing; with create set, the REPLACE below
        // overwrites it.
        if (masked.size() == 32)
            return Credentials::maskedFormToken(masked, webSession).toHex();
    }
    q.finish();
    if (!create)
        return {};
    // Kept as raw bytes for masking and turned back into hex on return, the same shape the read
    // path above gives.
    const QByteArray token = QByteArray::fromHex(Credentials::newToken());
    if (!execBound(
            q, QStringLiteral("INSERT OR REPLACE INTO form_tokens (session, masked) VALUES (?, ?)"),
            {digest, Credentials::maskedFormToken(token, webSession)}))
        return {};
    return token.toHex();
}

void SitePages::assessment(const RequestInfo &request, int courseId, HttpReply &reply)
{
    reply.logDetail = request.method == "POST" ? "page=avaliacao-envio" : "page=avaliacao";
    // The column order matters: value(3) is the has_assessment flag, and submitAssessment reads
    // name, hours and modules from positions 0 to 2 of the same row.
    const auto found = courseRow(m_db.db(), courseId, "nome, horas, modulos, has_assessment");
    if (!found || !found->value(3).toInt()) {
        page(reply, 404, msg("Avaliação não encontrada"),
             msg("<div class=\"card\"><h1>Avaliação não encontrada</h1><p>Este curso não possui "
                 "avaliação.</p></div>"));
        return;
    }
    const QSqlRecord &row = *found;
    const QString nome = row.value(0).toString();
    // Handled before enrolledLearner because submitAssessment makes its own, stricter check of the
    // session.
    if (request.method == "POST") {
        submitAssessment(request, courseId, row, reply);
        return;
    }
    const auto learner =
        enrolledLearner(request, courseId, nome, msg("Avaliação: ") + esc(nome),
                        "Faça login no aplicativo para fazer a avaliação.",
                        "Inscreva-se no curso para fazer a avaliação.", reply, true);
    // The refusal card is already in the reply at this point.
    if (!learner)
        return;
    const QList<AssessmentQuestion> questions =
        questionsFor(m_db.db(), courseId, nome, row.value(1).toInt(), row.value(2).toString());
    // The form carries its session's token: a post made by another page cannot know it.
    const QByteArray webSession = openWebSession(request, *learner, reply);
    // Asks for creation, so the first opening in a session stores a token and later openings show
    // the same one.
    const QByteArray token = webSession.isEmpty() ? QByteArray() : formToken(webSession, true);
    QString html = msg("<h1>Avaliação: %1</h1><p id=\"aluno\" class=\"aluno\">Aluno(a): "
                       "<strong>%2</strong></p><p class=\"meta\">Nota mínima para "
                       "aprovação: 70%</p>"
                       "<form method=\"post\" "
                       "action=\"/index.php?option=com_academia&amp;view=avaliacao&amp;id=%3\">"
                       "<input type=\"hidden\" name=\"token\" value=\"%4\">")
                       .arg(esc(nome), esc(learner->fullName))
                       .arg(courseId)
                       .arg(QString::fromLatin1(token));
    // Headings count from 1, but the field names count from 0, so question 1 is sent as q0. The
    // text goes in with the last arg call, so a percent sign followed by a digit in it is not
    // taken for a placeholder.
    for (int i = 0; i < questions.size(); ++i) {
        html +=
            msg("<div class=\"card\"><h2>%1. %2</h2>").arg(i + 1).arg(esc(questions[i].pergunta));
        for (int k = 0; k < questions[i].opcoes.size(); ++k)
            html +=
                QStringLiteral(
                    "<label><input type=\"radio\" name=\"q%1\" value=\"%2\" required> %3</label>")
                    .arg(i)
                    .arg(k)
                    .arg(esc(questions[i].opcoes[k]));
        html += QStringLiteral("</div>");
    }
    html += msg("<button type=\"submit\">Enviar respostas</button></form>");
    page(reply, 200, nome, html);
}

namespace {

// Coins an assessment earns: once per learner and course, for its best result.
int coinsFor(bool passed)
{
    return passed ? 50 : 10;
}

} // namespace

// Checks run from session to enrolment to token, and each refusal returns before anything is
// scored or written. The score shown is this attempt's, while the stored one is the best so far.
void SitePages::submitAssessment(const RequestInfo &request, int courseId, const QSqlRecord &course,
                                 HttpReply &reply)
{
    const QString nome = course.value(0).toString();
    const auto refuse = [&](const char *why) {
        page(reply, 403, nome,
             msg("<div class=\"card\"><h1>Envio não permitido</h1><p>%1</p></div>").arg(msg(why)));
    };
    // Only the form this learner's web session was given may submit: the cookie says who,
    // the form's token says the form came from our page (whatever Origin the view sends).
    const QByteArray webSession = request.cookies.value(kWebCookie);
    // A learner known only from the address is not enough: hasWebSession must also be true.
    const auto learner = webSession.isEmpty() ? std::nullopt : learnerOf(request);
    if (!learner || !learner->hasWebSession) {
        refuse("Sua sessão na Academia não foi encontrada ou expirou. Volte ao aplicativo e abra "
               "a avaliação novamente.");
        return;
    }
    // Kept in a variable because it later decides whether the learner must be enrolled along with
    // the result.
    const bool enrolled = isEnrolled(learner->id, courseId);
    if (!enrolled && !isTrackAssessment(courseId)) {
        refuse("Inscreva-se no curso para fazer a avaliação.");
        return;
    }
    const QueryString answers = QueryString::parse(request.body, 64);
    // With create false, a submission can only match a token stored earlier and never makes one.
    const QByteArray expected = formToken(webSession, false);
    if (!answers.ok() || !Credentials::sameToken(expected, answers.value(u"token").toLatin1())) {
        refuse("Não foi possível confirmar que as respostas vieram da sua avaliação. Volte ao "
               "aplicativo, abra a avaliação novamente e envie suas respostas.");
        return;
    }

    const QList<AssessmentQuestion> questions = questionsFor(
        m_db.db(), courseId, nome, course.value(1).toInt(), course.value(2).toString());
    int correct = 0;
    for (int i = 0; i < questions.size(); ++i) {
        if (answers.value(QStringLiteral("q%1").arg(i)) == QString::number(questions[i].correta))
            ++correct;
    }
    // Integer division rounds down, so 2 of 3 gives 66 and fails, while 7 of 10 gives exactly 70
    // and passes. With the two outline questions, both must be right.
    const int score = questions.isEmpty() ? 0 : correct * 100 / int(questions.size());
    const bool passed = score >= 70;

    // The figures count an assessment once per learner and course, for its best result: a
    // better result raises them to match, another post of the same adds nothing.
    QSqlDatabase d = m_db.db();
    // The earlier result is read inside the transaction too, since the coins added below depend on
    // it.
    d.transaction();
    QSqlQuery w(d);
    std::optional<std::pair<int, bool>> before;
    if (execBound(w,
                  QStringLiteral("SELECT score, passed FROM assessment_results"
                                 " WHERE user_id = ? AND course_id = ?"),
                  {learner->id, courseId}) &&
        w.next())
        before = std::pair(w.value(0).toInt(), w.value(1).toInt() != 0);
    // Ends the SELECT before the same query object is used for the writes.
    w.finish();
    // After an 80, an attempt scoring 60 still stores 80 as the result and keeps the pass.
    const int best = before ? qMax(before->first, score) : score;
    const bool bestPassed = passed || (before && before->second);
    // Only the difference from what was already earned is added. A failed first attempt gives 10,
    // a later pass adds 50 - 10 = 40, and any attempt after that adds 0.
    const int coins = coinsFor(bestPassed) - (before ? coinsFor(before->second) : 0);
    // A track's assessment taken before its course enrols the learner in the course, so the
    // figures never hold a result of a course the learner has not started.
    const bool ok =
        (enrolled ||
         execBound(w,
                   QStringLiteral("INSERT OR IGNORE INTO enrolments (user_id, course_id,"
                                  " enrolled_at, progress) VALUES (?, ?, ?, 0)"),
                   {learner->id, courseId, QDate::currentDate().toString(Qt::ISODate)})) &&
        execBound(w,
                  QStringLiteral(
                      "INSERT INTO assessment_results (user_id, course_id, score, passed, taken_at)"
                      " VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id, course_id) DO UPDATE SET"
                      " score = excluded.score, passed = excluded.passed,"
                      " taken_at = excluded.taken_at"),
                  {learner->id, courseId, best, bestPassed ? 1 : 0,
                   QDateTime::currentSecsSinceEpoch()}) &&
        execBound(w,
                  QStringLiteral("UPDATE performance SET qtd_exercicios = qtd_exercicios + ?,"
                                 " coins = coins + ? WHERE user_id = ?"),
                  {before ? 0 : 1, coins, learner->id});
    // The writes are chained, so the first failure skips the rest; the rollback then also undoes
    // those that had succeeded.
    if (!ok || !d.commit()) {
        d.rollback();
        page(reply, 500, nome,
             msg("<div class=\"card\"><h1>Avaliação: %1</h1><p>Não foi possível registrar suas "
                 "respostas. Tente novamente.</p></div>")
                 .arg(esc(nome)));
        return;
    }

    QString html = msg("<div class=\"card\"><h1>Avaliação: %1</h1><p id=\"resultado\">Você acertou "
                       "%2 de %3 questões (%4%).</p><p class=\"%5\">%6</p>")
                       .arg(esc(nome))
                       .arg(correct)
                       .arg(questions.size())
                       .arg(score)
                       .arg(passed ? QStringLiteral("ok") : QStringLiteral("erro"),
                            passed ? msg("Parabéns, você foi aprovado(a)! Seu certificado está "
                                         "disponível em Conquistas.")
                                   : msg("Nota mínima: 70%. Revise o conteúdo e tente novamente."));
    // True only when an earlier attempt scored higher than this one.
    if (best > score)
        html += msg("<p class=\"meta\">Sua melhor nota nesta avaliação continua sendo %1%.</p>")
                    .arg(best);
    page(reply, 200, nome, html + QStringLiteral("</div>"));
}
