// The catalogue's statements: launches, catalogue, search, course detail,
// enrolment, my courses and the performance figures.
#include "AcademyDatabase.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

// Builds a "contains" pattern in which the word's own wildcards are literal: 50%_a becomes
// %50\%\_a%. It relies on the ESCAPE '\' clause in the statement that uses it.
QString likePattern(const QString &word)
{
    QString w = word;
    // The backslash goes first; done later, it would double the backslashes added for % and _.
    w.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    w.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    w.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + w + QLatin1Char('%');
}

} // namespace

// EXISTS yields 0 or 1 as the fifth column and, unlike a join, cannot repeat a course. Courses
// with launch_rank 0 or below stay out.
bool AcademyDatabase::selectLaunches(QSqlQuery &q, qint64 userId)
{
    return execBound(
        q,
        QStringLiteral(
            "SELECT c.id, c.nome, c.descricao, c.picture,"
            " EXISTS (SELECT 1 FROM enrolments e WHERE e.user_id = ? AND e.course_id = c.id)"
            " FROM courses c WHERE c.launch_rank > 0 ORDER BY c.launch_rank LIMIT 8"),
        {userId});
}

bool AcademyDatabase::selectCatalogue(QSqlQuery &q)
{
    // Forward-only must be set before the statement runs. It spares Qt from caching the rows, so
    // the caller can only step ahead with next().
    q.setForwardOnly(true);
    return execBound(
        q, QStringLiteral("SELECT id, nome, descricao, picture FROM courses ORDER BY nome, id"));
}

// Builds the WHERE clause and its values side by side. User 7 with words a and b gives one user
// condition and two LIKE conditions, bound as 7, %a%, %b%. An onlyOfUser of 0 searches the whole
// catalogue. The words are not passed through searchKey here.
bool AcademyDatabase::selectCourseSearch(QSqlQuery &q, const QStringList &words, qint64 onlyOfUser)
{
    QString sql = QStringLiteral("SELECT c.id, c.nome, c.descricao, c.picture FROM courses c");
    QVariantList bound;
    QStringList where;
    if (onlyOfUser) {
        sql += QStringLiteral(" JOIN enrolments e ON e.course_id = c.id");
        where.append(QStringLiteral("e.user_id = ?"));
        // Values are bound by position, so each must be appended in the same order as its
        // condition.
        bound.append(onlyOfUser);
    }
    for (const QString &w : words) {
        where.append(QStringLiteral("c.busca LIKE ? ESCAPE '\\'"));
        bound.append(likePattern(w));
    }
    // With no words and no user there is no WHERE at all, and the first 500 courses by name come
    // back.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY c.nome, c.id LIMIT 500");
    q.setForwardOnly(true);
    return execBound(q, sql, bound);
}

// The user id is bound first because its placeholder, in the select list, comes before the one in
// WHERE. True means the statement ran; an unknown course shows up as no row.
bool AcademyDatabase::selectCourseDetail(QSqlQuery &q, qint64 userId, qint64 courseId)
{
    return execBound(
        q,
        QStringLiteral(
            "SELECT c.descricao, c.has_assessment, c.full_url,"
            " EXISTS (SELECT 1 FROM enrolments e WHERE e.user_id = ? AND e.course_id = c.id)"
            " FROM courses c WHERE c.id = ?"),
        {userId, courseId});
}

// A failed statement and an unknown id both give the empty optional, so the caller cannot tell
// them apart.
std::optional<QString> AcademyDatabase::courseName(qint64 courseId)
{
    QSqlQuery q(db());
    if (!execBound(q, QStringLiteral("SELECT nome FROM courses WHERE id = ?"), {courseId}) ||
        !q.next())
        return std::nullopt;
    return q.value(0).toString();
}

// Three outcomes: empty when the statement fails, false when there is no row, true when there is
// one.
std::optional<bool> AcademyDatabase::isEnrolled(qint64 userId, qint64 courseId)
{
    QSqlQuery q(db());
    if (!execBound(q,
                   QStringLiteral("SELECT 1 FROM enrolments WHERE user_id = ? AND course_id = ?"),
                   {userId, courseId}))
        return std::nullopt;
    return q.next();
}

bool AcademyDatabase::enrol(qint64 userId, qint64 courseId, const QString &courseName,
                            const QString &date)
{
    QSqlDatabase d = db();
    QSqlQuery q(d);
    d.transaction();
    // The && stops at the first failure, so the message is not attempted when the enrolment row
    // was refused. Progress starts at 0.
    const bool ok =
        execBound(q,
                  QStringLiteral("INSERT INTO enrolments (user_id, course_id, enrolled_at, "
                                 "progress) VALUES (?, ?, ?, 0)"),
                  {userId, courseId, QDate::currentDate().toString(Qt::ISODate)}) &&
        execBound(
            q,
            QStringLiteral(
                "INSERT INTO messages (user_id, remetente, imagem, titulo, corpo, dt_inclusao)"
                " VALUES (?, ?, 'academia', ?, ?, ?)"),
            {userId, QString::fromUtf8("Equipe Academia Vorlano"),
             QString::fromUtf8("Inscrição confirmada: ") + courseName,
             QString::fromUtf8("Sua inscrição no curso %1 foi confirmada. Bons estudos!")
                 .arg(courseName),
             date});
    // A failed commit is rolled back as well, so the connection is not left inside an open
    // transaction for the next call.
    if (!ok || !d.commit()) {
        d.rollback();
        return false;
    }
    return true;
}

// enrolled_at is written as a date without a time, so courses taken on the same day tie and are
// then ordered by name.
bool AcademyDatabase::selectMyCourses(QSqlQuery &q, qint64 userId)
{
    return execBound(q,
                     QStringLiteral("SELECT c.id, c.nome, c.descricao, c.picture FROM enrolments e"
                                    " JOIN courses c ON c.id = e.course_id WHERE e.user_id = ?"
                                    " ORDER BY e.enrolled_at DESC, c.nome"),
                     {userId});
}

// The user id is bound once; the subqueries follow p.user_id. A learner without a performance row
// gets no row, whatever their enrolments. The last column is a sum: 3 passed assessments plus 2
// finished courses without one make 5.
bool AcademyDatabase::selectPerformance(QSqlQuery &q, qint64 userId)
{
    // A course completed without an assessment also earns its certificate.
    return execBound(
        q,
        QStringLiteral(
            "SELECT p.coins, p.nivel, p.pontos_prox_nivel, p.qtd_exercicios, "
            "p.qtd_aulas_finalizadas,"
            " (SELECT COUNT(*) FROM enrolments WHERE user_id = p.user_id),"
            " (SELECT COUNT(*) FROM enrolments WHERE user_id = p.user_id AND progress >= 100),"
            " (SELECT COUNT(*) FROM assessment_results WHERE user_id = p.user_id AND passed = 1)"
            " + (SELECT COUNT(*) FROM enrolments e JOIN courses c ON c.id = e.course_id"
            "    WHERE e.user_id = p.user_id AND e.progress >= 100 AND c.has_assessment = 0)"
            " FROM performance p WHERE p.user_id = ?"),
        {userId});
}
