// The course content and assessment pages.
#include "SitePages.h"

#include "SitePageText.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace SitePageText;

namespace {

// The course's row (columns: a fixed list of this file's), copied so that its statement is
// closed before anything is written; nothing when there is no such course.
std::optional<QSqlRecord> courseRow(const QSqlDatabase &db, int courseId, const char *columns)
{
    // Column names cannot be bound as values, so they are spliced into the statement and must come
    // from constants in the code, not from a request.
    QSqlQuery q(db);
    // Id 0 stands for a missing or unreadable id and ends here without a query.
    if (!courseId ||
        !execBound(
            q,
            QStringLiteral("SELECT %1 FROM courses WHERE id = ?").arg(QLatin1StringView(columns)),
            {courseId}) ||
        !q.next())
        return std::nullopt;
    QSqlRecord row = q.record();
    q.finish();
    return row;
}

} // namespace

// Gate shared by the content and assessment pages. When it returns nothing, the 403 page is
// already in the reply and the caller must simply return. The heading is inserted as HTML, so the
// caller escapes it; the title is passed raw because page() escapes it.
std::optional<SitePages::Learner>
SitePages::enrolledLearner(const RequestInfo &request, int courseId, const QString &title,
                           const QString &headingHtml, const char *notSignedIn,
                           const char *notEnrolled, HttpReply &reply)
{
    const auto refuse = [&](const char *why) {
        page(reply, 403, title,
             QStringLiteral("<div class=\"card\"><h1>%1</h1><p>%2</p></div>")
                 .arg(headingHtml, msg(why)));
    };
    auto learner = learnerOf(request);
    if (!learner) {
        refuse(notSignedIn);
        return std::nullopt;
    }
    if (!isEnrolled(learner->id, courseId)) {
        refuse(notEnrolled);
        return std::nullopt;
    }
    return learner;
}

// Looks up the course first, so an unknown id gives 404 even to a visitor who is not signed in;
// then comes the enrolment gate, and only then is the page built.
void SitePages::courseContent(const RequestInfo &request, int courseId, HttpReply &reply)
{
    reply.logDetail = "page=conteudo";
    // The values below are read by position in this list, from nome at 0 to has_assessment at 5,
    // so a change of order must be carried through to them.
    const auto found =
        courseRow(m_db.db(), courseId, "nome, descricao, picture, horas, modulos, has_assessment");
    if (!found) {
        page(reply, 404, msg("Curso não encontrado"),
             msg("<div class=\"card\"><h1>Curso não encontrado</h1><p>O curso procurado não existe "
                 "ou foi retirado do catálogo.</p></div>"));
        return;
    }
    const QSqlRecord &row = *found;
    const QString nome = row.value(0).toString();
    const auto learner = enrolledLearner(
        request, courseId, nome, esc(nome),
        "Faça login no aplicativo para acessar o conteúdo deste curso.",
        "Você ainda não está inscrito neste curso. Inscreva-se pelo aplicativo para começar.",
        reply);
    if (!learner)
        return;
    if (learner->fromQuery) // links and the assessment form inside the page then know the learner
        openWebSession(request, *learner, reply);
    QSqlQuery p(m_db.db());
    // Stays 0 if the query fails, so the page still opens and shows no progress.
    int progress = 0;
    if (execBound(
            p,
            QStringLiteral("SELECT progress FROM enrolments WHERE user_id = ? AND course_id = ?"),
            {learner->id, courseId}) &&
        p.next())
        progress = p.value(0).toInt();

    // Module names are stored in one text separated by '|'; empty pieces are dropped so they
    // neither count as modules nor get a card.
    const QStringList modulos = row.value(4).toString().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // Placeholders are filled by number, not by their place in the text, and in a single pass, so
    // a percent sign in a course or learner name is not taken for a placeholder.
    QString html =
        msg("<h1>%1</h1><img class=\"capa\" alt=\"\" src=\"/images/cursos/%2.png\">"
            "<p id=\"aluno\" class=\"aluno\">Aluno(a): <strong>%5</strong></p>"
            "<p class=\"meta\">Carga horária: %3 horas · %4 módulos</p>"
            "<div class=\"barra\"><div style=\"width:%6%\"></div></div><p class=\"meta\">Seu "
            "progresso: %6%</p>"
            "<p>%7</p>")
            .arg(esc(nome), esc(row.value(2).toString()), QString::number(row.value(3).toInt()),
                 QString::number(modulos.size()), esc(learner->fullName), QString::number(progress),
                 esc(row.value(1).toString()));
    for (int i = 0; i < modulos.size(); ++i) {
        // Multiplying instead of dividing avoids rounding. With 4 modules and 50% progress,
        // modules 1 and 2 are done (200 <= 200) and module 3 is not (300 > 200). With 3 modules,
        // 33% completes none, as 100 > 99.
        const bool done = (i + 1) * 100 <= progress * modulos.size();
        html += msg("<div class=\"card\"><h2>Módulo %1: %2</h2><p>Neste módulo você estuda %3, com "
                    "exemplos da rotina da "
                    "Vorlano, um exercício prático e um resumo para consulta.</p><p "
                    "class=\"%4\">%5</p></div>")
                    .arg(i + 1)
                    .arg(esc(modulos[i]), esc(modulos[i].toLower()),
                         done ? QStringLiteral("ok") : QStringLiteral("meta"),
                         done ? msg("Concluído") : msg("Disponível"));
    }
    // The same flag decides whether assessment() answers with a form or a 404.
    if (row.value(5).toInt())
        html += msg("<div class=\"card\"><p>Ao concluir os módulos, faça a avaliação final pelo "
                    "aplicativo.</p></div>");
    page(reply, 200, nome, html);
}

namespace {

// correta is the zero-based position of the right answer in opcoes, the same number the form sends
// as the option's value. The texts are kept raw and escaped when the form is built.
struct AssessmentQuestion
{
    QString pergunta;
    QStringList opcoes;
    int correta;
};

// The form sends back only question and option numbers, so showing and grading must get the same
// list in the same order. That is why rows are sorted by ord and the generated questions depend on
// nothing but the course's own data.
QList<AssessmentQuestion> questionsFor(QSqlDatabase db, int courseId, const QString &nome,
                                       int horas, const QString &modulos)
{
    QList<AssessmentQuestion> out;
    QSqlQuery q(db);
    if (execBound(
            q,
            QStringLiteral(
                "SELECT pergunta, opcoes, correta FROM questions WHERE course_id = ? ORDER BY ord"),
            {courseId})) {
        // Empty pieces are kept here, unlike in the module list: dropping one would shift the
        // later options away from the position in correta.
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString().split(QLatin1Char('|')),
                        q.value(2).toInt()});
    }
    if (!out.isEmpty())
        return out;
    // Courses without written questions get two about their own outline.
    const QStringList m = modulos.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // Varies the place of the right answer between courses while keeping it fixed within one:
    // course 6 gives 2, the third option. The range 0 to 3 fits an insert into a list of three.
    const int pos = courseId % 4;
    QStringList opcoes = {msg("Astronomia amadora"), msg("Culinária regional"),
                          msg("Jardinagem urbana")};
    // value(0) gives an empty string for a course without modules, where indexing would read
    // outside the list.
    opcoes.insert(pos, m.value(0));
    out.append({msg("Qual destes temas é abordado no curso %1?").arg(nome), opcoes, pos});
    QStringList horasOpcoes = {QString::number(horas + 2), QString::number(horas * 3),
                               QString::number(horas + 7)};
    // For 10 hours and position 2 the options become 12, 30, 10, 17.
    horasOpcoes.insert(pos, QString::number(horas));
    out.append({msg("Qual é a carga horária do curso, em horas?"), horasOpcoes, pos});
    return out;
}

} // namespace

// Shows the form on GET and grades it on POST. Both pass the same course and enrolment checks, so
// a submission is graded only for a learner who could open the form.
void SitePages::assessment(const RequestInfo &request, int courseId, HttpReply &reply)
{
    reply.logDetail = request.method == "POST" ? "page=avaliacao-envio" : "page=avaliacao";
    const auto found = courseRow(m_db.db(), courseId, "nome, horas, modulos, has_assessment");
    if (!found || !found->value(3).toInt()) {
        page(reply, 404, msg("Avaliação não encontrada"),
             msg("<div class=\"card\"><h1>Avaliação não encontrada</h1><p>Este curso não possui "
                 "avaliação.</p></div>"));
        return;
    }
    const QSqlRecord &row = *found;
    const QString nome = row.value(0).toString();
    const auto learner = enrolledLearner(request, courseId, nome, msg("Avaliação: ") + esc(nome),
                                         "Faça login no aplicativo para fazer a avaliação.",
                                         "Inscreva-se no curso para fazer a avaliação.", reply);
    if (!learner)
        return;
    const QList<AssessmentQuestion> questions =
        questionsFor(m_db.db(), courseId, nome, row.value(1).toInt(), row.value(2).toString());

    if (request.method == "POST") {
        // Only our own form may submit (the web session cookie is SameSite=Lax as well).
        if (!request.origin.isEmpty() && request.origin + '/' != request.siteBase.toLatin1()) {
            page(reply, 403, nome, msg("<div class=\"card\"><p>Envio não permitido.</p></div>"));
            return;
        }
        // Answers are short option numbers, so 64 bytes per value is ample. If the body does not
        // parse, no answer counts and the score is 0.
        const QueryString answers = QueryString::parse(request.body, 64);
        int correct = 0;
        for (int i = 0; i < questions.size(); ++i) {
            // Compared as text: an unanswered question reads as an empty string, which no number
            // equals.
            if (answers.ok() && answers.value(QStringLiteral("q%1").arg(i)) ==
                                    QString::number(questions[i].correta))
                ++correct;
        }
        // Whole-number division rounds down: 2 of 3 gives 66, below the pass mark of 70. The test
        // for an empty list avoids dividing by zero.
        const int score = questions.isEmpty() ? 0 : correct * 100 / int(questions.size());
        const bool passed = score >= 70;
        QSqlQuery w(m_db.db());
        // Keeps one row for a learner and course, which relies on a unique key over the two. The
        // best score and a pass survive later attempts, while taken_at follows the latest: 80 and
        // then 40 leaves 80, still passed.
        execBound(
            w,
            QStringLiteral(
                "INSERT INTO assessment_results (user_id, course_id, score, passed, taken_at)"
                " VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id, course_id) DO UPDATE SET"
                " score = max(score, excluded.score), passed = max(passed, excluded.passed),"
                " taken_at = excluded.taken_at"),
            {learner->id, courseId, score, passed ? 1 : 0, QDateTime::currentSecsSinceEpoch()});
        // The additions are done inside the statement, so no earlier read is needed and no other
        // update is overwritten by an old total.
        execBound(w,
                  QStringLiteral("UPDATE performance SET qtd_exercicios = qtd_exercicios + 1,"
                                 " coins = coins + ? WHERE user_id = ?"),
                  {passed ? 50 : 10, learner->id});
        page(reply, 200, nome,
             msg("<div class=\"card\"><h1>Avaliação: %1</h1><p>Você acertou %2 de %3 questões "
                 "(%4%).</p><p class=\"%5\">%6</p></div>")
                 .arg(esc(nome))
                 .arg(correct)
                 .arg(questions.size())
                 .arg(score)
                 .arg(passed ? QStringLiteral("ok") : QStringLiteral("erro"),
                      passed ? msg("Parabéns, você foi aprovado(a)! Seu certificado está "
                                   "disponível em Conquistas.")
                             : msg("Nota mínima: 70%. Revise o conteúdo e tente novamente.")));
        return;
    }

    // The form's action carries no user or passw, so a learner who came in with them needs the
    // session cookie for the submission to be recognised.
    if (learner->fromQuery)
        openWebSession(request, *learner, reply);
    QString html = msg("<h1>Avaliação: %1</h1><p id=\"aluno\" class=\"aluno\">Aluno(a): "
                       "<strong>%2</strong></p><p class=\"meta\">Nota mínima para "
                       "aprovação: 70%</p>"
                       "<form method=\"post\" "
                       "action=\"/index.php?option=com_academia&amp;view=avaliacao&amp;id=%3\">")
                       .arg(esc(nome), esc(learner->fullName))
                       .arg(courseId);
    // The heading counts from 1, but the field names count from 0, as the grading loop expects.
    for (int i = 0; i < questions.size(); ++i) {
        html +=
            msg("<div class=\"card\"><h2>%1. %2</h2>").arg(i + 1).arg(esc(questions[i].pergunta));
        // The value sent is the option's index, to be compared with correta; reordering options
        // here alone would break grading.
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
