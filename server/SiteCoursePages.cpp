// The course content page.
#include "SitePages.h"

#include "SitePageText.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace SitePageText;

// The gate for pages that need an enrolled learner. When it returns nothing, the 403 page is
// already in the reply and the caller just returns. The heading goes in as HTML, so the caller
// escapes it; the title is passed plain because page() escapes it.
std::optional<SitePages::Learner>
SitePages::enrolledLearner(const RequestInfo &request, int courseId, const QString &title,
                           const QString &headingHtml, const char *notSignedIn,
                           const char *notEnrolled, HttpReply &reply, bool trackOpens)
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
    // With trackOpens, a course that serves as a track's assessment opens without an enrolment.
    // The track query runs only when the enrolment is missing and the caller allows this.
    if (!isEnrolled(learner->id, courseId) && !(trackOpens && isTrackAssessment(courseId))) {
        refuse(notEnrolled);
        return std::nullopt;
    }
    return learner;
}

void SitePages::courseContent(const RequestInfo &request, int courseId, HttpReply &reply)
{
    reply.logDetail = "page=conteudo";
    // The order of the columns fixes the indexes used below: 0 is nome, 2 is picture, 4 is
    // modulos, 5 is has_assessment. Insert new columns at the end.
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
    // Stays 0 when the query fails or finds no row, so the page still appears, with an empty bar.
    int progress = 0;
    if (execBound(
            p,
            QStringLiteral("SELECT progress FROM enrolments WHERE user_id = ? AND course_id = ?"),
            {learner->id, courseId}) &&
        p.next())
        progress = p.value(0).toInt();

    // Module names are separated by '|'; empty parts are dropped, so "A||B" counts as two modules.
    const QStringList modulos = row.value(4).toString().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // All seven texts go into one arg() call, which fills the markers in a single pass: a name or
    // description containing "%3" is not taken for a marker. Chained calls would lose that. The
    // markers follow the argument order, not their place in the text.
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
        // Module i is done when its share of the course is covered, compared in whole numbers to
        // avoid rounding. With four modules and 50 percent, 100 and 200 are within 200 but 300 is
        // not, so two are done; with three modules the second needs 67 percent.
        const bool done = (i + 1) * 100 <= progress * modulos.size();
        // The number fills %1 first; the second call then fills %2 to %5 in order. The name is
        // lowercased before escaping, so that entities are left intact.
        html += msg("<div class=\"card\"><h2>Módulo %1: %2</h2><p>Neste módulo você estuda %3, com "
                    "exemplos da rotina da "
                    "Vorlano, um exercício prático e um resumo para consulta.</p><p "
                    "class=\"%4\">%5</p></div>")
                    .arg(i + 1)
                    .arg(esc(modulos[i]), esc(modulos[i].toLower()),
                         done ? QStringLiteral("ok") : QStringLiteral("meta"),
                         done ? msg("Concluído") : msg("Disponível"));
    }
    if (row.value(5).toInt())
        html += msg("<div class=\"card\"><p>Ao concluir os módulos, faça a avaliação final pelo "
                    "aplicativo.</p></div>");
    page(reply, 200, nome, html);
}
