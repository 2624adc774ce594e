#pragma once

#include "AcademyDatabase.h"
#include "FailureDelay.h"
#include "LoginThrottle.h"
#include "PasswordWorker.h"
#include "SitePages.h"

#include <QHash>
#include <QStringList>

#include <functional>

class AnswerWriter;
class QSqlQuery;

// The XML actions of the app's protocol: index.php?option=com_xml_request&...
// &appaction=NAME&... Each action accepts exactly its own parameters; any
// other request gets a refusal document (success 0 and a message).
// The handlers live in one file per area: ActionsAccount.cpp, ActionsCatalogue.cpp,
// ActionsTracks.cpp, ActionsMessages.cpp and ActionsSupport.cpp.
class ActionHandlers
{
public:
    explicit ActionHandlers(AcademyDatabase &db, int registrationsPerHour = 10,
                            int contactsPerMinute = 3, int contactsPerDay = 20);

    // True when the query names the XML component (option=com_xml_request).
    static bool isActionRequest(const QueryString &query);
    HttpReply handle(const RequestInfo &request);

    // Names of all actions, as the catalogue lists them.
    static QStringList actionNames();

private:
    struct Caller
    {
        enum State { Visitor, Learner, Invalid } state = Visitor;
        qint64 id = 0;
    };
    using Handler = QByteArray (ActionHandlers::*)(const RequestInfo &, HttpReply &);
    struct Action
    {
        const char *name;
        QList<QStringList> forms; // accepted parameter sets after appaction
        Handler handler;
    };
    static const QList<Action> &actions();

    Caller caller(const QueryString &query);
    // Refusal for visitors and stale credentials; empty when the caller is a learner.
    QByteArray refuseUnlessLearner(const Caller &c);
    // The signed-in learner and the record a request names by id (idText); refusal holds the
    // answer instead when the caller is no learner or the id is not a positive number.
    struct LearnerTarget
    {
        qint64 learner = 0;
        qint64 id = 0;
        QByteArray refusal;
    };
    LearnerTarget learnerTarget(const QueryString &query, const QString &idText,
                                const char *invalid);

    // How a list action answers: its container and record names, its texts.
    struct ListAnswer
    {
        const char *container;
        const char *record;
        const char *message;         // of a readable list
        const char *failure;         // when the statement fails
        const char *empty = nullptr; // refusal for no rows; null: an empty list is an answer
    };
    using RowWriter = std::function<void(AnswerWriter &, const QSqlQuery &)>;
    // One record per row of a statement run by select.
    QByteArray listAnswer(const ListAnswer &list, const std::function<bool(QSqlQuery &)> &select,
                          const RowWriter &row);
    // The same for the signed-in learner only; select gets the learner's id.
    QByteArray learnerList(const RequestInfo &request, const ListAnswer &list,
                           const std::function<bool(QSqlQuery &, qint64 learner)> &select,
                           const RowWriter &row);

    QByteArray userLogin(const RequestInfo &, HttpReply &);
    QByteArray userRecuperarSenha(const RequestInfo &, HttpReply &);
    QByteArray userCadastro(const RequestInfo &, HttpReply &);
    QByteArray userEditarCadastro(const RequestInfo &, HttpReply &);
    QByteArray cursosLancamento(const RequestInfo &, HttpReply &);
    QByteArray conquistasTarvel(const RequestInfo &, HttpReply &);
    QByteArray cursos(const RequestInfo &, HttpReply &);
    QByteArray buscarCursos(const RequestInfo &, HttpReply &);
    QByteArray curso(const RequestInfo &, HttpReply &);
    QByteArray userRegistraCurso(const RequestInfo &, HttpReply &);
    QByteArray meusCursos(const RequestInfo &, HttpReply &);
    QByteArray buscarMeusCursos(const RequestInfo &, HttpReply &);
    QByteArray trilhas(const RequestInfo &, HttpReply &);
    QByteArray conteudosTrilha(const RequestInfo &, HttpReply &);
    QByteArray mensagens(const RequestInfo &, HttpReply &);
    QByteArray mensagensExcluir(const RequestInfo &, HttpReply &);
    QByteArray enviarContato(const RequestInfo &, HttpReply &);

    QByteArray courseSearch(const RequestInfo &request, const QString &text, qint64 onlyOfUser);
    // The cookie that ties a profile save to the sign-in that issued appToken.
    void openAppSession(qint64 userId, const QByteArray &appToken, const RequestInfo &request,
                        HttpReply &reply);
    QByteArray signedIn(const AcademyDatabase::Account &account, const QByteArray &token,
                        const RequestInfo &request, HttpReply &reply, const QString &failureKey);
    // Refusal when a profile save changes the account's password too often.
    QByteArray pacePasswordChange(bool editing, const QString &senha, qint64 selfId);
    // Refusal when the user name or the e-mail belongs to another account.
    QByteArray refuseTaken(const QString &userName, const QString &email, qint64 selfId);

    AcademyDatabase &m_db;
    // A known learner signed in with this name from this address before (failureKey).
    bool knownAt(const QString &failureKey, qint64 now) const;
    void rememberKnown(const QString &failureKey, qint64 now);

    FailureDelay m_failures;                          // per typed name and address
    FailureDelay m_ceiling{10, 1000, 15 * 60 * 1000}; // per typed name, from every address
    LoginThrottle m_addressThrottle;
    QHash<QString, qint64> m_knownAt; // failureKey -> last sign-in
    LoginThrottle m_resetThrottle;
    LoginThrottle m_registrationThrottle;
    LoginThrottle m_passwordChangeThrottle{5, 3600}; // per account
    LoginThrottle m_contactRate;                     // per learner, a minute
    LoginThrottle m_contactDaily;                    // per learner, a day
    PasswordWorker m_passwords;     // sign-ins only, so saves cannot keep them waiting
    PasswordWorker m_savePasswords; // registrations and profile saves
    // The catalogue answer only depends on the address clients use for us.
    QHash<QString, QByteArray> m_catalogueCache;
};
