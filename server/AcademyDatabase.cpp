/*
 * Keeps the server's SQLite connection and handles sign-in tokens and account lookups. open() must
 * succeed before anything else is used: it configures the connection, then either upgrades an
 * existing database or builds and fills a new one in a single transaction. The token and account
 * methods fetch that connection through db() and run their SQL through execBound(). issueToken()
 * hands out the plain token once and stores a digest, so userForToken() and the revoking methods
 * hash the token they are given before searching for it.
 */
#include "AcademyDatabase.h"

#include "Credentials.h"
#include "DemoData.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

qint64 nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Added to the issue time by issueToken(): 15,552,000 seconds for App, 604,800 for AppCookie,
// 43,200 for Web. The expiry is stored in the row, so a changed value affects only tokens issued
// afterwards.
qint64 lifetimeSeconds(AcademyDatabase::TokenKind kind)
{
    switch (kind) {
    case AcademyDatabase::TokenKind::App:
        return 180LL * 24 * 3600;
    case AcademyDatabase::TokenKind::AppCookie:
        return 7LL * 24 * 3600;
    case AcademyDatabase::TokenKind::Web:
        return 12LL * 3600;
    case AcademyDatabase::TokenKind::PasswordReset:
        return 3600;
    }
    return 3600;
}

// The text kept in tokens.kind. Existing rows hold these words and some statements spell out 'app'
// and 'appcookie', so changing a word here would leave live tokens unmatched.
const char *kindName(AcademyDatabase::TokenKind kind)
{
    switch (kind) {
    case AcademyDatabase::TokenKind::App:
        return "app";
    case AcademyDatabase::TokenKind::AppCookie:
        return "appcookie";
    case AcademyDatabase::TokenKind::Web:
        return "web";
    case AcademyDatabase::TokenKind::PasswordReset:
        return "reset";
    }
    return "";
}

// How many live app tokens one learner keeps (one per signed-in device).
constexpr int kTokensPerUser = 20;

} // namespace

// Values go to the ? marks in list order, counted from 0. Preparing again drops the query's
// previous statement and rows, so one QSqlQuery can serve several statements in turn, but anything
// still needed from it must be read first.
bool execBound(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql)) {
        qWarning("academy-server: SQL prepare failed: %s", qPrintable(query.lastError().text()));
        return false;
    }
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec()) {
        qWarning("academy-server: SQL failed: %s", qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

// The random part gives each instance its own entry in Qt's global connection list; addDatabase()
// with a name already in use would replace the other connection.
AcademyDatabase::AcademyDatabase()
    : m_connection(QStringLiteral("academy-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{}

AcademyDatabase::~AcademyDatabase()
{
    {
        // The handle sits in its own block because removeDatabase() must run after it is
        // destroyed; otherwise Qt warns that the connection is still in use. Passing false fetches
        // the connection without opening it.
        QSqlDatabase d = QSqlDatabase::database(m_connection, false);
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool AcademyDatabase::open(const QString &path, int demoCourses, QString *error)
{
    if (path != QLatin1String(":memory:")) {
        // SQLite creates a missing file but not its folder.
        const QFileInfo info(path);
        QDir().mkpath(info.absolutePath());
    }
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    d.setDatabaseName(path);
    // A statement waits up to five seconds for another connection's lock. The option is read while
    // opening, so it has to be set before open().
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!d.open()) {
        *error = d.lastError().text();
        return false;
    }
    QSqlQuery q(d);
    // WAL keeps committed data when the process is killed; NORMAL sync is
    // durable against process crashes in WAL mode.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    // After a checkpoint the log is cut back, so a burst of writes does not keep its size.
    q.exec(QStringLiteral("PRAGMA journal_size_limit=4194304"));

    // In a new file the meta table does not exist, so the SELECT fails, next() returns false and
    // the creation path follows.
    q.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'schema'"));
    if (q.next()) {
        q.finish();
        return upgradeSchema(error);
    }
    q.finish();

    m_created = true;
    // Tables, schema row and demo data are committed together, so a failed first start leaves
    // nothing that the next start would take for a finished database.
    if (!d.transaction()) {
        *error = d.lastError().text();
        return false;
    }
    if (!createSchema(error) || !seed(demoCourses, error)) {
        d.rollback();
        return false;
    }
    if (!d.commit()) {
        *error = d.lastError().text();
        return false;
    }
    return true;
}

// Canonical decomposition splits "ç" into "c" and a combining mark, and the marks are then
// dropped: "Ação" becomes "acao". Course rows store text made by this method, so changing it would
// require rebuilding their busca column.
QString AcademyDatabase::searchKey(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out.append(c.toLower());
    }
    return out;
}

// Returns an empty array when the token could not be stored. The limit counts each kind
// separately: the 21st live Web token of a user removes the oldest Web token and leaves the App
// ones alone. rowid settles the order of tokens created in the same second.
QByteArray AcademyDatabase::issueToken(qint64 userId, TokenKind kind,
                                       const QByteArray &sessionDigest)
{
    QByteArray token = Credentials::newToken();
    const qint64 now = nowSeconds();
    QSqlQuery q(db());
    execBound(q, QStringLiteral("DELETE FROM tokens WHERE expires_at <= ?"), {now});
    if (!execBound(
            q,
            QStringLiteral("INSERT INTO tokens (digest, user_id, kind, created_at, expires_at,"
                           " session) VALUES (?, ?, ?, ?, ?, ?)"),
            {Credentials::tokenDigest(token), userId, QString::fromLatin1(kindName(kind)), now,
             now + lifetimeSeconds(kind),
             sessionDigest.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>())
                                     : QVariant(sessionDigest)}))
        return {};
    // Oldest tokens of the same kind go first once a learner has many.
    execBound(q,
              QStringLiteral("DELETE FROM tokens WHERE user_id = ? AND kind = ? AND digest NOT IN"
                             " (SELECT digest FROM tokens WHERE user_id = ? AND kind = ?"
                             "  ORDER BY created_at DESC, rowid DESC LIMIT ?)"),
              {userId, QString::fromLatin1(kindName(kind)), userId,
               QString::fromLatin1(kindName(kind)), kTokensPerUser});
    return token;
}

// An empty result covers a malformed, unknown or expired token, a wrong kind and a failed query
// alike. The user name comparison ignores ASCII case, because the column is declared NOCASE.
std::optional<qint64> AcademyDatabase::userForToken(QStringView token, TokenKind kind,
                                                    const QString &userName)
{
    if (!Credentials::looksLikeToken(token))
        return std::nullopt;
    QSqlQuery q(db());
    const QByteArray digest = Credentials::tokenDigest(token.toLatin1());
    if (kind == TokenKind::App) {
        if (!execBound(
                q,
                QStringLiteral("SELECT t.user_id FROM tokens t JOIN users u ON u.id = t.user_id"
                               " WHERE t.digest = ? AND t.kind = 'app' AND t.expires_at > ?"
                               " AND u.username = ?"),
                {digest, nowSeconds(), userName}))
            return std::nullopt;
    } else if (!execBound(q,
                          QStringLiteral("SELECT user_id FROM tokens WHERE digest = ? AND kind = ?"
                                         " AND expires_at > ?"),
                          {digest, QString::fromLatin1(kindName(kind)), nowSeconds()})) {
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

void AcademyDatabase::revokeToken(QStringView token, TokenKind kind)
{
    if (!Credentials::looksLikeToken(token))
        return;
    QSqlQuery q(db());
    execBound(q, QStringLiteral("DELETE FROM tokens WHERE digest = ? AND kind = ?"),
              {Credentials::tokenDigest(token.toLatin1()), QString::fromLatin1(kindName(kind))});
}

// The cookie's row names its app token in the session column, so that digest is read before the
// delete. Without a usable cookie both digests stay empty and all tokens of the user go.
bool AcademyDatabase::revokeTokensExceptSession(qint64 userId, const QByteArray &sessionCookie)
{
    QByteArray keep;
    QByteArray keepApp;
    if (Credentials::looksLikeToken(QString::fromLatin1(sessionCookie))) {
        keep = Credentials::tokenDigest(sessionCookie);
        QSqlQuery q(db());
        if (execBound(q,
                      QStringLiteral("SELECT session FROM tokens WHERE digest = ? AND user_id = ?"
                                     " AND kind = 'appcookie'"),
                      {keep, userId}) &&
            q.next())
            keepApp = q.value(0).toByteArray();
    }
    // coalesce() turns an unset digest into an empty blob, since a comparison with NULL is never
    // true and would keep the DELETE from matching any row.
    QSqlQuery q(db());
    return execBound(
        q,
        QStringLiteral("DELETE FROM tokens WHERE user_id = ?"
                       " AND digest <> coalesce(?, x'') AND digest <> coalesce(?, x'')"),
        {userId, keep, keepApp});
}

namespace {
// Expects id, username, first name, last name and password in this order, as both callers select
// them. With only "Ana" stored the outer trim removes the joining space; with neither name the
// user name stands in.
std::optional<AcademyDatabase::Account> readAccount(QSqlQuery &q)
{
    if (!q.next())
        return std::nullopt;
    AcademyDatabase::Account a;
    a.id = q.value(0).toLongLong();
    a.username = q.value(1).toString();
    const QString first = q.value(2).toString().trimmed();
    const QString last = q.value(3).toString().trimmed();
    a.fullName = (first + QLatin1Char(' ') + last).trimmed();
    if (a.fullName.isEmpty())
        a.fullName = a.username;
    a.passwordRecord = q.value(4).toString().toLatin1();
    return a;
}
} // namespace

// An empty result means either no such account or a failed query. Both columns are NOCASE, so the
// case of ASCII letters does not matter.
std::optional<AcademyDatabase::Account>
AcademyDatabase::accountByLogin(const QString &userNameOrEmail)
{
    QSqlQuery q(db());
    if (!execBound(q,
                   // An e-mail address finds its account only by e-mail, so a user name that
                   // looks like somebody's address (allowed once) cannot shadow it.
                   userNameOrEmail.contains(QLatin1Char('@'))
                       ? QStringLiteral("SELECT id, username, primeiro_nome, sobrenome, password"
                                        " FROM users WHERE email = ?")
                       : QStringLiteral("SELECT id, username, primeiro_nome, sobrenome, password"
                                        " FROM users WHERE username = ?"),
                   {userNameOrEmail}))
        return std::nullopt;
    return readAccount(q);
}

std::optional<AcademyDatabase::Account> AcademyDatabase::accountById(qint64 id)
{
    QSqlQuery q(db());
    if (!execBound(
            q,
            QStringLiteral(
                "SELECT id, username, primeiro_nome, sobrenome, password FROM users WHERE id = ?"),
            {id}))
        return std::nullopt;
    return readAccount(q);
}
