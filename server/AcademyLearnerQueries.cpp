// The statements of a learner's own rows: account, tracks, messages and contacts.
#include "AcademyDatabase.h"

#include "Credentials.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

namespace {

// True when the statement yields at least one row. A failed query gives an empty optional, so
// callers can tell "not found" from "could not look".
std::optional<bool> exists(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (!execBound(q, sql, values))
        return std::nullopt;
    return q.next();
}

} // namespace

// exceptId leaves out the account being edited, so keeping one's own name is not a clash. NOCASE
// on the column makes "Maria" and "maria" the same name. The UNIQUE constraint still decides when
// the row is written.
std::optional<bool> AcademyDatabase::userNameTaken(const QString &userName, qint64 exceptId)
{
    return exists(db(), QStringLiteral("SELECT 1 FROM users WHERE username = ? AND id <> ?"),
                  {userName, exceptId});
}

std::optional<bool> AcademyDatabase::emailTaken(const QString &email, qint64 exceptId)
{
    return exists(db(), QStringLiteral("SELECT 1 FROM users WHERE email = ? AND id <> ?"),
                  {email, exceptId});
}

// Writes the user, its performance row and the welcome message in one transaction, so an account
// never exists without the other two. A name or address already in use breaks a UNIQUE constraint
// and ends in 0.
qint64 AcademyDatabase::createAccount(const QString &userName, const QString &email,
                                      const QStringList &profile, const QByteArray &passwordRecord,
                                      const QString &welcomeDate)
{
    QString columns = QStringLiteral("username, email");
    QString marks = QStringLiteral("?, ?");
    QVariantList bound = {userName, email};
    // Column names are joined into the SQL text, which is possible only because they come from the
    // constant kProfileFields table; the learner's values are bound. Names, marks and values grow
    // in step, keeping each value at its column's position.
    for (int i = 0; i < int(std::size(kProfileFields)); ++i) {
        columns += QStringLiteral(", ") + QString::fromLatin1(kProfileFields[i].column);
        marks += QStringLiteral(", ?");
        bound.append(profile.value(i));
    }
    bound.append(QString::fromLatin1(passwordRecord));
    bound.append(QDateTime::currentSecsSinceEpoch());

    QSqlDatabase d = db();
    QSqlQuery q(d);
    d.transaction();
    bool ok = execBound(q,
                        QStringLiteral("INSERT INTO users (") + columns +
                            QStringLiteral(", password, created_at) VALUES (") + marks +
                            QStringLiteral(", ?, ?)"),
                        bound);
    // Has to be read before q runs the next INSERT, which would replace it with that row's id.
    const qint64 id = ok ? q.lastInsertId().toLongLong() : 0;
    // Both rows refer to the new user through a foreign key, so they come after it. The && chain
    // stops at the first failure, and the rollback below then removes whatever was already
    // inserted.
    ok = ok &&
         execBound(
             q,
             QStringLiteral("INSERT INTO performance (user_id, coins, nivel, pontos_prox_nivel,"
                            " qtd_exercicios, qtd_aulas_finalizadas) VALUES (?, 0, 1, 100, 0, 0)"),
             {id}) &&
         execBound(q,
                   QStringLiteral("INSERT INTO messages (user_id, remetente, imagem, "
                                  "titulo, corpo, dt_inclusao)"
                                  " VALUES (?, ?, 'academia', ?, ?, ?)"),
                   {id, QString::fromUtf8("Equipe Academia Vorlano"),
                    QString::fromUtf8("Boas-vindas à Academia Vorlano!"),
                    QString::fromUtf8("Sua conta está pronta. Explore o catálogo, siga uma trilha "
                                      "e acompanhe suas conquistas."),
                    welcomeDate});
    if (!ok || !d.commit()) {
        d.rollback();
        return 0;
    }
    return id;
}

// True means that the statement ran: an id without a row changes nothing and still returns true,
// while a user name or e-mail held by another account returns false.
bool AcademyDatabase::updateAccount(qint64 id, const QString &userName, const QString &email,
                                    const QStringList &profile, const QByteArray &passwordRecord)
{
    QString set = QStringLiteral("username = ?, email = ?");
    QVariantList bound = {userName, email};
    for (int i = 0; i < int(std::size(kProfileFields)); ++i) {
        set += QStringLiteral(", ") + QString::fromLatin1(kProfileFields[i].column) +
               QStringLiteral(" = ?");
        bound.append(profile.value(i));
    }
    // The password column is named only when there is a new record, so an ordinary profile edit
    // leaves the stored one untouched.
    if (!passwordRecord.isEmpty()) {
        set += QStringLiteral(", password = ?");
        bound.append(QString::fromLatin1(passwordRecord));
    }
    // The WHERE mark is the last one in the text, so the id must be appended after the optional
    // password.
    bound.append(id);
    QSqlQuery q(db());
    return execBound(q, QStringLiteral("UPDATE users SET ") + set + QStringLiteral(" WHERE id = ?"),
                     bound);
}

// The columns after the first two follow kProfileFields, so field i is at position i + 2:
// data_nasc, field 2, is value 4. A field added to that table must be added here at the same
// place.
bool AcademyDatabase::selectProfile(QSqlQuery &q, qint64 id)
{
    return execBound(
        q,
        QStringLiteral(
            "SELECT username, email, primeiro_nome, sobrenome, data_nasc, empresa, cargo, cep,"
            " endereco, numero, complemento, bairro, estado, cidade, pais FROM users WHERE id = ?"),
        {id});
}

// When no account has the address, or the lookup fails, userId and codeDigest stay invalid
// variants and are stored as NULL. The address is stored in lower case, and the row expires 3600
// seconds after nowS.
bool AcademyDatabase::recordPasswordReset(const QString &email, const QString &remote, qint64 nowS)
{
    QSqlQuery q(db());
    QVariant userId;
    QVariant codeDigest;
    if (execBound(q, QStringLiteral("SELECT id FROM users WHERE email = ?"), {email}) && q.next()) {
        userId = q.value(0).toLongLong();
        // The code would go out by mail; only its digest is kept.
        codeDigest = Credentials::tokenDigest(Credentials::newToken());
    }
    return execBound(
        q,
        QStringLiteral("INSERT INTO password_resets (email, user_id, code_digest, created_at,"
                       " expires_at, remote_address) VALUES (?, ?, ?, ?, ?, ?)"),
        {email.toLower(), userId, codeDigest, nowS, nowS + 3600, remote});
}

// The joined tables hold at most one row per user and course or video, so the joins do not
// multiply items. Take a track with courses at 100 % and 40 %, an unwatched video and a failed
// assessment: 2 courses, 4 items, 1 done, 3 started. A track without items still appears, with
// zeros.
bool AcademyDatabase::selectTracks(QSqlQuery &q, qint64 userId)
{
    // Each item as its own line of the track's contents states it: done is a course at 100 %,
    // a watched video, a passed assessment; started is an enrolment, a watched video or an
    // assessment taken.
    return execBound(
        q,
        QStringLiteral(
            "SELECT t.id, t.nome, t.descricao,"
            " COUNT(DISTINCT CASE WHEN i.content_type = 0 THEN i.course_id END),"
            " COUNT(i.id),"
            " COUNT(CASE WHEN (i.content_type = 0 AND e.progress >= 100)"
            "   OR (i.content_type = 1 AND v.video_id IS NOT NULL)"
            "   OR (i.content_type = 2 AND r.passed = 1) THEN 1 END),"
            " COUNT(CASE WHEN (i.content_type = 0 AND e.progress IS NOT NULL)"
            "   OR (i.content_type = 1 AND v.video_id IS NOT NULL)"
            "   OR (i.content_type = 2 AND r.score IS NOT NULL) THEN 1 END)"
            " FROM tracks t"
            " LEFT JOIN track_items i ON i.track_id = t.id"
            " LEFT JOIN enrolments e ON e.course_id = i.course_id AND e.user_id = ?"
            " LEFT JOIN video_views v ON v.video_id = i.video_id AND v.user_id = ?"
            " LEFT JOIN assessment_results r ON r.course_id = i.course_id AND r.user_id = ?"
            " GROUP BY t.id ORDER BY t.id"),
        {userId, userId, userId});
}

// Left joins keep every item and leave NULL where something does not apply: no progress means not
// enrolled, no v2.video_id not watched, no score not taken. The three user ids are bound before
// the track id because the join conditions precede the WHERE clause.
bool AcademyDatabase::selectTrackContents(QSqlQuery &q, qint64 userId, qint64 trackId)
{
    return execBound(
        q,
        QStringLiteral("SELECT i.id, i.content_type, i.course_id, c.nome, c.descricao, c.picture,"
                       " v.id, v.titulo, v.descricao, v.duracao,"
                       " e.progress, v2.video_id, r.score, r.passed"
                       " FROM track_items i"
                       " LEFT JOIN courses c ON c.id = i.course_id"
                       " LEFT JOIN videos v ON v.id = i.video_id"
                       " LEFT JOIN enrolments e ON e.course_id = i.course_id AND e.user_id = ?"
                       " LEFT JOIN video_views v2 ON v2.video_id = i.video_id AND v2.user_id = ?"
                       " LEFT JOIN assessment_results r ON r.course_id = i.course_id"
                       " AND r.user_id = ?"
                       " WHERE i.track_id = ? ORDER BY i.ord"),
        {userId, userId, userId, trackId});
}

// dt_inclusao is text with day, month and year, which would sort by day first. The pieces are
// rearranged for sorting: "14/05/1990" becomes "19900514". Messages of the same day fall back to
// the higher id first.
bool AcademyDatabase::selectMessages(QSqlQuery &q, qint64 userId)
{
    return execBound(
        q,
        QStringLiteral(
            "SELECT id, imagem, remetente, titulo, corpo, dt_inclusao FROM messages"
            " WHERE user_id = ? ORDER BY substr(dt_inclusao, 7, 4) || substr(dt_inclusao, 4, 2)"
            " || substr(dt_inclusao, 1, 2) DESC, id DESC"),
        {userId});
}

// Matching on the owner as well as the id keeps one learner from deleting another's message; such
// a call removes 0 rows.
int AcademyDatabase::deleteMessage(qint64 messageId, qint64 userId)
{
    QSqlQuery q(db());
    if (!execBound(q, QStringLiteral("DELETE FROM messages WHERE id = ? AND user_id = ?"),
                   {messageId, userId}))
        return -1;
    return q.numRowsAffected();
}

// The foreign key on user_id makes this fail for a user that does not exist.
bool AcademyDatabase::storeContact(qint64 userId, const QString &assunto, const QString &conteudo,
                                   qint64 nowS)
{
    QSqlQuery q(db());
    return execBound(q,
                     QStringLiteral("INSERT INTO contacts (user_id, assunto, conteudo, created_at) "
                                    "VALUES (?, ?, ?, ?)"),
                     {userId, assunto, conteudo, nowS});
}
