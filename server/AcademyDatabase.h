#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

class QSqlQuery;

// The learner's profile fields in the order the registration sends them.
struct ProfileField
{
    enum Kind { Text, Name, BirthDate }; // names are required when a profile is edited

    const char *param;  // query parameter of the registration
    const char *column; // column of the users table
    const char *label;  // named in refusals
    int maxChars;       // the longest value stored
    Kind kind;
};
inline constexpr ProfileField kProfileFields[] = {
    {"primeiroNome", "primeiro_nome", "primeiro nome", 60, ProfileField::Name},
    {"sobrenome", "sobrenome", "sobrenome", 80, ProfileField::Name},
    {"dataNascimento", "data_nasc", "data de nascimento", 10, ProfileField::BirthDate},
    {"empresa", "empresa", "empresa", 120, ProfileField::Text},
    {"cargo", "cargo", "cargo", 120, ProfileField::Text},
    {"cep", "cep", "CEP", 16, ProfileField::Text},
    {"endereco", "endereco", "endereço", 120, ProfileField::Text},
    {"numero", "numero", "número", 16, ProfileField::Text},
    {"complemento", "complemento", "complemento", 60, ProfileField::Text},
    {"bairro", "bairro", "bairro", 80, ProfileField::Text},
    {"estado", "estado", "estado", 40, ProfileField::Text},
    {"cidade", "cidade", "cidade", 80, ProfileField::Text},
    {"pais", "pais", "país", 60, ProfileField::Text},
};

// The academy's SQLite database: schema, demo data, the account and session
// operations of the actions and the site pages, and the statements of each
// area (AcademyCatalogueQueries.cpp, AcademyLearnerQueries.cpp).
// Every statement binds its values; nothing is pasted into SQL text.
// The list statements leave their rows in the given query, in answer order.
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

    // Issues a new random token for the user and stores only its digest; a
    // token of a sign-in's session names the digest of that sign-in's app token.
    QByteArray issueToken(qint64 userId, TokenKind kind, const QByteArray &sessionDigest = {});
    // Every token of the account goes, except the session cookie given and
    // the app token of its sign-in.
    bool revokeTokensExceptSession(qint64 userId, const QByteArray &sessionCookie);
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

    // ---- account: an empty optional means the database failed
    std::optional<bool> userNameTaken(const QString &userName, qint64 exceptId);
    std::optional<bool> emailTaken(const QString &email, qint64 exceptId);
    // Profile values in kProfileFields order. Returns the new account's id, or 0.
    qint64 createAccount(const QString &userName, const QString &email, const QStringList &profile,
                         const QByteArray &passwordRecord, const QString &welcomeDate);
    // An empty passwordRecord keeps the password.
    bool updateAccount(qint64 id, const QString &userName, const QString &email,
                       const QStringList &profile, const QByteArray &passwordRecord);
    // username, email, then the profile columns.
    bool selectProfile(QSqlQuery &q, qint64 id);
    // Recorded whether or not the address belongs to an account.
    bool recordPasswordReset(const QString &email, const QString &remote, qint64 nowS);

    // ---- catalogue
    bool selectLaunches(QSqlQuery &q, qint64 userId); // id, nome, descricao, picture, enrolled
    bool selectCatalogue(QSqlQuery &q);               // id, nome, descricao, picture
    // Courses whose search text holds every word; of one learner when onlyOfUser is set.
    bool selectCourseSearch(QSqlQuery &q, const QStringList &words, qint64 onlyOfUser);
    // descricao, has_assessment, full_url, enrolled
    bool selectCourseDetail(QSqlQuery &q, qint64 userId, qint64 courseId);
    std::optional<QString> courseName(qint64 courseId); // empty optional: no such course
    std::optional<bool> isEnrolled(qint64 userId, qint64 courseId);
    // The enrolment and its confirmation message, together.
    bool enrol(qint64 userId, qint64 courseId, const QString &courseName, const QString &date);
    bool selectMyCourses(QSqlQuery &q, qint64 userId); // id, nome, descricao, picture
    // coins, nivel, pontos, exercicios, aulas, iniciados, concluidos, certificados
    bool selectPerformance(QSqlQuery &q, qint64 userId);

    // ---- tracks
    // id, nome, descricao, courses, items, items done, items started
    bool selectTracks(QSqlQuery &q, qint64 userId);
    // item id, type, course id, course nome, descricao, picture, video id, titulo, descricao,
    // duracao, progress, watched, score, passed
    bool selectTrackContents(QSqlQuery &q, qint64 userId, qint64 trackId);

    // ---- messages and support
    // id, imagem, remetente, titulo, corpo, dt_inclusao; newest first
    bool selectMessages(QSqlQuery &q, qint64 userId);
    // Rows deleted (0 when the message is not the learner's), -1 on failure.
    int deleteMessage(qint64 messageId, qint64 userId);
    bool storeContact(qint64 userId, const QString &assunto, const QString &conteudo, qint64 nowS);

private:
    bool createSchema(QString *error);
    bool upgradeSchema(QString *error);
    bool seed(int demoCourses, QString *error);

    QString m_connection;
    bool m_created = false;
};

// Runs a prepared statement with positional values; logs the driver error text
// (never the values) when it fails.
bool execBound(QSqlQuery &query, const QString &sql, const QVariantList &values = {});
