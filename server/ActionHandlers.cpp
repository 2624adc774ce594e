#include "ActionHandlers.h"

#include "AnswerWriter.h"
#include "Credentials.h"
#include "DemoData.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const QString kFixedKeys[] = {QStringLiteral("option"), QStringLiteral("view"),
                              QStringLiteral("tmpl"), QStringLiteral("action"),
                              QStringLiteral("appaction")};

QStringList creds()
{
    return {QStringLiteral("username"), QStringLiteral("password")};
}

QStringList withCreds(QStringList before, const QStringList &after = {})
{
    return before + creds() + after;
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Positive decimal id of reasonable size, or 0.
qint64 parseId(const QString &text)
{
    if (text.isEmpty() || text.size() > 12)
        return 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    const qint64 v = text.toLongLong();
    return v > 0 ? v : 0;
}

bool isValidEmail(const QString &email)
{
    static const QRegularExpression re(QStringLiteral(
        "^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
        "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)+$"));
    return email.size() <= 254 && re.match(email).hasMatch();
}

bool isValidUserName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._@-]{3,60}$"));
    return re.match(name).hasMatch();
}

QString likePattern(const QString &word)
{
    QString w = word;
    w.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    w.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    w.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + w + QLatin1Char('%');
}

QString msg(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const char *const kMsgVisitor = "faça login para acessar esta área.";
const char *const kMsgStale = "sua sessão expirou. faça login novamente.";
const char *const kMsgLoginInvalid = "usuário ou senha inválidos.";
const char *const kMsgThrottled =
    "muitas tentativas de login sem sucesso. aguarde alguns minutos e tente novamente.";

constexpr int kMaxSearchChars = 200;
constexpr int kMaxSubjectChars = 200;
constexpr int kMaxMessageChars = 5000;
constexpr int kMaxProfileFieldChars = 120;

} // namespace

ActionHandlers::ActionHandlers(AcademyDatabase &db)
    : m_db(db), m_userThrottle(5, 15 * 60), m_addressThrottle(50, 15 * 60),
      m_resetThrottle(10, 3600)
{}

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

bool ActionHandlers::isActionRequest(const QueryString &query)
{
    return query.value(u"option") == QLatin1String("com_xml_request");
}

HttpReply ActionHandlers::handle(const RequestInfo &request)
{
    HttpReply reply;
    reply.contentType = "text/xml; charset=utf-8";
    reply.header("Cache-Control", "no-store");
    auto refuse = [&](const QString &message, const QByteArray &why) {
        reply.body = AnswerWriter::refusal(message);
        reply.logDetail = why + " success=0";
        return reply;
    };

    const QueryString &q = request.query;
    if (!q.ok()) {
        const QString name = q.errorName();
        switch (q.error()) {
        case QueryString::Error::Repeated:
            return refuse(msg("requisição inválida: parâmetro repetido (%1).").arg(name),
                          "repeated-parameter");
        case QueryString::Error::TooLong:
            return refuse(msg("requisição inválida: valor muito longo (%1).").arg(name),
                          "value-too-long");
        case QueryString::Error::BadEncoding:
            return refuse(msg("requisição inválida: codificação de caracteres inválida."),
                          "bad-encoding");
        default:
            return refuse(msg("requisição inválida."), "malformed-query");
        }
    }
    if (request.method != "GET")
        return refuse(msg("requisição inválida: use o método GET."), "bad-method");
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
    QStringList givenSorted = given;
    givenSorted.sort();
    bool matched = false;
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
        for (const QString &p : form) {
            if (!given.contains(p))
                return refuse(msg("requisição inválida: parâmetro ausente (%1).").arg(p),
                              actionLog + " missing-parameter");
        }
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

    reply.body = (this->*(action->handler))(request, reply);
    // Every document starts with success, so the log can say how it ended.
    const int at = reply.body.indexOf("<success><valor>");
    const char outcome = at >= 0 ? reply.body.at(at + 16) : '?';
    reply.logDetail = actionLog + " success=" + outcome;
    return reply;
}

ActionHandlers::Caller ActionHandlers::caller(const QueryString &query)
{
    const QString user = query.value(u"username");
    const QString token = query.value(u"password");
    Caller c;
    if (user.isEmpty() && token.isEmpty())
        return c;
    c.state = Caller::Invalid;
    if (user.isEmpty() || token.isEmpty())
        return c;
    if (const auto id = m_db.userForToken(token, AcademyDatabase::TokenKind::App, user)) {
        c.state = Caller::Learner;
        c.id = *id;
    }
    return c;
}

QByteArray ActionHandlers::refuseUnlessLearner(const Caller &c)
{
    if (c.state == Caller::Visitor)
        return AnswerWriter::refusal(msg(kMsgVisitor));
    if (c.state == Caller::Invalid)
        return AnswerWriter::refusal(msg(kMsgStale));
    return {};
}

void ActionHandlers::openAppSession(qint64 userId, const RequestInfo &request, HttpReply &reply)
{
    // Ties the profile save (which carries no credentials) to this learner.
    const QByteArray cookie = m_db.issueToken(userId, AcademyDatabase::TokenKind::AppCookie);
    if (!cookie.isEmpty())
        reply.header("Set-Cookie", sessionCookie(kAppCookie, cookie, request.secure, true));
}

// ---- account ---------------------------------------------------------------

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
    const QString userKey = AcademyDatabase::searchKey(userName);
    const QString addressKey = request.remote;
    if (m_userThrottle.isBlocked(userKey, now) || m_addressThrottle.isBlocked(addressKey, now))
        return AnswerWriter::refusal(msg(kMsgThrottled));

    std::optional<AcademyDatabase::Account> account;
    QByteArray token;
    if (automatic) {
        account = m_db.accountByLogin(userName);
        if (account && account->username.compare(userName, Qt::CaseInsensitive) == 0 &&
            m_db.userForToken(secret, AcademyDatabase::TokenKind::App, account->username) ==
                account->id)
            token = secret.toLatin1();
        else
            account.reset();
    } else {
        account = m_db.accountByLogin(userName);
        if (!account) {
            Credentials::spendVerificationTime(secret);
        } else if (Credentials::verifyPassword(secret, account->passwordRecord)) {
            token = m_db.issueToken(account->id, AcademyDatabase::TokenKind::App);
        } else {
            account.reset();
        }
    }
    if (!account || token.isEmpty()) {
        m_userThrottle.recordFailure(userKey, now);
        m_addressThrottle.recordFailure(addressKey, now);
        return AnswerWriter::refusal(msg(automatic ? kMsgStale : kMsgLoginInvalid));
    }
    m_userThrottle.clear(userKey);
    openAppSession(account->id, request, reply);
    return AnswerWriter(1, msg("login realizado com sucesso."))
        .field("username", account->username)
        .field("id", account->id)
        .field("pwdHash", QString::fromLatin1(token))
        .field("fullname", account->fullName)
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
    m_resetThrottle.recordFailure(request.remote, now);

    QSqlQuery q(m_db.db());
    QVariant userId;
    QVariant codeDigest;
    if (execBound(q, QStringLiteral("SELECT id FROM users WHERE email = ?"), {email}) && q.next()) {
        userId = q.value(0).toLongLong();
        // The code would go out by mail; only its digest is kept.
        codeDigest = Credentials::tokenDigest(Credentials::newToken());
    }
    const qint64 nowS = now / 1000;
    if (!execBound(
            q,
            QStringLiteral("INSERT INTO password_resets (email, user_id, code_digest, created_at,"
                           " expires_at, remote_address) VALUES (?, ?, ?, ?, ?, ?)"),
            {email.toLower(), userId, codeDigest, nowS, nowS + 3600, request.remote}))
        return AnswerWriter::refusal(
            msg("não foi possível registrar a solicitação. tente novamente."));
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

    struct Field
    {
        const char *param;
        const char *column;
        const char *label;
    };
    static const Field profile[] = {
        {"primeiroNome", "primeiro_nome", "primeiro nome"},
        {"sobrenome", "sobrenome", "sobrenome"},
        {"dataNascimento", "data_nasc", "data de nascimento"},
        {"empresa", "empresa", "empresa"},
        {"cargo", "cargo", "cargo"},
        {"cep", "cep", "CEP"},
        {"endereco", "endereco", "endereço"},
        {"numero", "numero", "número"},
        {"complemento", "complemento", "complemento"},
        {"bairro", "bairro", "bairro"},
        {"estado", "estado", "estado"},
        {"cidade", "cidade", "cidade"},
        {"pais", "pais", "país"},
    };
    QStringList values;
    for (const Field &f : profile) {
        const QString v = q.value(QString::fromLatin1(f.param)).trimmed();
        if (v.size() > kMaxProfileFieldChars)
            return AnswerWriter::refusal(msg("o campo %1 é muito longo.").arg(msg(f.label)));
        values.append(v);
    }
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

    QSqlQuery sql(m_db.db());
    if (!execBound(sql, QStringLiteral("SELECT id FROM users WHERE username = ? AND id <> ?"),
                   {userName, selfId}))
        return AnswerWriter::refusal(msg("não foi possível salvar o cadastro. tente novamente."));
    if (sql.next())
        return AnswerWriter::refusal(msg("este nome de usuário já está em uso."));
    if (!execBound(sql, QStringLiteral("SELECT id FROM users WHERE email = ? AND id <> ?"),
                   {email, selfId}))
        return AnswerWriter::refusal(msg("não foi possível salvar o cadastro. tente novamente."));
    if (sql.next())
        return AnswerWriter::refusal(msg("este e-mail já está cadastrado."));

    QSqlDatabase d = m_db.db();
    d.transaction();
    QVariantList bound = {userName, email};
    for (const QString &v : values)
        bound.append(v);
    bool ok;
    if (editing) {
        QString set = QStringLiteral("username = ?, email = ?");
        for (const Field &f : profile)
            set += QStringLiteral(", ") + QString::fromLatin1(f.column) + QStringLiteral(" = ?");
        if (!senha.isEmpty()) {
            set += QStringLiteral(", password = ?");
            bound.append(QString::fromLatin1(Credentials::hashPassword(senha)));
        }
        bound.append(selfId);
        ok = execBound(sql,
                       QStringLiteral("UPDATE users SET ") + set + QStringLiteral(" WHERE id = ?"),
                       bound);
    } else {
        QString columns = QStringLiteral("username, email");
        QString marks = QStringLiteral("?, ?");
        for (const Field &f : profile) {
            columns += QStringLiteral(", ") + QString::fromLatin1(f.column);
            marks += QStringLiteral(", ?");
        }
        bound.append(QString::fromLatin1(Credentials::hashPassword(senha)));
        bound.append(QDateTime::currentSecsSinceEpoch());
        ok = execBound(sql,
                       QStringLiteral("INSERT INTO users (") + columns +
                           QStringLiteral(", password, created_at) VALUES (") + marks +
                           QStringLiteral(", ?, ?)"),
                       bound);
        if (ok) {
            selfId = sql.lastInsertId().toLongLong();
            ok = execBound(
                     sql,
                     QStringLiteral(
                         "INSERT INTO performance (user_id, coins, nivel, pontos_prox_nivel,"
                         " qtd_exercicios, qtd_aulas_finalizadas) VALUES (?, 0, 1, 100, 0, 0)"),
                     {selfId}) &&
                 execBound(sql,
                           QStringLiteral("INSERT INTO messages (user_id, remetente, imagem, "
                                          "titulo, corpo, dt_inclusao)"
                                          " VALUES (?, ?, 'academia', ?, ?, ?)"),
                           {selfId, msg("Equipe Academia Vorlano"),
                            msg("Boas-vindas à Academia Vorlano!"),
                            msg("Sua conta está pronta. Explore o catálogo, siga uma trilha e "
                                "acompanhe suas conquistas."),
                            today()});
        }
    }
    if (!ok || !d.commit()) {
        d.rollback();
        return AnswerWriter::refusal(msg("não foi possível salvar o cadastro. tente novamente."));
    }
    const auto account = m_db.accountById(selfId);
    if (editing)
        return AnswerWriter(1, msg("dados atualizados com sucesso.")).finish();

    const QByteArray token = m_db.issueToken(selfId, AcademyDatabase::TokenKind::App);
    openAppSession(selfId, request, reply);
    return AnswerWriter(1, msg("cadastro realizado com sucesso."))
        .field("login", account ? account->username : userName)
        .field("hash", QString::fromLatin1(token))
        .field("userNome", account ? account->fullName : userName)
        .finish();
}

QByteArray ActionHandlers::userEditarCadastro(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    QSqlQuery q(m_db.db());
    if (!execBound(
            q,
            QStringLiteral(
                "SELECT username, email, primeiro_nome, sobrenome, data_nasc, empresa, cargo, cep,"
                " endereco, numero, complemento, bairro, estado, cidade, pais FROM users WHERE id "
                "= ?"),
            {c.id}) ||
        !q.next())
        return AnswerWriter::refusal(msg(kMsgStale));
    static const char *const names[] = {
        "username", "email",  "primeiroNome", "sobrenome", "dataNasc", "empresa", "cargo", "cep",
        "endereco", "numero", "complemento",  "bairro",    "estado",   "cidade",  "pais"};
    AnswerWriter w(1, msg("dados carregados."));
    for (int i = 0; i < int(std::size(names)); ++i)
        w.field(names[i], q.value(i).toString());
    return w.finish();
}

// ---- catalogue -------------------------------------------------------------

QByteArray ActionHandlers::cursosLancamento(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    QSqlQuery q(m_db.db());
    if (!execBound(
            q,
            QStringLiteral(
                "SELECT c.id, c.nome, c.descricao, c.picture,"
                " EXISTS (SELECT 1 FROM enrolments e WHERE e.user_id = ? AND e.course_id = c.id)"
                " FROM courses c WHERE c.launch_rank > 0 ORDER BY c.launch_rank LIMIT 8"),
            {c.id}))
        return AnswerWriter::refusal(msg("não foi possível carregar os lançamentos."));
    AnswerWriter w(1, msg("cursos em lançamento."));
    w.beginList("cursosLancamento");
    int n = 0;
    while (q.next()) {
        ++n;
        w.beginRecord("cursoLancamento")
            .field("id", q.value(0).toLongLong())
            .field("nome", q.value(1).toString())
            .field("descricao", q.value(2).toString())
            .field("img", SiteAddresses::coursePicture(request.siteBase, q.value(3).toString()))
            .field("tem_curso", q.value(4).toInt() ? 1 : 0)
            .endRecord("cursoLancamento");
    }
    w.endList("cursosLancamento");
    if (n == 0)
        return AnswerWriter::refusal(msg("nenhum curso em lançamento no momento."));
    return w.finish();
}

QByteArray ActionHandlers::conquistasTarvel(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    QSqlQuery q(m_db.db());
    if (!execBound(q,
                   QStringLiteral(
                       "SELECT p.coins, p.nivel, p.pontos_prox_nivel, p.qtd_exercicios, "
                       "p.qtd_aulas_finalizadas,"
                       " (SELECT COUNT(*) FROM enrolments WHERE user_id = ?),"
                       " (SELECT COUNT(*) FROM enrolments WHERE user_id = ? AND progress >= 100),"
                       " (SELECT COUNT(*) FROM assessment_results WHERE user_id = ? AND passed = 1)"
                       " FROM performance p WHERE p.user_id = ?"),
                   {c.id, c.id, c.id, c.id}) ||
        !q.next())
        return AnswerWriter::refusal(msg("informações de desempenho indisponíveis."));
    const int nivel = q.value(1).toInt();
    // A course completed without an assessment also earns its certificate.
    QSqlQuery cert(m_db.db());
    qint64 certificates = q.value(7).toLongLong();
    if (execBound(
            cert,
            QStringLiteral("SELECT COUNT(*) FROM enrolments e JOIN courses c ON c.id = e.course_id"
                           " WHERE e.user_id = ? AND e.progress >= 100 AND c.has_assessment = 0"),
            {c.id}) &&
        cert.next())
        certificates += cert.value(0).toLongLong();
    return AnswerWriter(1, msg("desempenho do usuário."))
        .field("qtdCertificados", certificates)
        .field("tarvelCoins", q.value(0).toLongLong())
        .field("nivel", nivel)
        .field("qtdExercicios", q.value(3).toLongLong())
        .field("qtdCursosIniciados", q.value(5).toLongLong())
        .field("qtdAulasFinalizadas", q.value(4).toLongLong())
        .field("qtdCursosConcluidos", q.value(6).toLongLong())
        .field("pontosProxNivel", q.value(2).toLongLong())
        .field("proxNivelName", DemoData::levelName(nivel + 1))
        .finish();
}

QByteArray ActionHandlers::cursos(const RequestInfo &request, HttpReply &)
{
    if (request.query.value(u"tipoVersao") != QLatin1String("2"))
        return AnswerWriter::refusal(msg("versão do aplicativo não suportada."));
    // The catalogue is the same for visitors and learners, so the credentials
    // play no part and the document can be kept per site address.
    if (const auto it = m_catalogueCache.constFind(request.siteBase);
        it != m_catalogueCache.constEnd())
        return *it;
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    if (!execBound(q, QStringLiteral(
                          "SELECT id, nome, descricao, picture FROM courses ORDER BY nome, id")))
        return AnswerWriter::refusal(msg("não foi possível carregar os cursos."));
    AnswerWriter w(1, msg("cursos disponíveis."));
    w.beginList("cursos");
    int n = 0;
    while (q.next()) {
        ++n;
        w.beginRecord("curso")
            .field("id_curso", q.value(0).toLongLong())
            .field("nome", q.value(1).toString())
            .field("descricao", q.value(2).toString())
            .field("img", SiteAddresses::coursePicture(request.siteBase, q.value(3).toString()))
            .endRecord("curso");
    }
    w.endList("cursos");
    const QByteArray doc = n ? w.finish() : AnswerWriter::refusal(msg("nenhum curso cadastrado."));
    if (m_catalogueCache.size() > 16)
        m_catalogueCache.clear();
    m_catalogueCache.insert(request.siteBase, doc);
    return doc;
}

QByteArray ActionHandlers::courseSearch(const RequestInfo &request, const QString &text,
                                        qint64 onlyOfUser)
{
    if (text.size() > kMaxSearchChars)
        return AnswerWriter::refusal(msg("texto de busca muito longo."));
    QStringList words =
        AcademyDatabase::searchKey(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() > 8)
        words = words.mid(0, 8);
    QString sql = QStringLiteral("SELECT c.id, c.nome, c.descricao, c.picture FROM courses c");
    QVariantList bound;
    QStringList where;
    if (onlyOfUser) {
        sql += QStringLiteral(" JOIN enrolments e ON e.course_id = c.id");
        where.append(QStringLiteral("e.user_id = ?"));
        bound.append(onlyOfUser);
    }
    for (const QString &w : words) {
        where.append(QStringLiteral("c.busca LIKE ? ESCAPE '\\'"));
        bound.append(likePattern(w));
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY c.nome, c.id LIMIT 500");
    QSqlQuery q(m_db.db());
    q.setForwardOnly(true);
    if (!execBound(q, sql, bound))
        return AnswerWriter::refusal(msg("não foi possível buscar os cursos."));
    AnswerWriter w(1, msg("resultado da busca."));
    w.beginList("cursos");
    int n = 0;
    while (q.next()) {
        ++n;
        w.beginRecord("curso")
            .field("id_curso", q.value(0).toLongLong())
            .field("nome", q.value(1).toString())
            .field("descricao", q.value(2).toString())
            .field("img", SiteAddresses::coursePicture(request.siteBase, q.value(3).toString()))
            .endRecord("curso");
    }
    w.endList("cursos");
    if (n == 0)
        return AnswerWriter::refusal(msg("nenhum curso encontrado."));
    return w.finish();
}

QByteArray ActionHandlers::buscarCursos(const RequestInfo &request, HttpReply &)
{
    return courseSearch(request, request.query.value(u"txtassunto"), 0);
}

QByteArray ActionHandlers::curso(const RequestInfo &request, HttpReply &)
{
    const QueryString &q = request.query;
    if (q.value(u"user") != q.value(u"username") || q.value(u"passw") != q.value(u"password"))
        return AnswerWriter::refusal(msg("requisição inválida: credenciais divergentes."));
    const qint64 courseId = parseId(q.value(u"course_id"));
    if (!courseId)
        return AnswerWriter::refusal(msg("curso inválido."));
    // Stale credentials still see the public course page.
    const Caller c = caller(q);
    QSqlQuery sql(m_db.db());
    if (!execBound(
            sql,
            QStringLiteral(
                "SELECT c.descricao, c.has_assessment, c.full_url,"
                " EXISTS (SELECT 1 FROM enrolments e WHERE e.user_id = ? AND e.course_id = c.id)"
                " FROM courses c WHERE c.id = ?"),
            {c.state == Caller::Learner ? c.id : 0, courseId}) ||
        !sql.next())
        return AnswerWriter::refusal(msg("curso não encontrado."));
    const bool enrolled = sql.value(3).toInt() != 0;
    AnswerWriter w(1,
                   enrolled ? msg("curso disponível.") : msg("inscreva-se para acessar o curso."));
    w.field("descricao", sql.value(0).toString());
    w.field("acessar_curso", SiteAddresses::courseContent(int(courseId)));
    if (sql.value(2).toInt())
        w.field("acessar_curso_url",
                SiteAddresses::courseContentFull(request.siteBase, int(courseId)));
    if (sql.value(1).toInt())
        w.field("acessar_avaliacao", SiteAddresses::courseAssessment(int(courseId)));
    w.field("possui_curso", enrolled ? 1 : 0);
    return w.finish();
}

QByteArray ActionHandlers::userRegistraCurso(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    const qint64 courseId = parseId(request.query.value(u"course_id"));
    if (!courseId)
        return AnswerWriter::refusal(msg("curso inválido."));
    QSqlQuery q(m_db.db());
    if (!execBound(q, QStringLiteral("SELECT nome FROM courses WHERE id = ?"), {courseId}) ||
        !q.next())
        return AnswerWriter::refusal(msg("curso não encontrado."));
    const QString nome = q.value(0).toString();
    if (!execBound(q,
                   QStringLiteral("SELECT 1 FROM enrolments WHERE user_id = ? AND course_id = ?"),
                   {c.id, courseId}))
        return AnswerWriter::refusal(msg("não foi possível realizar a inscrição."));
    if (q.next())
        return AnswerWriter::refusal(msg("você já está inscrito neste curso."));
    QSqlDatabase d = m_db.db();
    d.transaction();
    const bool ok =
        execBound(q,
                  QStringLiteral("INSERT INTO enrolments (user_id, course_id, enrolled_at, "
                                 "progress) VALUES (?, ?, ?, 0)"),
                  {c.id, courseId, QDate::currentDate().toString(Qt::ISODate)}) &&
        execBound(
            q,
            QStringLiteral(
                "INSERT INTO messages (user_id, remetente, imagem, titulo, corpo, dt_inclusao)"
                " VALUES (?, ?, 'academia', ?, ?, ?)"),
            {c.id, msg("Equipe Academia Vorlano"), msg("Inscrição confirmada: ") + nome,
             msg("Sua inscrição no curso %1 foi confirmada. Bons estudos!").arg(nome), today()});
    if (!ok || !d.commit()) {
        d.rollback();
        return AnswerWriter::refusal(msg("não foi possível realizar a inscrição."));
    }
    return AnswerWriter(1, msg("inscrição realizada com sucesso! bons estudos.")).finish();
}

QByteArray ActionHandlers::meusCursos(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    QSqlQuery q(m_db.db());
    if (!execBound(q,
                   QStringLiteral("SELECT c.id, c.nome, c.descricao, c.picture FROM enrolments e"
                                  " JOIN courses c ON c.id = e.course_id WHERE e.user_id = ?"
                                  " ORDER BY e.enrolled_at DESC, c.nome"),
                   {c.id}))
        return AnswerWriter::refusal(msg("não foi possível carregar seus cursos."));
    AnswerWriter w(1, msg("seus cursos."));
    w.beginList("meusCursos");
    while (q.next()) {
        w.beginRecord("meuCurso")
            .field("id_curso", q.value(0).toLongLong())
            .field("nome", q.value(1).toString())
            .field("descricao", q.value(2).toString())
            .field("img", SiteAddresses::coursePicture(request.siteBase, q.value(3).toString()))
            .endRecord("meuCurso");
    }
    w.endList("meusCursos");
    return w.finish();
}

QByteArray ActionHandlers::buscarMeusCursos(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    return courseSearch(request, request.query.value(u"txtassunto"), c.id);
}

// ---- tracks ----------------------------------------------------------------

QByteArray ActionHandlers::trilhas(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    QSqlQuery q(m_db.db());
    // Done: a course at 100 %, a watched video, a passed assessment.
    if (!execBound(
            q,
            QStringLiteral(
                "SELECT t.id, t.nome, t.descricao,"
                " (SELECT COUNT(*) FROM track_items i WHERE i.track_id = t.id AND i.content_type = "
                "0),"
                " (SELECT COUNT(*) FROM track_items i WHERE i.track_id = t.id),"
                " (SELECT COUNT(*) FROM track_items i WHERE i.track_id = t.id AND ("
                "   (i.content_type = 0 AND EXISTS (SELECT 1 FROM enrolments e WHERE e.user_id = ?"
                "      AND e.course_id = i.course_id AND e.progress >= 100))"
                "   OR (i.content_type = 1 AND EXISTS (SELECT 1 FROM video_views v WHERE v.user_id "
                "= ?"
                "      AND v.video_id = i.video_id))"
                "   OR (i.content_type = 2 AND EXISTS (SELECT 1 FROM assessment_results r WHERE "
                "r.user_id = ?"
                "      AND r.course_id = i.course_id AND r.passed = 1))))"
                " FROM tracks t ORDER BY t.id"),
            {c.id, c.id, c.id}))
        return AnswerWriter::refusal(msg("não foi possível carregar as trilhas."));
    AnswerWriter w(1, msg("trilhas disponíveis."));
    w.beginList("trilhas");
    int n = 0;
    while (q.next()) {
        ++n;
        const int total = q.value(4).toInt();
        const int done = q.value(5).toInt();
        const QString status = done == 0 ? msg("Não iniciada")
                               : done >= total
                                   ? msg("Concluída")
                                   : msg("Em andamento (%1 de %2)").arg(done).arg(total);
        w.beginRecord("trilha")
            .field("trail_id", q.value(0).toLongLong())
            .field("trail_name", q.value(1).toString())
            .field("trail_desc", q.value(2).toString())
            .field("num_cursos", q.value(3).toLongLong())
            .field("status", status)
            .endRecord("trilha");
    }
    w.endList("trilhas");
    if (n == 0)
        return AnswerWriter::refusal(msg("nenhuma trilha disponível."));
    return w.finish();
}

QByteArray ActionHandlers::conteudosTrilha(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    const qint64 trackId = parseId(request.query.value(u"trilha_id"));
    if (!trackId)
        return AnswerWriter::refusal(msg("trilha inválida."));
    QSqlQuery q(m_db.db());
    if (!execBound(
            q,
            QStringLiteral(
                "SELECT i.id, i.content_type, i.course_id, c.nome, c.descricao, c.picture,"
                " v.id, v.titulo, v.descricao, v.duracao,"
                " e.progress, v2.video_id, r.score, r.passed"
                " FROM track_items i"
                " LEFT JOIN courses c ON c.id = i.course_id"
                " LEFT JOIN videos v ON v.id = i.video_id"
                " LEFT JOIN enrolments e ON e.course_id = i.course_id AND e.user_id = ?"
                " LEFT JOIN video_views v2 ON v2.video_id = i.video_id AND v2.user_id = ?"
                " LEFT JOIN assessment_results r ON r.course_id = i.course_id AND r.user_id = ?"
                " WHERE i.track_id = ? ORDER BY i.ord"),
            {c.id, c.id, c.id, trackId}))
        return AnswerWriter::refusal(msg("não foi possível carregar a trilha."));
    AnswerWriter w(1, msg("conteúdos da trilha."));
    w.beginList("conteudosTrilha");
    int n = 0;
    while (q.next()) {
        ++n;
        const int type = q.value(1).toInt();
        w.beginRecord("conteudoTrilha");
        w.field("content_id", q.value(0).toLongLong());
        w.field("content_type", type);
        if (type == 1) {
            w.field("description", q.value(8).toString());
            w.field("name", q.value(7).toString());
            w.field("status", q.value(11).isNull() ? msg("Não assistido") : msg("Assistido"));
            w.field("url", SiteAddresses::video(request.siteBase, q.value(6).toInt()));
        } else {
            const QString nome = q.value(3).toString();
            if (type == 0) {
                const QVariant progress = q.value(10);
                w.field("description", q.value(4).toString());
                w.field("name", nome);
                w.field("status", progress.isNull() ? msg("Não iniciado")
                                  : progress.toInt() >= 100
                                      ? msg("Concluído")
                                      : msg("Em andamento (%1%)").arg(progress.toInt()));
            } else {
                w.field("description", msg("Avaliação final do curso %1.").arg(nome));
                w.field("name", msg("Avaliação: ") + nome);
                w.field("status", q.value(12).isNull() ? msg("Pendente")
                                  : q.value(13).toInt()
                                      ? msg("Aprovado (%1%)").arg(q.value(12).toInt())
                                      : msg("Reprovado (%1%)").arg(q.value(12).toInt()));
            }
            w.field("id_curso", q.value(2).toLongLong());
            w.field("nome_curso", nome);
            if (type == 0) {
                w.field("desc_curso", q.value(4).toString());
                w.field("img_curso",
                        SiteAddresses::coursePicture(request.siteBase, q.value(5).toString()));
            }
        }
        w.endRecord("conteudoTrilha");
    }
    w.endList("conteudosTrilha");
    if (n == 0)
        return AnswerWriter::refusal(msg("trilha não encontrada."));
    return w.finish();
}

// ---- messages and support --------------------------------------------------

QByteArray ActionHandlers::mensagens(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    QSqlQuery q(m_db.db());
    if (!execBound(
            q,
            QStringLiteral(
                "SELECT id, imagem, remetente, titulo, corpo, dt_inclusao FROM messages"
                " WHERE user_id = ? ORDER BY substr(dt_inclusao, 7, 4) || substr(dt_inclusao, 4, 2)"
                " || substr(dt_inclusao, 1, 2) DESC, id DESC"),
            {c.id}))
        return AnswerWriter::refusal(msg("não foi possível carregar as mensagens."));
    AnswerWriter w(1, msg("suas mensagens."));
    w.beginList("mensagens");
    while (q.next()) {
        w.beginRecord("mensagem")
            .field("id", q.value(0).toLongLong())
            .field("imagem", SiteAddresses::senderPicture(request.siteBase, q.value(1).toString()))
            .field("nome", q.value(2).toString())
            .field("titulo", q.value(3).toString())
            .field("mensagem", q.value(4).toString())
            .field("dt_inclusao", q.value(5).toString())
            .endRecord("mensagem");
    }
    w.endList("mensagens");
    return w.finish();
}

QByteArray ActionHandlers::mensagensExcluir(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    const qint64 id = parseId(request.query.value(u"idMensagem").trimmed());
    if (!id)
        return AnswerWriter::refusal(msg("mensagem inválida."));
    QSqlQuery q(m_db.db());
    // Someone else's message reads as a missing one.
    if (!execBound(q, QStringLiteral("DELETE FROM messages WHERE id = ? AND user_id = ?"),
                   {id, c.id}))
        return AnswerWriter::refusal(msg("não foi possível excluir a mensagem."));
    if (q.numRowsAffected() != 1)
        return AnswerWriter::refusal(msg("mensagem não encontrada."));
    return AnswerWriter(1, msg("mensagem excluída.")).finish();
}

QByteArray ActionHandlers::enviarContato(const RequestInfo &request, HttpReply &)
{
    const Caller c = caller(request.query);
    if (QByteArray r = refuseUnlessLearner(c); !r.isEmpty())
        return r;
    const QString assunto = request.query.value(u"txtassunto");
    const QString conteudo = request.query.value(u"txtconteudo");
    if (assunto.trimmed().isEmpty() || conteudo.trimmed().isEmpty())
        return AnswerWriter::refusal(msg("preencha o assunto e a mensagem."));
    if (assunto.size() > kMaxSubjectChars)
        return AnswerWriter::refusal(
            msg("o assunto deve ter no máximo %1 caracteres.").arg(kMaxSubjectChars));
    if (conteudo.size() > kMaxMessageChars)
        return AnswerWriter::refusal(
            msg("a mensagem deve ter no máximo %1 caracteres.").arg(kMaxMessageChars));
    QSqlQuery q(m_db.db());
    if (!execBound(q,
                   QStringLiteral("INSERT INTO contacts (user_id, assunto, conteudo, created_at) "
                                  "VALUES (?, ?, ?, ?)"),
                   {c.id, assunto, conteudo, QDateTime::currentSecsSinceEpoch()}))
        return AnswerWriter::refusal(msg("não foi possível enviar sua mensagem. tente novamente."));
    return AnswerWriter(1, msg("mensagem enviada! nossa equipe responderá em até 2 dias úteis."))
        .finish();
}
