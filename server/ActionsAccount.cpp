// Account actions: sign-in, password reset, registration and profile.
#include "ActionHandlers.h"

#include "ActionSupport.h"
#include "AnswerWriter.h"
#include "Credentials.h"
#include "ProfileValidation.h"

#include <QSqlQuery>

using namespace ActionSupport;

namespace {

bool isValidUserName(const QString &name)
{
    // No '@': a user name never reads as an e-mail address, so nobody can
    // take the name that is somebody else's e-mail.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._-]{3,60}$"));
    return re.match(name).hasMatch();
}

// Used alike for an unknown account, a wrong password and overlong input, so the answer does not
// tell which of them it was.
const char *const kMsgLoginInvalid = "usuário ou senha inválidos.";
const char *const kMsgThrottled =
    "muitas tentativas de login sem sucesso. aguarde alguns minutos e tente novamente.";
const char *const kMsgBusy = "o servidor está ocupado. tente novamente em instantes.";
const char *const kMsgSaveFailed = "não foi possível salvar o cadastro. tente novamente.";

// Counted in UTF-16 units after trimming.
constexpr int kMaxProfileFieldChars = 120;

// How long an address remembers the names that signed in from it.
constexpr qint64 kKnownForMs = 30LL * 24 * 3600 * 1000;
constexpr qsizetype kMaxKnown = 20000;

// Answers later with `answer(result, reply)` once the password workers ran `work`; a full
// queue answers busy at once. `queued` runs when the work was taken, before it runs.
template <class R>
void answerAfterPasswordWork(PasswordWorker &workers, HttpReply &reply, std::function<R()> work,
                             std::function<QByteArray(R, HttpReply &)> answer,
                             std::function<void()> queued = {})
{
    const HttpReply base = reply;
    reply.later = [workers = &workers, base, work = std::move(work), answer = std::move(answer),
                   queued = std::move(queued)](const HttpReply::Send &send) {
        const bool taken = workers->run<R>(work, [base, answer, send](R result) {
            HttpReply r = base;
            r.body = answer(std::move(result), r);
            send(r);
        });
        if (taken && queued)
            queued();
        if (!taken) {
            HttpReply r = base;
            r.body = AnswerWriter::refusal(msg(kMsgBusy));
            send(r);
        }
    };
}

} // namespace

QByteArray ActionHandlers::userLogin(const RequestInfo &request, HttpReply &reply)
{
    const QueryString &q = request.query;
    const bool automatic = q.contains(u"isAutoLogin");
    if (automatic && q.value(u"isAutoLogin") != QLatin1String("1"))
        return AnswerWriter::refusal(msg("requisição inválida: isAutoLogin deve ser 1."));
    const QString userName = q.value(u"userName").trimmed();
    const QString secret = q.value(u"password");
    if (userName.isEmpty() || secret.isEmpty())
        return AnswerWriter::refusal(msg("informe usuário e senha."));
    if (userName.size() > 254 || secret.size() > 256)
        return AnswerWriter::refusal(msg(kMsgLoginInvalid));

    const qint64 now = nowMs();
    const std::optional<AcademyDatabase::Account> account = m_db.accountByLogin(userName);
    // Counters follow the name typed, never the account it reaches, so that they tell
    // nobody which e-mail and which user name are one account.
    const QString nameKey = AcademyDatabase::searchKey(userName);
    const QString failureKey = nameKey + QLatin1Char('|') + request.remote;
    // The address's limit stops guessers there, not a learner who signed in from it before;
    // a name's ceiling over every address stops password guesses, not its app's token.
    if (m_failures.waitFor(failureKey, now) > 0 ||
        (m_addressThrottle.isBlocked(request.remote, now) && !knownAt(failureKey, now)) ||
        (!automatic && m_ceiling.waitFor(nameKey, now) > 0))
        return AnswerWriter::refusal(msg(kMsgThrottled));

    if (automatic) {
        // Counted before the check and cleared on success, so parallel guesses count too.
        m_failures.recordFailure(failureKey, now);
        if (!account || account->username.compare(userName, Qt::CaseInsensitive) != 0 ||
            m_db.userForToken(secret, AcademyDatabase::TokenKind::App, account->username) !=
                account->id) {
            m_addressThrottle.recordFailure(request.remote, now);
            return AnswerWriter::refusal(msg(kMsgStale));
        }
        return signedIn(*account, secret.toLatin1(), request, reply, failureKey);
    }

    // The key derivation runs off the event loop; the answer follows when it is done.
    const QByteArray record = account ? account->passwordRecord : QByteArray();
    const RequestInfo info = request;
    answerAfterPasswordWork<bool>(
        m_passwords, reply,
        [secret, record] {
            if (record.isEmpty()) {
                Credentials::spendVerificationTime(secret);
                return false;
            }
            return Credentials::verifyPassword(secret, record);
        },
        [this, info, account, failureKey, nameKey](bool ok, HttpReply &r) {
            if (!ok || !account) {
                m_addressThrottle.recordFailure(info.remote, nowMs());
                return AnswerWriter::refusal(msg(kMsgLoginInvalid));
            }
            const QByteArray token = m_db.issueToken(account->id, AcademyDatabase::TokenKind::App);
            if (token.isEmpty())
                return AnswerWriter::refusal(msg(kMsgLoginInvalid));
            m_ceiling.clear(nameKey);
            return signedIn(*account, token, info, r, failureKey);
        },
        // A busy answer checked nothing: only a check that runs counts, before it runs.
        [this, failureKey, nameKey] {
            const qint64 at = nowMs();
            m_failures.recordFailure(failureKey, at);
            m_ceiling.recordFailure(nameKey, at);
        });
    return {};
}

bool ActionHandlers::knownAt(const QString &failureKey, qint64 now) const
{
    const auto it = m_knownAt.constFind(failureKey);
    return it != m_knownAt.constEnd() && now - *it < kKnownForMs;
}

void ActionHandlers::rememberKnown(const QString &failureKey, qint64 now)
{
    if (m_knownAt.size() >= kMaxKnown && !m_knownAt.contains(failureKey)) {
        for (auto it = m_knownAt.begin(); it != m_knownAt.end();)
            it = now - *it >= kKnownForMs ? m_knownAt.erase(it) : std::next(it);
        if (m_knownAt.size() >= kMaxKnown)
            m_knownAt.erase(m_knownAt.begin());
    }
    m_knownAt.insert(failureKey, now);
}

QByteArray ActionHandlers::signedIn(const AcademyDatabase::Account &account,
                                    const QByteArray &token, const RequestInfo &request,
                                    HttpReply &reply, const QString &failureKey)
{
    m_failures.clear(failureKey);
    rememberKnown(failureKey, nowMs());
    openAppSession(account.id, token, request, reply);
    return AnswerWriter(1, msg("login realizado com sucesso."))
        .field("username", account.username)
        .field("id", account.id)
        .field("pwdHash", QString::fromLatin1(token))
        .field("fullname", account.fullName)
        .finish();
}

QByteArray ActionHandlers::userRecuperarSenha(const RequestInfo &request, HttpReply &)
{
    const QString email = request.query.value(u"userEmail").trimmed();
    if (!isValidEmail(email))
        return AnswerWriter::refusal(msg("informe um e-mail válido."));
    const qint64 now = nowMs();
    if (m_resetThrottle.isBlocked(request.remote, now))
        return AnswerWriter::refusal(
            msg("muitas solicitações de nova senha. tente novamente mais tarde."));
    // Counts every well-formed request, whatever its outcome; recordFailure serves as a plain
    // counter here.
    m_resetThrottle.recordFailure(request.remote, now);

    // The throttle works with milliseconds, while the reset is stored in whole seconds: 1500999
    // becomes 1500.
    if (!m_db.recordPasswordReset(email, request.remote, now / 1000))
        return AnswerWriter::refusal(
            msg("não foi possível registrar a solicitação. tente novamente."));
    // Worded conditionally, so the text does not reveal whether the address has an account.
    return AnswerWriter(1,
                        msg("se o e-mail informado estiver cadastrado, você receberá as instruções "
                            "para criar uma nova senha."))
        .finish();
}

QByteArray ActionHandlers::userCadastro(const RequestInfo &request, HttpReply &reply)
{
    const QueryString &q = request.query;
    const QString isEdit = q.value(u"isEdit");
    if (isEdit != QLatin1String("0") && isEdit != QLatin1String("1"))
        return AnswerWriter::refusal(msg("requisição inválida: isEdit deve ser 0 ou 1."));
    const bool editing = isEdit == QLatin1String("1");

    QStringList values;
    for (const ProfileField &f : kProfileFields) {
        const QString v = q.value(QString::fromLatin1(f.param)).trimmed();
        if (v.size() > kMaxProfileFieldChars)
            return AnswerWriter::refusal(msg("o campo %1 é muito longo.").arg(msg(f.label)));
        values.append(v);
    }
    if (const QString refusal = ProfileValidation::refusal(values, editing); !refusal.isEmpty())
        return AnswerWriter::refusal(refusal);
    const QString userName = q.value(u"username").trimmed();
    const QString email = q.value(u"email").trimmed();
    const QString senha = q.value(u"senha").trimmed();

    if (userName.isEmpty() || email.isEmpty() || (!editing && senha.isEmpty()))
        return AnswerWriter::refusal(msg("preencha nome de usuário, e-mail e senha."));
    if (!isValidUserName(userName))
        return AnswerWriter::refusal(msg("o nome de usuário deve ter de 3 a 60 caracteres: letras "
                                         "sem acento, números, ponto, hífen ou sublinhado."));
    if (!isValidEmail(email))
        return AnswerWriter::refusal(msg("e-mail inválido."));
    if (!senha.isEmpty() && (senha.size() < 6 || senha.size() > 128))
        return AnswerWriter::refusal(msg("a senha deve ter de 6 a 128 caracteres."));
    if (q.value(u"userFacebook").size() > 200)
        return AnswerWriter::refusal(msg("requisição inválida."));

    qint64 selfId = 0;
    if (editing) {
        // The save carries no credentials: the session cookie of the sign-in says who is saving.
        const QString cookie = QString::fromLatin1(request.cookies.value(kAppCookie));
        const auto id = m_db.userForToken(cookie, AcademyDatabase::TokenKind::AppCookie);
        if (!id)
            return AnswerWriter::refusal(msg(kMsgStale));
        selfId = *id;
    }

    if (!editing) {
        // Counted before the names are checked: a refusal tells whether an e-mail is
        // registered, so it costs the address a registration as well.
        const qint64 now = nowMs();
        if (m_registrationThrottle.isBlocked(request.remote, now))
            return AnswerWriter::refusal(
                msg("muitos cadastros a partir deste endereço. tente novamente mais tarde."));
        m_registrationThrottle.recordFailure(request.remote, now);
    }
    if (QByteArray taken = refuseTaken(userName, email, selfId); !taken.isEmpty())
        return taken;
    if (QByteArray paced = pacePasswordChange(editing, senha, selfId); !paced.isEmpty())
        return paced;

    const QByteArray cookie = request.cookies.value(kAppCookie);
    auto save = [this, editing, selfId, userName, email, values,
                 cookie](const QByteArray &passwordRecord, const RequestInfo &info,
                         HttpReply &r) -> QByteArray {
        // Another save may have taken the name while the password was derived.
        if (QByteArray taken = refuseTaken(userName, email, selfId); !taken.isEmpty())
            return taken;
        if (editing) {
            const auto before = m_db.accountById(selfId);
            if (!before || !m_db.updateAccount(selfId, userName, email, values, passwordRecord))
                return AnswerWriter::refusal(msg(kMsgSaveFailed));
            // A new password ends every other session of the account; so does a new user name,
            // or a token checked against the old name would come back with it.
            if (!passwordRecord.isEmpty() ||
                before->username.compare(userName, Qt::CaseInsensitive) != 0)
                m_db.revokeTokensExceptSession(selfId, cookie);
            return AnswerWriter(1, msg("dados atualizados com sucesso.")).finish();
        }
        const qint64 id = m_db.createAccount(userName, email, values, passwordRecord, today());
        if (!id)
            return AnswerWriter::refusal(msg(kMsgSaveFailed));
        const auto account = m_db.accountById(id);
        const QByteArray token = m_db.issueToken(id, AcademyDatabase::TokenKind::App);
        openAppSession(id, token, info, r);
        return AnswerWriter(1, msg("cadastro realizado com sucesso."))
            .field("login", account ? account->username : userName)
            .field("hash", QString::fromLatin1(token))
            .field("userNome", account ? account->fullName : userName)
            .finish();
    };
    if (senha.isEmpty())
        return save({}, request, reply);

    const RequestInfo info = request;
    answerAfterPasswordWork<QByteArray>(
        m_savePasswords, reply, [senha] { return Credentials::hashPassword(senha); },
        [info, save](const QByteArray &record, HttpReply &r) { return save(record, info, r); });
    return {};
}

QByteArray ActionHandlers::pacePasswordChange(bool editing, const QString &senha, qint64 selfId)
{
    // A profile save carries no current password, only the session cookie: a few changes an
    // hour per account keep a stolen cookie from flooding the password workers.
    if (!editing || senha.isEmpty())
        return {};
    const QString key = QString::number(selfId);
    const qint64 now = nowMs();
    if (m_passwordChangeThrottle.isBlocked(key, now))
        return AnswerWriter::refusal(
            msg("muitas trocas de senha nesta conta. tente novamente mais tarde."));
    m_passwordChangeThrottle.recordFailure(key, now);
    return {};
}

// Returns an empty array when both are free. A lookup without a result is refused as a failed save
// instead of being taken for a free name. If both are taken, only the user name is reported.
QByteArray ActionHandlers::refuseTaken(const QString &userName, const QString &email, qint64 selfId)
{
    const auto nameTaken = m_db.userNameTaken(userName, selfId);
    const auto mailTaken = m_db.emailTaken(email, selfId);
    if (!nameTaken || !mailTaken)
        return AnswerWriter::refusal(msg(kMsgSaveFailed));
    if (*nameTaken)
        return AnswerWriter::refusal(msg("este nome de usuário já está em uso."));
    if (*mailTaken)
        return AnswerWriter::refusal(msg("este e-mail já está cadastrado."));
    return {};
}

QByteArray ActionHandlers::userEditarCadastro(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    QSqlQuery q(m_db.db());
    // A profile that cannot be read is answered like an expired session, which sends the client
    // back to sign in.
    if (!m_db.selectProfile(q, c.id) || !q.next())
        return AnswerWriter::refusal(msg(kMsgStale));
    // Element names by column position, so the order must follow the columns of selectProfile:
    // column 4 is written as dataNasc. That name differs from dataNascimento, the parameter
    // userCadastro takes.
    static const char *const names[] = {
        "username", "email",  "primeiroNome", "sobrenome", "dataNasc", "empresa", "cargo", "cep",
        "endereco", "numero", "complemento",  "bairro",    "estado",   "cidade",  "pais"};
    AnswerWriter w(1, msg("dados carregados."));
    for (int i = 0; i < int(std::size(names)); ++i)
        w.field(names[i], q.value(i).toString());
    return w.finish();
}
