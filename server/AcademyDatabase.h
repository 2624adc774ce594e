#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The academy's SQLite database: schema, demo data and the account and
// session operations that both the XML actions and the site pages need.
// Every statement binds its values; nothing is pasted into SQL text.
class AcademyDatabase
{
public:
    AcademyDatabase();
    ~AcademyDatabase();
    AcademyDatabase(const AcademyDatabase &) = delete;
    AcademyDatabase &operator=(const AcademyDatabase &) = delete;

    // Opens (creating when needed) the file or ":memory:". A new database gets
    // the schema and the demo data with demoCourses courses.
    bool open(const QString &path, int demoCourses, QString *error);
    QSqlDatabase db() const { return QSqlDatabase::database(m_connection); }
    bool wasCreated() const { return m_created; }

    enum class TokenKind { App, AppCookie, Web, PasswordReset };

    // Issues a new random token for the user and stores only its digest.
    QByteArray issueToken(qint64 userId, TokenKind kind);
    // The user a live token belongs to; for App tokens the user name must match too.
    std::optional<qint64> userForToken(QStringView token, TokenKind kind,
                                       const QString &userName = {});
    void revokeToken(QStringView token, TokenKind kind);

    struct Account
    {
        qint64 id = 0;
        QString username;
        QString fullName;
        QByteArray passwordRecord;
    };
    std::optional<Account> accountByLogin(const QString &userNameOrEmail);
    std::optional<Account> accountById(qint64 id);

    // Lower case without diacritics: how names and search texts are compared.
    static QString searchKey(const QString &text);

private:
    bool createSchema(QString *error);
    bool seed(int demoCourses, QString *error);

    QString m_connection;
    bool m_created = false;
};

// Runs a prepared statement with positional values; logs the driver error text
// (never the values) when it fails.
bool execBound(QSqlQuery &query, const QString &sql, const QVariantList &values = {});
