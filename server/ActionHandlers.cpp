/*
 * Answers the app's XML actions by checking a request against one table of names and parameter
 * sets and running the member function found there. handle() is the way in and stops at the first
 * failed check, so a handler runs only for a GET request whose parameter names match one of its
 * forms exactly. caller() works out who is asking, and learnerTarget() and learnerList() build on
 * it so that visitors and stale credentials get the same refusals everywhere. The database and the
 * throttles belong to the one object and carry over from request to request.
 */
#include "ActionHandlers.h"

#include "ActionSupport.h"
#include "AnswerWriter.h"
#include "Credentials.h"

#include <QSqlQuery>

using namespace ActionSupport;

namespace {

// handle() takes these names out before comparing, so the forms in the table list only the
// parameters that follow them.
const QString kFixedKeys[] = {QStringLiteral("option"), QStringLiteral("view"),
                              QStringLiteral("tmpl"), QStringLiteral("action"),
                              QStringLiteral("appaction")};

QStringList creds()
{
    return {QStringLiteral("username"), QStringLiteral("password")};
}

// withCreds({"course_id"}) gives course_id, username, password. Matching ignores this order, but
// it decides which missing parameter a refusal names first.
QStringList withCreds(const QStringList &before, const QStringList &after = {})
{
    return before + creds() + after;
}

} // namespace

// The throttles take a count and a period in seconds. Profile saves and registrations get about
// half of the spare cores: 8 threads give (8 - 1) / 2 = 3, and qMax keeps one worker where the
// division yields 0.
ActionHandlers::ActionHandlers(AcademyDatabase &db, int registrationsPerHour, int contactsPerMinute,
                               int contactsPerDay)
    : m_db(db), m_addressThrottle(50, 15 * 60), m_resetThrottle(10, 3600),
      m_registrationThrottle(registrationsPerHour, 3600), m_contactRate(contactsPerMinute, 60),
      m_contactDaily(contactsPerDay, 24 * 3600),
      m_savePasswords(32, qMax(1, (QThread::idealThreadCount() - 1) / 2))
{}

// A new action needs an entry here to be reachable. The first form matters most, since handle()
// uses it to name a missing parameter; userLogin therefore lists the form without isAutoLogin
// first.
const QList<ActionHandlers::Action> &ActionHandlers::actions()
{
    static const QList<Action> list = {
        {"userLogin",
         {{QStringLiteral("userName"), QStringLiteral("password")},
          {QStringLiteral("isAutoLogin"), QStringLiteral("userName"), QStringLiteral("password")}},
         &ActionHandlers::userLogin},
        {"userRecuperarSenha",
         {{QStringLiteral("userEmail")}},
         &ActionHandlers::userRecuperarSenha},
        {"userCadastro",
         {{QStringLiteral("username"), QStringLiteral("email"), QStringLiteral("senha"),
           QStringLiteral("primeiroNome"), QStringLiteral("sobrenome"),
           QStringLiteral("dataNascimento"), QStringLiteral("empresa"), QStringLiteral("cargo"),
           QStringLiteral("cep"), QStringLiteral("endereco"), QStringLiteral("numero"),
           QStringLiteral("complemento"), QStringLiteral("bairro"), QStringLiteral("estado"),
           QStringLiteral("cidade"), QStringLiteral("pais"), QStringLiteral("userFacebook"),
           QStringLiteral("isEdit")}},
         &ActionHandlers::userCadastro},
        {"userEditarCadastro", {creds()}, &ActionHandlers::userEditarCadastro},
        {"cursosLancamento", {creds()}, &ActionHandlers::cursosLancamento},
        {"conquistasTarvel", {creds()}, &ActionHandlers::conquistasTarvel},
        {"cursos", {withCreds({}, {QStringLiteral("tipoVersao")})}, &ActionHandlers::cursos},
        {"buscarCursos",
         {withCreds({QStringLiteral("txtassunto")})},
         &ActionHandlers::buscarCursos},
        {"curso",
         {withCreds(
             {QStringLiteral("course_id"), QStringLiteral("user"), QStringLiteral("passw")})},
         &ActionHandlers::curso},
        {"userRegistraCurso",
         {withCreds({QStringLiteral("course_id")})},
         &ActionHandlers::userRegistraCurso},
        {"meusCursos", {creds()}, &ActionHandlers::meusCursos},
        {"buscarMeusCursos",
         {withCreds({QStringLiteral("txtassunto")})},
         &ActionHandlers::buscarMeusCursos},
        {"trilhas", {creds()}, &ActionHandlers::trilhas},
        {"conteudosTrilha",
         {withCreds({}, {QStringLiteral("trilha_id")})},
         &ActionHandlers::conteudosTrilha},
        {"mensagens", {creds()}, &ActionHandlers::mensagens},
        {"mensagensExcluir",
         {withCreds({}, {QStringLiteral("idMensagem")})},
         &ActionHandlers::mensagensExcluir},
        {"enviarContato",
         {withCreds({QStringLiteral("txtassunto"), QStringLiteral("txtconteudo")})},
         &ActionHandlers::enviarContato},
    };
    return list;
}

QStringList ActionHandlers::actionNames()
{
    QStringList names;
    for (const Action &a : actions())
        names.append(QString::fromLatin1(a.name));
    return names;
}

// Looks at option alone. A wrong view or tmpl still counts as an action request, so handle() can
// explain the mistake in an XML document.
bool ActionHandlers::isActionRequest(const QueryString &query)
{
    return query.value(u"option") == QLatin1String("com_xml_request");
}

HttpReply ActionHandlers::handle(const RequestInfo &request)
{
    HttpReply reply;
    reply.contentType = "text/xml; charset=utf-8";
    // Answers can belong to a single learner, so no cache may keep them.
    reply.header("Cache-Control", "no-store");
    // The message may quote a parameter name sent by the client, while the log gets only fixed
    // words from this file.
    auto refuse = [&](const QString &message, const QByteArray &why) {
        reply.body = AnswerWriter::refusal(message);
        reply.logDetail = why + " success=0";
        return reply;
    };

    const QueryString &q = request.query;
    // Comes first because the checks below read names and values, which mean little when the query
    // did not parse.
    if (!q.ok()) {
        const QString name = q.errorName();
        switch (q.error()) {
        case QueryString::Error::Repeated:
            return refuse(msg("requisição inválida: parâmetro repetido (%1).").arg(name),
                          "repeated-parameter");
        case QueryString::Error::TooLong:
            // Without a name the whole query was too long; with one, a single value was.
            if (name.isEmpty())
                return refuse(msg("requisição inválida: endereço muito longo."), "query-too-long");
            return refuse(msg("requisição inválida: valor muito longo (%1).").arg(name),
                          "value-too-long");
        case QueryString::Error::TooMany:
            return refuse(msg("requisição inválida: parâmetros demais (o máximo é %1).")
                              .arg(QueryString::kMaxParameters),
                          "too-many-parameters");
        case QueryString::Error::BadEncoding:
            return refuse(msg("requisição inválida: codificação de caracteres inválida."),
                          "bad-encoding");
        default:
            return refuse(msg("requisição inválida."), "malformed-query");
        }
    }
    // This turns HEAD away too, with the same document as any other method.
    if (request.method != "GET")
        return refuse(msg("requisição inválida: use o método GET."), "bad-method");
    // Only the presence of appaction is tested here. An empty one passes and is then refused as an
    // unknown action, since no entry has an empty name.
    if (q.value(u"view") != QLatin1String("requesttables") ||
        q.value(u"tmpl") != QLatin1String("raw") || q.value(u"action") != QLatin1String("app") ||
        !q.contains(u"appaction"))
        return refuse(msg("requisição inválida: componente ou ação ausente."), "bad-prefix");

    const QString actionName = q.value(u"appaction");
    const Action *action = nullptr;
    for (const Action &a : actions()) {
        if (actionName == QLatin1String(a.name)) {
            action = &a;
            break;
        }
    }
    if (!action)
        return refuse(msg("ação desconhecida."), "unknown-action");

    QStringList given = q.names();
    for (const QString &fixed : kFixedKeys)
        given.removeOne(fixed);
    // The sorted copy serves the comparison; given keeps its own order for naming the first
    // unexpected parameter further down.
    QStringList givenSorted = given;
    givenSorted.sort();
    bool matched = false;
    // Takes each form by value, because sorting must not reorder the shared table. Equal sorted
    // lists mean the same names with none missing and none extra: curso without passw has 4 names
    // against 5 and fails.
    for (QStringList form : action->forms) {
        form.sort();
        if (form == givenSorted) {
            matched = true;
            break;
        }
    }
    const QByteArray actionLog = QByteArray("action=") + action->name;
    if (!matched) {
        // Name the first missing or unexpected parameter so a developer can see what is wrong.
        const QStringList &form = action->forms.constFirst();
        // A userLogin request with only password stops at userName, the first name of the first
        // form that was not given.
        for (const QString &p : form) {
            if (!given.contains(p))
                return refuse(msg("requisição inválida: parâmetro ausente (%1).").arg(p),
                              actionLog + " missing-parameter");
        }
        // Reached only when the first form is complete. A name counts as unexpected only if no
        // form has it, so isAutoLogin is not blamed.
        for (const QString &p : given) {
            bool known = false;
            for (const QStringList &f : action->forms)
                known = known || f.contains(p);
            if (!known)
                return refuse(msg("requisição inválida: parâmetro não esperado (%1).").arg(p),
                              actionLog + " unexpected-parameter");
        }
        return refuse(msg("requisição inválida: parâmetros não correspondem à ação."),
                      actionLog + " bad-parameters");
    }

    // The handler also gets the reply itself, to add headers or to set later. When it sets later,
    // the body returned here is not the one sent; the finished reply brings its own.
    reply.body = (this->*(action->handler))(request, reply);
    // Every document starts with success, so the log can say how it ended.
    auto stamp = [actionLog](HttpReply &r) {
        // The searched text is 16 characters long, so at + 16 is the first character of the value,
        // such as 1 for success. A body without it is logged as '?'.
        const qsizetype at = r.body.indexOf("<success><valor>");
        const char outcome = at >= 0 ? r.body.at(at + 16) : '?';
        r.logDetail = actionLog + " success=" + outcome;
    };
    if (reply.later) {
        // The outcome is unknown until the work is done, so the original callback is wrapped and
        // the log text is set just before sending. stamp holds its own copy of the action name, as
        // this call is over by then.
        reply.later = [inner = std::move(reply.later), stamp](const HttpReply::Send &send) {
            inner([send, stamp](HttpReply r) {
                stamp(r);
                send(r);
            });
        };
        return reply;
    }
    stamp(reply);
    return reply;
}

// The password parameter carries an app token, not the typed password. Both fields empty means a
// visitor; only one filled, or a token that does not fit the name, means invalid.
ActionHandlers::Caller ActionHandlers::caller(const QueryString &query)
{
    const QString user = query.value(u"username");
    const QString token = query.value(u"password");
    Caller c;
    if (user.isEmpty() && token.isEmpty())
        return c;
    // Set before the remaining checks so that every early return below reports invalid
    // credentials, and only a found token lifts it.
    c.state = Caller::Invalid;
    if (user.isEmpty() || token.isEmpty())
        return c;
    if (const auto id = m_db.userForToken(token, AcademyDatabase::TokenKind::App, user)) {
        c.state = Caller::Learner;
        c.id = *id;
    }
    return c;
}

// Callers take an empty result as leave to go on, so a refusal document must never be empty.
QByteArray ActionHandlers::refuseUnlessLearner(const Caller &c)
{
    if (c.state == Caller::Visitor)
        return AnswerWriter::refusal(msg(kMsgVisitor));
    if (c.state == Caller::Invalid)
        return AnswerWriter::refusal(msg(kMsgStale));
    return {};
}

// Checks the credentials before the id, so a visitor with a bad id is told about the sign-in
// first. Test refusal before using the rest: after a bad id, learner is already filled in.
ActionHandlers::LearnerTarget
ActionHandlers::learnerTarget(const QueryString &query, const QString &idText, const char *invalid)
{
    LearnerTarget t;
    const Caller c = caller(query);
    t.refusal = refuseUnlessLearner(c);
    if (!t.refusal.isEmpty())
        return t;
    t.learner = c.id;
    t.id = parseId(idText);
    if (!t.id)
        t.refusal = AnswerWriter::refusal(msg(invalid));
    return t;
}

void ActionHandlers::openAppSession(qint64 userId, const QByteArray &appToken,
                                    const RequestInfo &request, HttpReply &reply)
{
    // Ties the profile save (which carries no credentials) to this learner and this sign-in.
    const QByteArray cookie = m_db.issueToken(userId, AcademyDatabase::TokenKind::AppCookie,
                                              Credentials::tokenDigest(appToken));
    // Without an issued token the reply simply lacks the cookie, and the caller is not told.
    if (!cookie.isEmpty())
        reply.header("Set-Cookie", sessionCookie(kAppCookie, cookie, request.secure, true));
}

// select has to prepare and run the statement on the query it is given, and row writes the fields
// of the current row only, since the record's start and end are written here.
QByteArray ActionHandlers::listAnswer(const ListAnswer &list,
                                      const std::function<bool(QSqlQuery &)> &select,
                                      const RowWriter &row)
{
    QSqlQuery q(m_db.db());
    if (!select(q))
        return AnswerWriter::refusal(msg(list.failure));
    AnswerWriter w(1, msg(list.message));
    w.beginList(list.container);
    // Rows are counted while reading because QSqlQuery::size() is not available with every driver.
    int n = 0;
    while (q.next()) {
        ++n;
        w.beginRecord(list.record);
        row(w, q);
        w.endRecord(list.record);
    }
    w.endList(list.container);
    // The refusal replaces the document built so far. With empty left null, no rows give a
    // successful answer with an empty container.
    if (n == 0 && list.empty)
        return AnswerWriter::refusal(msg(list.empty));
    return w.finish();
}

// Refuses before any statement runs. The learner's id comes from the token lookup, so a request
// cannot choose whose list it reads. The lambda may capture by reference because listAnswer()
// calls it before returning.
QByteArray ActionHandlers::learnerList(const RequestInfo &request, const ListAnswer &list,
                                       const std::function<bool(QSqlQuery &, qint64)> &select,
                                       const RowWriter &row)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    return listAnswer(
        list, [&](QSqlQuery &q) { return select(q, c.id); }, row);
}
