/*
 * Builds the tables of a new database, fills them with demo content and brings older databases up
 * to the current layout. open() runs createSchema() and then seed() inside one transaction, so a
 * failure in either undoes both; an existing database goes through upgradeSchema() instead. seed()
 * works in dependency order: users and courses come first, and the ids collected from them decide
 * which questions, track items and enrolments can follow. Rows pointing at a course that was left
 * out are skipped, because the foreign keys would refuse them.
 */
#include "AcademyDatabase.h"

#include "Credentials.h"
#include "DemoData.h"
#include "SitePages.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

// The schema and the demo academy a new database starts with.

namespace {

// One form token per web session, masked (Credentials::maskedFormToken); it goes with its session.
const char *const kFormTokensTable =
    "CREATE TABLE IF NOT EXISTS form_tokens ("
    " session BLOB PRIMARY KEY REFERENCES tokens(digest) ON DELETE CASCADE,"
    " masked BLOB NOT NULL)";

// Executed in order by createSchema(), for new databases only; a column or table added here also
// needs a step in upgradeSchema() to reach existing ones. Deleting a user removes its dependent
// rows by cascade, whereas a course, video or track that is still referred to cannot be deleted.
// tokens.session is a plain value without a foreign key, so removing an app token does not remove
// the cookie row that names it.
const char *const kSchema[] = {
    "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE users ("
    " id INTEGER PRIMARY KEY,"
    " username TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " email TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " password TEXT NOT NULL,"
    " primeiro_nome TEXT NOT NULL DEFAULT '', sobrenome TEXT NOT NULL DEFAULT '',"
    " data_nasc TEXT NOT NULL DEFAULT '', empresa TEXT NOT NULL DEFAULT '',"
    " cargo TEXT NOT NULL DEFAULT '', cep TEXT NOT NULL DEFAULT '',"
    " endereco TEXT NOT NULL DEFAULT '', numero TEXT NOT NULL DEFAULT '',"
    " complemento TEXT NOT NULL DEFAULT '', bairro TEXT NOT NULL DEFAULT '',"
    " estado TEXT NOT NULL DEFAULT '', cidade TEXT NOT NULL DEFAULT '',"
    " pais TEXT NOT NULL DEFAULT '',"
    " created_at INTEGER NOT NULL)",
    "CREATE TABLE tokens ("
    " digest BLOB PRIMARY KEY,"
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " kind TEXT NOT NULL,"
    " created_at INTEGER NOT NULL,"
    " expires_at INTEGER NOT NULL,"
    " session BLOB)",
    "CREATE INDEX tokens_user ON tokens(user_id, kind)",
    kFormTokensTable,
    "CREATE TABLE courses ("
    " id INTEGER PRIMARY KEY,"
    " nome TEXT NOT NULL,"
    " descricao TEXT NOT NULL,"
    " picture TEXT NOT NULL,"
    " horas INTEGER NOT NULL,"
    " modulos TEXT NOT NULL,"
    " has_assessment INTEGER NOT NULL,"
    " full_url INTEGER NOT NULL,"
    " launch_rank INTEGER NOT NULL DEFAULT 0,"
    " busca TEXT NOT NULL)",
    "CREATE TABLE questions ("
    " course_id INTEGER NOT NULL REFERENCES courses(id),"
    " ord INTEGER NOT NULL,"
    " pergunta TEXT NOT NULL,"
    " opcoes TEXT NOT NULL,"
    " correta INTEGER NOT NULL,"
    " PRIMARY KEY (course_id, ord))",
    "CREATE TABLE enrolments ("
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " course_id INTEGER NOT NULL REFERENCES courses(id),"
    " enrolled_at TEXT NOT NULL,"
    " progress INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY (user_id, course_id))",
    "CREATE TABLE assessment_results ("
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " course_id INTEGER NOT NULL REFERENCES courses(id),"
    " score INTEGER NOT NULL,"
    " passed INTEGER NOT NULL,"
    " taken_at INTEGER NOT NULL,"
    " PRIMARY KEY (user_id, course_id))",
    "CREATE TABLE videos ("
    " id INTEGER PRIMARY KEY, titulo TEXT NOT NULL, descricao TEXT NOT NULL,"
    " duracao TEXT NOT NULL, roteiro TEXT NOT NULL)",
    "CREATE TABLE video_views ("
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " video_id INTEGER NOT NULL REFERENCES videos(id),"
    " PRIMARY KEY (user_id, video_id))",
    "CREATE TABLE tracks (id INTEGER PRIMARY KEY, nome TEXT NOT NULL, descricao TEXT NOT NULL)",
    "CREATE TABLE track_items ("
    " id INTEGER PRIMARY KEY,"
    " track_id INTEGER NOT NULL REFERENCES tracks(id),"
    " ord INTEGER NOT NULL,"
    " content_type INTEGER NOT NULL,"
    " course_id INTEGER REFERENCES courses(id),"
    " video_id INTEGER REFERENCES videos(id))",
    "CREATE TABLE messages ("
    " id INTEGER PRIMARY KEY,"
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " remetente TEXT NOT NULL, imagem TEXT NOT NULL, titulo TEXT NOT NULL,"
    " corpo TEXT NOT NULL, dt_inclusao TEXT NOT NULL)",
    "CREATE INDEX messages_user ON messages(user_id)",
    "CREATE TABLE performance ("
    " user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,"
    " coins INTEGER NOT NULL, nivel INTEGER NOT NULL, pontos_prox_nivel INTEGER NOT NULL,"
    " qtd_exercicios INTEGER NOT NULL, qtd_aulas_finalizadas INTEGER NOT NULL)",
    "CREATE TABLE contacts ("
    " id INTEGER PRIMARY KEY,"
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " assunto TEXT NOT NULL, conteudo TEXT NOT NULL, created_at INTEGER NOT NULL)",
    // Reset requests are recorded whether or not the address belongs to an
    // account; user_id and the code's digest are only set when it does.
    "CREATE TABLE password_resets ("
    " id INTEGER PRIMARY KEY,"
    " email TEXT NOT NULL,"
    " user_id INTEGER REFERENCES users(id) ON DELETE CASCADE,"
    " code_digest BLOB,"
    " created_at INTEGER NOT NULL,"
    " expires_at INTEGER NOT NULL,"
    " remote_address TEXT NOT NULL)",
};

} // namespace

// Runs at each start on an existing database, so every step must be harmless when repeated. It
// looks at the actual tables and does not consult the schema number in meta.
bool AcademyDatabase::upgradeSchema(QString *error)
{
    QSqlQuery q(db());
    // Databases made before the assessment forms carried a token.
    if (!q.exec(QString::fromLatin1(kFormTokensTable))) {
        *error = q.lastError().text();
        return false;
    }
    // Databases made before sessions were tied to their sign-in.
    if (!q.exec(QStringLiteral("PRAGMA table_info(tokens)"))) {
        *error = q.lastError().text();
        return false;
    }
    // table_info returns one row per column, with the column's name at index 1. Finding "session"
    // ends the whole method, so a further upgrade step placed below this loop would be skipped on
    // databases that already have the column.
    while (q.next()) {
        if (q.value(1).toString() == QLatin1String("session"))
            return true;
    }
    // Rows that already exist get NULL here, which reads as a token with no known sign-in:
    // revokeTokensExceptSession() then finds no app token to keep for such a cookie.
    if (!q.exec(QStringLiteral("ALTER TABLE tokens ADD COLUMN session BLOB"))) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

// SQLite includes CREATE TABLE in transactions, so open() can roll back a schema that was only
// partly built.
bool AcademyDatabase::createSchema(QString *error)
{
    QSqlQuery q(db());
    for (const char *sql : kSchema) {
        if (!q.exec(QString::fromLatin1(sql))) {
            *error = q.lastError().text();
            return false;
        }
    }
    // open() looks for this row to tell a finished database from a new one. Without it the next
    // start would try to create the tables again.
    return execBound(q, QStringLiteral("INSERT INTO meta (key, value) VALUES ('schema', '1')"));
}

// Relies on open() for the transaction and for switching foreign keys on. A single failing row
// stops the seeding and returns false, which makes open() roll everything back.
bool AcademyDatabase::seed(int demoCourses, QString *error)
{
    QSqlQuery q(db());
    // Reads the error from q, the one query that the statements below share, so it must be called
    // right after the failure, before q runs anything else.
    auto fail = [&]() {
        *error = q.lastError().text();
        return false;
    };
    const qint64 now = QDateTime::currentSecsSinceEpoch();

    // Learners. Only the demo learner has a known password; the others exist
    // to own rows and get a random one nobody knows.
    QHash<QString, qint64> userIds;
    // Each user's generated id is remembered under the user name, because the demo enrolments,
    // messages and performance rows name their owner that way.
    for (const DemoData::Learner &l : DemoData::learners) {
        const QString userName = QString::fromUtf8(l.username);
        // The random password is hashed and then forgotten, so no one can sign in to those
        // accounts with it.
        const QString password = userName == QLatin1String(DemoData::demoUserName)
                                     ? QString::fromLatin1(DemoData::demoPassword)
                                     : QString::fromLatin1(Credentials::newToken());
        if (!execBound(q,
                       QStringLiteral(
                           "INSERT INTO users (username, email, password, primeiro_nome, sobrenome,"
                           " empresa, cargo, cidade, estado, pais, created_at)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Brasil', ?)"),
                       {userName, QString::fromUtf8(l.email),
                        QString::fromLatin1(Credentials::hashPassword(password)),
                        QString::fromUtf8(l.primeiroNome), QString::fromUtf8(l.sobrenome),
                        QString::fromUtf8(l.empresa), QString::fromUtf8(l.cargo),
                        QString::fromUtf8(l.cidade), QString::fromUtf8(l.estado), now}))
            return fail();
        // lastInsertId() belongs to the latest INSERT on q, so it is read before the next pass
        // replaces it.
        userIds.insert(userName, q.lastInsertId().toLongLong());
    }
    // A birth date and address for the demo learner's profile.
    if (!execBound(
            q,
            QStringLiteral(
                "UPDATE users SET data_nasc = '14/05/1990', cep = '01310-100',"
                " endereco = 'Avenida Paulista', numero = '1578', complemento = 'Conjunto 42',"
                " bairro = 'Bela Vista' WHERE username = ?"),
            {QString::fromLatin1(DemoData::demoUserName)}))
        return fail();

    // Courses: the hand-written ones, then generated ones up to demoCourses.
    const QString insertCourse =
        QStringLiteral("INSERT INTO courses (id, nome, descricao, picture, horas, modulos, "
                       "has_assessment, full_url,"
                       " launch_rank, busca) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Prepared once and then executed again with new values for each course, which saves parsing
    // the SQL every time. execBound() must not be used on q until both course loops are done,
    // since it would replace this statement.
    if (!q.prepare(insertCourse))
        return fail();
    // With 10 hand-written courses, a demoCourses of 3 takes the first 3 and generates none, while
    // 50 takes all 10 and generates 40. Zero or a negative number inserts no course at all.
    const int handWritten = qMin(demoCourses, int(DemoData::courses.size()));
    // Holds the ids of the hand-written courses actually inserted. The loops for questions, tracks
    // and enrolments check it, so a small demoCourses shortens those lists and does not break a
    // foreign key.
    QSet<int> courseIds;
    for (int i = 0; i < handWritten; ++i) {
        const DemoData::Course &c = DemoData::courses[i];
        const QString nome = QString::fromUtf8(c.nome);
        const QString descricao = QString::fromUtf8(c.descricao);
        // The order must match the column list of insertCourse. The last value is the search text:
        // name and description joined and passed through searchKey(), so search words have to be
        // normalised the same way to match.
        const QVariantList values = {c.id,
                                     nome,
                                     descricao,
                                     QString::fromLatin1(c.picture),
                                     c.horas,
                                     QString::fromUtf8(c.modulos),
                                     c.assessment ? 1 : 0,
                                     c.fullUrl ? 1 : 0,
                                     c.launchRank,
                                     searchKey(nome + QLatin1Char(' ') + descricao)};
        for (int k = 0; k < values.size(); ++k)
            q.bindValue(k, values[k]);
        if (!q.exec())
            return fail();
        courseIds.insert(c.id);
    }
    // i restarts at 0 here and counts generated courses only. Their three zeros mean no
    // assessment, no full URL and launch rank 0. Their ids are not added to courseIds, so demo
    // rows that referred to one would be skipped.
    for (int i = 0; i < demoCourses - handWritten; ++i) {
        const DemoData::GeneratedCourse c = DemoData::generatedCourse(i);
        const QVariantList values = {
            c.id,        c.nome,
            c.descricao, c.picture,
            c.horas,     c.modulos,
            0,           0,
            0,           searchKey(c.nome + QLatin1Char(' ') + c.descricao)};
        for (int k = 0; k < values.size(); ++k)
            q.bindValue(k, values[k]);
        if (!q.exec())
            return fail();
    }

    // ord is the index in the whole question list, not within the course. If questions 0 to 2
    // belong to one course and 3 to 5 to the next, the second course starts at ord 3. The order
    // within a course is kept and the key (course_id, ord) stays unique, but ord is no question
    // number.
    for (int i = 0; i < DemoData::questions.size(); ++i) {
        const DemoData::Question &qu = DemoData::questions[i];
        if (!courseIds.contains(qu.courseId))
            continue;
        if (!execBound(
                q,
                QStringLiteral("INSERT INTO questions (course_id, ord, pergunta, opcoes, correta)"
                               " VALUES (?, ?, ?, ?, ?)"),
                {qu.courseId, i, QString::fromUtf8(qu.pergunta), QString::fromUtf8(qu.opcoes),
                 qu.correta}))
            return fail();
    }

    // Videos are inserted whatever demoCourses is, and before the tracks, whose items refer to
    // them.
    for (const DemoData::Video &v : DemoData::videos) {
        if (!execBound(q,
                       QStringLiteral("INSERT INTO videos (id, titulo, descricao, duracao, roteiro)"
                                      " VALUES (?, ?, ?, ?, ?)"),
                       {v.id, QString::fromUtf8(v.titulo), QString::fromUtf8(v.descricao),
                        SiteAddresses::filmDuration(), QString::fromUtf8(v.roteiro)}))
            return fail();
    }

    // ord advances only when an item is stored, so skipped items leave no gap: a missing course,
    // then a video, then a present course gives the video 0 and the course 1. A track whose items
    // are all skipped is still created.
    for (const DemoData::Track &t : DemoData::tracks) {
        if (!execBound(q,
                       QStringLiteral("INSERT INTO tracks (id, nome, descricao) VALUES (?, ?, ?)"),
                       {t.id, QString::fromUtf8(t.nome), QString::fromUtf8(t.descricao)}))
            return fail();
        int ord = 0;
        for (const DemoData::TrackItem &item : t.items) {
            // refId is a video id for content type 1 and a course id for the other types,
            // including an assessment, which is identified by its course. It goes into the
            // matching column and the other one is left NULL; the track queries join on both.
            const bool isVideo = item.contentType == 1;
            if (!isVideo && !courseIds.contains(item.refId))
                continue;
            if (!execBound(
                    q,
                    QStringLiteral(
                        "INSERT INTO track_items (track_id, ord, content_type, course_id, video_id)"
                        " VALUES (?, ?, ?, ?, ?)"),
                    {t.id, ord++, item.contentType, isVideo ? QVariant() : QVariant(item.refId),
                     isVideo ? QVariant(item.refId) : QVariant()}))
                return fail();
        }
    }

    // Enrolments depend on both a user and a course, so they come after both. The progress stored
    // here is what the track queries compare with 100.
    for (const DemoData::Enrolment &e : DemoData::enrolments) {
        if (!courseIds.contains(e.courseId))
            continue;
        // A user name missing from the map gives 0. No user row has that id, so the foreign key
        // rejects the insert and the seeding fails rather than storing a row without an owner.
        const qint64 uid = userIds.value(QString::fromUtf8(e.username));
        if (!execBound(
                q,
                QStringLiteral("INSERT INTO enrolments (user_id, course_id, enrolled_at, progress)"
                               " VALUES (?, ?, ?, ?)"),
                {uid, e.courseId, QString::fromLatin1(e.enrolledAt), e.progress}))
            return fail();
        // A negative score means that no assessment was taken, so no result row is written. A
        // score of 0 counts as taken and failed; the pass mark is 70, so 70 is stored as passed
        // and 69 is not.
        if (e.assessmentScore >= 0 &&
            !execBound(
                q,
                QStringLiteral(
                    "INSERT INTO assessment_results (user_id, course_id, score, passed, taken_at)"
                    " VALUES (?, ?, ?, ?, ?)"),
                {uid, e.courseId, e.assessmentScore, e.assessmentScore >= 70 ? 1 : 0, now}))
            return fail();
    }

    // The date is stored as text exactly as given. selectMessages() picks day, month and year out
    // of it by position, so demo dates must have the form dd/mm/yyyy to sort correctly.
    for (const DemoData::Message &m : DemoData::messages) {
        if (!execBound(
                q,
                QStringLiteral(
                    "INSERT INTO messages (user_id, remetente, imagem, titulo, corpo, dt_inclusao)"
                    " VALUES (?, ?, ?, ?, ?, ?)"),
                {userIds.value(QString::fromUtf8(m.username)), QString::fromUtf8(m.remetente),
                 QString::fromLatin1(m.imagem), QString::fromUtf8(m.titulo),
                 QString::fromUtf8(m.corpo), QString::fromLatin1(m.data)}))
            return fail();
    }

    // user_id is the primary key of this table, so a second entry for the same learner would make
    // the seeding fail.
    for (const DemoData::Performance &p : DemoData::performance) {
        if (!execBound(
                q,
                QStringLiteral("INSERT INTO performance (user_id, coins, nivel, pontos_prox_nivel,"
                               " qtd_exercicios, qtd_aulas_finalizadas) VALUES (?, ?, ?, ?, ?, ?)"),
                {userIds.value(QString::fromUtf8(p.username)), p.coins, p.nivel, p.pontosProxNivel,
                 p.qtdExercicios, p.qtdAulasFinalizadas}))
            return fail();
    }

    // Uses the id remembered from the first loop. Each video may be listed once only, because
    // (user_id, video_id) is the primary key, and it must be among the videos inserted above.
    const qint64 ana = userIds.value(QString::fromLatin1(DemoData::demoUserName));
    for (int videoId : DemoData::watchedVideosOfDemoLearner) {
        if (!execBound(q,
                       QStringLiteral("INSERT INTO video_views (user_id, video_id) VALUES (?, ?)"),
                       {ana, videoId}))
            return fail();
    }
    return true;
}
