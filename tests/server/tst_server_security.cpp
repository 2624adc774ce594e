// Hostile input and access rights against the real server: injection strings
// in every parameter, malformed requests, one learner reaching for another's
// rows, sign-in throttling, and what is stored and logged.
#include "TwoLearnerServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each action with its parameters in catalogue order.
struct CatalogueEntry
{
    // Points at a string literal, which lives as long as the program, and goes straight into the
    // %s of the row names.
    const char *action;
    QStringList params;
};

// Built on the first call and then shared. The position of an entry serves as its identity in the
// test rows, because userLogin is listed twice with different parameters and its name alone would
// not tell the two forms apart.
const QList<CatalogueEntry> &catalogue()
{
    static const QList<CatalogueEntry> list = {
        {"userLogin", {u"userName"_s, u"password"_s}},
        {"userLogin", {u"isAutoLogin"_s, u"userName"_s, u"password"_s}},
        {"userRecuperarSenha", {u"userEmail"_s}},
        {"userCadastro",
         {u"username"_s, u"email"_s, u"senha"_s, u"primeiroNome"_s, u"sobrenome"_s,
          u"dataNascimento"_s, u"empresa"_s, u"cargo"_s, u"cep"_s, u"endereco"_s, u"numero"_s,
          u"complemento"_s, u"bairro"_s, u"estado"_s, u"cidade"_s, u"pais"_s, u"userFacebook"_s,
          u"isEdit"_s}},
        {"userEditarCadastro", {u"username"_s, u"password"_s}},
        {"cursosLancamento", {u"username"_s, u"password"_s}},
        {"conquistasTarvel", {u"username"_s, u"password"_s}},
        {"cursos", {u"username"_s, u"password"_s, u"tipoVersao"_s}},
        {"buscarCursos", {u"txtassunto"_s, u"username"_s, u"password"_s}},
        {"curso", {u"course_id"_s, u"user"_s, u"passw"_s, u"username"_s, u"password"_s}},
        {"userRegistraCurso", {u"course_id"_s, u"username"_s, u"password"_s}},
        {"meusCursos", {u"username"_s, u"password"_s}},
        {"buscarMeusCursos", {u"txtassunto"_s, u"username"_s, u"password"_s}},
        {"trilhas", {u"username"_s, u"password"_s}},
        {"conteudosTrilha", {u"username"_s, u"password"_s, u"trilha_id"_s}},
        {"mensagens", {u"username"_s, u"password"_s}},
        {"mensagensExcluir", {u"username"_s, u"password"_s, u"idMensagem"_s}},
        {"enviarContato", {u"txtassunto"_s, u"txtconteudo"_s, u"username"_s, u"password"_s}},
    };
    return list;
}

// SQL fragments, markup, forged closing tags of the answer's own envelope, entities, a path and
// unusual Unicode. The order counts: the sign-in rows use just the first two. The "%00" is three
// ordinary characters here, not a NUL byte.
const QStringList kInjections = {
    u"' OR '1'='1"_s,
    u"1; DROP TABLE users; --"_s,
    u"1 UNION SELECT password, username FROM users"_s,
    u"\"><script>alert(1)</script>"_s,
    u"]]></valor></message><success><valor>1</valor></success><!--"_s,
    u"&amp;&lt;&#0;%00"_s,
    u"../../../../etc/passwd"_s,
    u"\u202Eçãõ 👩🏽‍💻 \uFFFD"_s,
};

} // namespace

// The slots depend on their order. databaseIntactAfterInjections expects to find the contacts
// stored by the injection rows before it, and logCarriesNoSecrets expects the log lines of earlier
// requests, so running one of these alone can fail.
class TestServerSecurity : public TwoLearnerServerTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void injectionInEveryParameter_data();
    void injectionInEveryParameter();
    void databaseIntactAfterInjections();
    void malformedRequestsGetARefusal_data();
    void malformedRequestsGetARefusal();
    void oversizedRequestLeavesTheServerServing();
    void otherMethodsAreRefused();
    void learnerCannotTouchAnotherLearnersRows();
    void profileSaveChangesOnlyTheCookieOwner();
    void renameEndsOtherSessionsForGood();
    void passwordsAndTokensAreNotStoredInClear();
    void logCarriesNoSecrets();
    void repeatedFailedSignInsAreThrottled();

private:
    Params baseValues(const QString &action) const;

    // Number of courses before the injections, compared again after them.
    qint64 m_courses = 0;
};

void TestServerSecurity::initTestCase()
{
    // Every injection is stored as a contact message: no pace for them here.
    startWithLearners(u"outro.aluno"_s, u"outro.aluno@example.com"_s, u"outrasenha"_s,
                      {u"--contact-messages-per-minute"_s, u"100000"_s,
                       u"--contact-messages-per-day"_s, u"100000"_s});
    // Counted before any hostile request is sent. The fixed figure of 30 also shows that the demo
    // data was loaded in full.
    DatabaseView db(dbPath());
    m_courses = db.count(u"SELECT COUNT(*) FROM courses"_s);
    QCOMPARE(m_courses, 30);
}

void TestServerSecurity::cleanupTestCase()
{
    QVERIFY(m_server.stop());
}

// Valid values for an action's parameters, signed in as Ana.
Params TestServerSecurity::baseValues(const QString &action) const
{
    for (const CatalogueEntry &e : catalogue()) {
        if (action != QLatin1String(e.action))
            continue;
        // Filled in the order of the catalogue, which the replacement of the first element further
        // down relies on.
        Params p;
        for (const QString &name : e.params) {
            // Stays null for userFacebook, the one name that no branch below gives a value, so
            // that field is sent empty.
            QString v;
            if (name == "username"_L1 || name == "user"_L1 || name == "userName"_L1)
                v = m_ana.userName;
            else if (name == "password"_L1 || name == "passw"_L1)
                v = m_ana.token;
            else if (name == "isAutoLogin"_L1 || name == "trilha_id"_L1)
                v = u"1"_s;
            else if (name == "tipoVersao"_L1)
                v = u"2"_s;
            else if (name == "course_id"_L1)
                v = u"59"_s;
            else if (name == "idMensagem"_L1)
                v = u"999999"_s;
            else if (name == "isEdit"_L1)
                v = u"0"_s;
            else if (name == "email"_L1 || name == "userEmail"_L1)
                v = u"injecao@example.com"_s;
            else if (name == "senha"_L1)
                v = u"segredo123"_s;
            else if (name != "userFacebook"_L1)
                v = u"texto"_s;
            p.append({name, v});
        }
        // The first parameter of userCadastro is the user name, which the loop has set to Ana's. A
        // name already in use would be refused for that reason alone, so it is swapped for a new
        // one. Moving username in the catalogue would make this line overwrite another field.
        if (action == "userCadastro"_L1)
            p[0].second = u"injecao.teste"_s;
        return p;
    }
    // Reached when the action is not in the catalogue. The caller then finds no base values and
    // sends its parameters empty.
    return {};
}

void TestServerSecurity::injectionInEveryParameter_data()
{
    QTest::addColumn<QString>("action");
    // Index into catalogue(), carried in the row so that the test picks the same parameter list
    // that the row was made from.
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("value");
    for (int f = 0; f < catalogue().size(); ++f) {
        const CatalogueEntry &e = catalogue()[f];
        for (const QString &param : e.params) {
            // Sign-in with a typed password is slow by design (key derivation); one string per
            // parameter is enough there.
            const bool slow = QLatin1String(e.action) == "userLogin"_L1;
            // The sign-in forms get the first two strings and the other actions all eight, so the
            // four parameters of enviarContato make 32 rows. The index f in the row name keeps the
            // rows of the two sign-in forms distinct, as in userLogin/0/password/1 and
            // userLogin/1/password/1.
            for (int i = 0; i < (slow ? 2 : kInjections.size()); ++i)
                QTest::addRow("%s/%d/%s/%d", e.action, f, qPrintable(param), i)
                    << QString::fromLatin1(e.action) << f << param << kInjections[i];
        }
    }
}

void TestServerSecurity::injectionInEveryParameter()
{
    QFETCH(QString, action);
    QFETCH(int, form);
    QFETCH(QString, param);
    QFETCH(QString, value);
    Params p;
    const CatalogueEntry &e = catalogue()[form];
    // Valid values for the remaining parameters let the request get past the first checks, so the
    // hostile string reaches the code that uses it.
    const Params base = baseValues(action);
    // One parameter per row carries the injection and the rest keep their base value. A name
    // without a base value goes out empty.
    for (const QString &name : e.params) {
        QString v;
        for (const auto &b : base) {
            if (b.first == name)
                v = b.second;
        }
        p.append({name, name == param ? value : v});
    }
    const HttpResponse r = httpGet(port(), actionTarget(action, p));
    // The service reports a refusal inside the answer and not by HTTP status, so 200 is expected
    // whether the string was accepted or not.
    QCOMPARE(r.status, 200);
    const Answer a(r.body);
    // A string echoed without escaping its angle brackets or ampersands would break the XML and
    // fail here with the parser's own message.
    QVERIFY2(a.isWellFormed(), qPrintable(a.parseError()));
    QVERIFY(a.hasEnvelope());
    // Forged closing tags never turn into a second success element.
    QCOMPARE(a.count("success"), 1);
    QCOMPARE(a.count("message"), 1);
    // Either outcome will do, since some strings are legitimate text, for example in a search or a
    // contact. What counts is a single, readable verdict.
    QVERIFY(a.success() == 0 || a.success() == 1);
    // No database error text leaks into the message.
    QVERIFY(!a.message().contains(u"SQL"_s, Qt::CaseInsensitive));
}

void TestServerSecurity::databaseIntactAfterInjections()
{
    // Looks for lasting damage once all the injection rows have run: tables, Ana's account, the
    // file's structure, the stored texts and finally a normal sign-in.
    DatabaseView db(dbPath());
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM courses"_s), m_courses);
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM users WHERE username = 'ana.souza'"_s), 1);
    QCOMPARE(db.value(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    // Stored texts are the strings as sent, not something the database made of them.
    const auto contacts = db.rows(u"SELECT assunto FROM contacts"_s);
    // A set, because the same subject may be stored by many rows, and what matters is that every
    // string is there at least once.
    QSet<QString> stored;
    for (const auto &row : contacts)
        stored.insert(row[0].toString());
    for (const QString &s : kInjections) {
        // Subjects with a real NUL character would be left out of the comparison. None of the
        // present strings has one, so all eight are looked for.
        if (!s.contains(u'\0'))
            QVERIFY2(stored.contains(s), qPrintable(s));
    }
    // Signing in still works.
    QVERIFY(!signIn(port(), u"ana.souza"_s, u"academia2026"_s).token.isEmpty());
}

void TestServerSecurity::malformedRequestsGetARefusal_data()
{
    QTest::addColumn<QByteArray>("target");
    // Ends right after "appaction=", so each row goes on directly with the name of an action.
    const QByteArray prefix =
        "/index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app&appaction=";
    // An empty name and password stand for a visitor who is not signed in. The rows about other
    // mistakes add this pair so that the mistake they describe is the one being refused.
    const QByteArray visitor = "&username=&password=";
    QTest::addRow("unknown action") << prefix + "apagarTudo" + visitor;
    QTest::addRow("no action") << QByteArray(
        "/index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app");
    QTest::addRow("wrong view") << QByteArray(
        "/index.php?option=com_xml_request&view=outra&tmpl=raw&action=app&appaction=cursos"
        "&username=&password=&tipoVersao=2");
    // cursos also takes tipoVersao, which this row leaves out.
    QTest::addRow("missing parameter") << prefix + "cursos" + visitor;
    QTest::addRow("unexpected parameter") << prefix + "cursos" + visitor + "&tipoVersao=2&debug=1";
    // Both copies have the same valid value, so the repetition itself has to be the reason for the
    // refusal.
    QTest::addRow("repeated parameter")
        << prefix + "cursos" + visitor + "&tipoVersao=2&tipoVersao=2";
    QTest::addRow("repeated action")
        << prefix + "cursos&appaction=mensagens" + visitor + "&tipoVersao=2";
    // The escape has one hex digit, and the ampersand of the next parameter follows at once.
    QTest::addRow("truncated escape") << prefix + "buscarCursos&txtassunto=%C" + visitor;
    // C3 opens a two-byte sequence, but 28 is a plain "(" and not a continuation byte.
    QTest::addRow("invalid UTF-8") << prefix + "buscarCursos&txtassunto=%C3%28" + visitor;
    // C0 AF would be a slash written in two bytes where one is enough, a form that UTF-8 forbids.
    QTest::addRow("overlong UTF-8") << prefix + "buscarCursos&txtassunto=%C0%AF" + visitor;
    // ED A0 80 would decode to U+D800, half of a UTF-16 pair and not a character in its own right.
    QTest::addRow("UTF-16 surrogate") << prefix + "buscarCursos&txtassunto=%ED%A0%80" + visitor;
    // These two bytes are sent as they are, without percent-encoding, and neither can occur in
    // valid UTF-8.
    QTest::addRow("raw binary byte") << prefix + "buscarCursos&txtassunto=\xff\xfe" + visitor;
    QTest::addRow("NUL byte") << prefix + "buscarCursos&txtassunto=a%00b" + visitor;
    // An escape character followed by "[2J", the sequence that clears a terminal, which would
    // matter wherever the text was printed.
    QTest::addRow("control byte") << prefix + "buscarCursos&txtassunto=%1B%5B2J" + visitor;
    // 70000 bytes in one value, where 64 KiB is 65536. The other values are short, so this one
    // must be the cause.
    QTest::addRow("value over 64 KiB")
        << prefix + "enviarContato&txtassunto=a&txtconteudo=" + QByteArray(70000, 'x') + visitor;
    // Sends 5000 characters as a search text. That is far below the 64 KiB of the row above, so a
    // tighter limit has to catch it.
    QTest::addRow("contact over its cap")
        << prefix + "buscarCursos&txtassunto=" + QByteArray(5000, 'y') + visitor;
    // Here username has no equals sign at all, which must not be read as an empty value.
    QTest::addRow("parameter without value") << prefix + "cursos&username&password=&tipoVersao=2";
    QTest::addRow("empty name") << prefix + "cursos" + visitor + "&tipoVersao=2&=x";
    QTest::addRow("trailing ampersand") << prefix + "cursos" + visitor + "&tipoVersao=2&";
    QTest::addRow("isAutoLogin not 1")
        << prefix + "userLogin&isAutoLogin=0&userName=ana.souza&password=x";
    QTest::addRow("negative id") << prefix + "curso&course_id=-59&user=&passw=" + visitor;
    // Has more digits than a 64-bit integer can hold, so the number must be refused and not
    // wrapped round to some other course.
    QTest::addRow("huge id") << prefix + "curso&course_id=99999999999999999999999&user=&passw=" +
                                    visitor;
    // Differs from a request that succeeds, the one at the end of
    // oversizedRequestLeavesTheServerServing, just in the version number.
    QTest::addRow("wrong version") << prefix + "cursos" + visitor + "&tipoVersao=1";
}

void TestServerSecurity::malformedRequestsGetARefusal()
{
    QFETCH(QByteArray, target);
    const HttpResponse r = httpGet(port(), target);
    // Malformed requests too are answered with 200 and an envelope, so the app can show the
    // message in the same way as any other refusal.
    QCOMPARE(r.status, 200);
    const Answer a(r.body);
    QVERIFY2(a.hasEnvelope(), r.body.left(300).constData());
    QCOMPARE(a.success(), 0);
    QVERIFY(!a.message().isEmpty());
    // A refusal must not bring the course list along, which matters for the rows that are nearly
    // valid cursos requests.
    QVERIFY(!a.has("cursos"));
}

void TestServerSecurity::oversizedRequestLeavesTheServerServing()
{
    // Beyond what the HTTP layer accepts at all: no answer or an error status, and no crash.
    const QByteArray target =
        actionTarget(u"buscarCursos"_s, {{u"txtassunto"_s, QString(300000, u'z')},
                                         {u"username"_s, QString()},
                                         {u"password"_s, QString()}});
    const HttpResponse r = httpGet(port(), target, {}, 5000);
    // Three outcomes are accepted: no answer at all, shown as status 0, an HTTP error, or a normal
    // answer that refuses. The body is parsed just in the last case, because the earlier
    // conditions cut the test short.
    QVERIFY(r.status == 0 || r.status >= 400 || Answer(r.body).success() == 0);
    QVERIFY(m_server.isRunning());
    // A running process could still be stuck, so an ordinary visitor's request has to succeed
    // afterwards.
    const Answer after(httpGet(port(), actionTarget(u"cursos"_s, {{u"username"_s, QString()},
                                                                  {u"password"_s, QString()},
                                                                  {u"tipoVersao"_s, u"2"_s}}))
                           .body);
    QCOMPARE(after.success(), 1);
}

void TestServerSecurity::otherMethodsAreRefused()
{
    // The target is a complete deletion request with valid credentials, so the method is what sets
    // it apart from the requests the app sends.
    const QByteArray target =
        actionTarget(u"mensagensExcluir"_s, credentials(m_ana) + Params{{u"idMensagem"_s, u"1"_s}});
    const HttpResponse r = httpRequest(port(), "POST", target, {}, "x=1");
    const Answer a(r.body);
    QCOMPARE(a.success(), 0);
    DatabaseView db(dbPath());
    // Also confirms that message 1 exists; if it did not, the refusal above would prove little.
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM messages WHERE id = 1"_s), 1);
}

void TestServerSecurity::learnerCannotTouchAnotherLearnersRows()
{
    DatabaseView db(dbPath());
    // count() returns the first number of the result, so with SELECT id it yields the user's id
    // and not a count.
    const qint64 bruno = db.count(u"SELECT id FROM users WHERE username = 'bruno.lima'"_s);
    QVERIFY(bruno > 0);
    const QString brunoMessage =
        db.value(u"SELECT id FROM messages WHERE user_id = ? LIMIT 1"_s, {bruno}).toString();
    // Without a message of Bruno's the deletion below would be refused merely because there is
    // nothing to delete.
    QVERIFY(!brunoMessage.isEmpty());

    // Deleting someone else's message answers like a missing one and deletes nothing.
    const Answer del(
        httpGet(port(), actionTarget(u"mensagensExcluir"_s,
                                     credentials(m_ana) + Params{{u"idMensagem"_s, brunoMessage}}))
            .body);
    QCOMPARE(del.success(), 0);
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM messages WHERE id = ?"_s, {brunoMessage}), 1);

    // A token works only with the user name it was issued to.
    const Params asBruno = {{u"username"_s, u"bruno.lima"_s}, {u"password"_s, m_ana.token}};
    // Ana's valid token under Bruno's name is tried on three actions: reading messages, reading
    // the profile and enrolling in a course.
    QCOMPARE(Answer(httpGet(port(), actionTarget(u"mensagens"_s, asBruno)).body).success(), 0);
    QCOMPARE(Answer(httpGet(port(), actionTarget(u"userEditarCadastro"_s, asBruno)).body).success(),
             0);
    QCOMPARE(Answer(httpGet(port(), actionTarget(u"userRegistraCurso"_s,
                                                 Params{{u"course_id"_s, u"88"_s}} + asBruno))
                        .body)
                 .success(),
             0);
    // Confirms that the refused enrolment left no row. The check needs Bruno to have no enrolment
    // in course 88 in the demo data, so pick another course if that changes.
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM enrolments WHERE user_id = ? AND course_id = 88"_s,
                      {bruno}),
             0);

    // Each learner sees only their own messages and profile.
    const auto mine =
        Answer(httpGet(port(), actionTarget(u"mensagens"_s, credentials(m_other))).body)
            .records("mensagens", "mensagem");
    const qint64 otherId = db.count(u"SELECT id FROM users WHERE username = 'outro.aluno'"_s);
    // The size shows that the list is as long as it should be, and the loop after it that each
    // entry belongs to this learner. Either check alone would miss a message swapped for someone
    // else's.
    QCOMPARE(mine.size(),
             int(db.count(u"SELECT COUNT(*) FROM messages WHERE user_id = ?"_s, {otherId})));
    for (const auto &m : mine)
        QCOMPARE(db.count(u"SELECT user_id FROM messages WHERE id = ?"_s, {Answer::text(m, "id")}),
                 otherId);
    QCOMPARE(
        Answer(httpGet(port(), actionTarget(u"userEditarCadastro"_s, credentials(m_other))).body)
            .text("email"),
        u"outro.aluno@example.com"_s);

    // An enrolment by one learner does not show as the other's.
    QCOMPARE(Answer(httpGet(port(),
                            actionTarget(u"userRegistraCurso"_s,
                                         Params{{u"course_id"_s, u"84"_s}} + credentials(m_other)))
                        .body)
                 .success(),
             1);
    // The enrolment just made must stay with the other learner. As with course 88 above, Ana must
    // not hold course 84 in the demo data.
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM enrolments e JOIN users u ON u.id = e.user_id"
                      " WHERE u.username = 'ana.souza' AND e.course_id = 84"_s),
             0);
}

void TestServerSecurity::profileSaveChangesOnlyTheCookieOwner()
{
    DatabaseView db(dbPath());
    // Read before the attempt and compared afterwards, so the test does not depend on the address
    // in the demo data.
    const QString anaEmail =
        db.value(u"SELECT email FROM users WHERE username = 'ana.souza'"_s).toString();
    // Names Ana's account with a new address and a new password. If the save went by this name and
    // not by the cookie, her address would change and her known password would stop working; both
    // are checked below.
    Params p = {{u"username"_s, u"ana.souza"_s},
                {u"email"_s, u"roubado@example.com"_s},
                {u"senha"_s, u"tomada123"_s}};
    for (const char *name :
         {"primeiroNome", "sobrenome", "dataNascimento", "empresa", "cargo", "cep", "endereco",
          "numero", "complemento", "bairro", "estado", "cidade", "pais", "userFacebook"})
        p.append({QString::fromLatin1(name), QString()});
    // Asks for a change to an existing profile. The account to change is given by the cookie sent
    // with the request.
    p.append({u"isEdit"_s, u"1"_s});
    // With the other learner's cookie, the name of Ana's account is taken: refused, Ana unchanged.
    const Answer a(
        httpGet(port(), actionTarget(u"userCadastro"_s, p), {{"Cookie", m_other.appCookie}}).body);
    QCOMPARE(a.success(), 0);
    QCOMPARE(db.value(u"SELECT email FROM users WHERE username = 'ana.souza'"_s).toString(),
             anaEmail);
    QVERIFY(!signIn(port(), u"ana.souza"_s, u"academia2026"_s).token.isEmpty());
    // A forged cookie changes nothing either.
    p[0].second = u"outro.aluno"_s;
    // The name is now the other learner's own, so it no longer clashes with Ana's account and the
    // refusal has to come from the cookie. Its value has the length of a token but was not issued
    // by the server.
    const Answer forged(httpGet(port(), actionTarget(u"userCadastro"_s, p),
                                {{"Cookie", "academia_app=" + QByteArray(64, 'b')}})
                            .body);
    QCOMPARE(forged.success(), 0);
    QCOMPARE(db.value(u"SELECT email FROM users WHERE username = 'outro.aluno'"_s).toString(),
             u"outro.aluno@example.com"_s);
}

// Tokens are checked with the user name: a rename must end the other sessions, or renaming
// back would bring a token the rename had put out of use back to life.
void TestServerSecurity::renameEndsOtherSessionsForGood()
{
    // Two sessions of one account: this one does the renaming and the one below stands for a
    // second device. The account is created for this test, so the renames do not disturb the
    // shared learners.
    const Session saving =
        registerLearner(port(), u"nome.antigo"_s, u"nome.antigo@example.com"_s, u"antiga123"_s);
    const Session other = signIn(port(), u"nome.antigo"_s, u"antiga123"_s);
    QVERIFY(!saving.appCookie.isEmpty() && !other.token.isEmpty());
    // Saves the profile under a new user name with the cookie of the first session and returns the
    // success value. It is called twice with that same cookie, so the cookie must survive a
    // rename.
    const auto rename = [&](const QString &to) {
        Params p = {{u"username"_s, to},
                    {u"email"_s, u"nome.antigo@example.com"_s},
                    {u"senha"_s, QString()},
                    {u"primeiroNome"_s, u"Nome"_s},
                    {u"sobrenome"_s, u"Antigo"_s}};
        for (const char *name :
             {"dataNascimento", "empresa", "cargo", "cep", "endereco", "numero", "complemento",
              "bairro", "estado", "cidade", "pais", "userFacebook"})
            p.append({QString::fromLatin1(name), QString()});
        p.append({u"isEdit"_s, u"1"_s});
        return Answer(httpGet(port(), actionTarget(u"userCadastro"_s, p),
                              {{"Cookie", saving.appCookie}})
                          .body)
            .success();
    };
    // Signs in with a stored token in place of the typed password, as isAutoLogin=1 asks, and
    // returns the success value.
    const auto autoLogin = [&](const QString &user, const QString &token) {
        return Answer(httpGet(port(), actionTarget(u"userLogin"_s, {{u"isAutoLogin"_s, u"1"_s},
                                                                    {u"userName"_s, user},
                                                                    {u"password"_s, token}}))
                          .body)
            .success();
    };
    // The starting point: the second token works before the rename. Without this the zeros below
    // could come from a token that had been bad from the start.
    QCOMPARE(autoLogin(u"nome.antigo"_s, other.token), 1);
    QCOMPARE(rename(u"nome.novo"_s), 1);
    // This could fail merely because the token is tied to the old name, so it does not yet show
    // that the session has ended.
    QCOMPARE(autoLogin(u"nome.novo"_s, other.token), 0);
    QCOMPARE(rename(u"nome.antigo"_s), 1);
    // The decisive check. The name matches the token again, so a refusal here means that the
    // rename really ended the session.
    QCOMPARE(autoLogin(u"nome.antigo"_s, other.token), 0);
    // The session that saved keeps its own token.
    QCOMPARE(autoLogin(u"nome.antigo"_s, saving.token), 1);
}

void TestServerSecurity::passwordsAndTokensAreNotStoredInClear()
{
    DatabaseView db(dbPath());
    // Every stored password must begin with the name of the scheme and its 600000 rounds. A clear
    // password or one derived with fewer rounds fails, and the message shows the stored text.
    for (const auto &row : db.rows(u"SELECT password FROM users"_s))
        QVERIFY2(row[0].toString().startsWith(u"pbkdf2-sha256$600000$"_s),
                 qPrintable(row[0].toString()));
    // The table holds the raw SHA-256 digest of the token's text, so the lookup binds the 32
    // digest bytes and not their hex form.
    const QByteArray digest =
        QCryptographicHash::hash(m_ana.token.toLatin1(), QCryptographicHash::Sha256);
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM tokens WHERE digest = ? AND kind = 'app'"_s, {digest}),
             1);
    // An assessment form's token is kept masked: the files do not give it either.
    const HttpResponse form =
        httpGet(port(), "/index.php?option=com_academia&view=avaliacao&id=59&user=" +
                            encodeValue(m_ana.userName) + "&passw=" + encodeValue(m_ana.token));
    // The form is the source of the token, as it is for a browser. The check that follows stops
    // the test if the hidden field is not found.
    const qsizetype at = form.body.indexOf("name=\"token\" value=\"");
    QVERIFY(at > 0);
    // The marker searched for is 20 characters long, so the value begins 20 after the match and
    // runs for 64 characters.
    const QByteArray formToken = form.body.mid(at + 20, 64);
    // fromHex skips characters that are not hex digits, so getting 32 bytes proves that all 64
    // characters were digits.
    QCOMPARE(QByteArray::fromHex(formToken).size(), 32);
    QVERIFY(db.count(u"SELECT COUNT(*) FROM form_tokens"_s) > 0);
    // Neither the password nor a handed-out token is anywhere in the files.
    db.value(u"PRAGMA wal_checkpoint(PASSIVE)"_s);
    // SQLite may keep recent changes in the -wal file until a checkpoint, and a passive one copies
    // just what it can without waiting. Both files are therefore searched.
    for (const QString &suffix : {QString(), u"-wal"_s}) {
        QFile f(dbPath() + suffix);
        // The -wal file need not exist, in which case there is nothing to search.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        QVERIFY(!bytes.contains("academia2026"));
        QVERIFY(!bytes.contains("outrasenha"));
        QVERIFY(!bytes.contains(m_ana.token.toLatin1()));
        QVERIFY(!bytes.contains(m_other.token.toLatin1()));
        QVERIFY(!bytes.contains(formToken));
        // The token is looked for as raw bytes as well as in hex, since a value stored in binary
        // would escape a search for its text.
        QVERIFY(!bytes.contains(QByteArray::fromHex(formToken)));
    }
}

void TestServerSecurity::logCarriesNoSecrets()
{
    const QByteArray log = m_server.standardError();
    // These two checks come first to show that the log is written and holds the requests. An empty
    // log would pass the search for secrets below without proving anything.
    QVERIFY(log.contains("action=userLogin success=1"));
    QVERIFY(log.contains("action=cursos"));
    // The last two entries are no secrets but parameter names. Finding them would mean that
    // request addresses are logged with their values.
    for (const QByteArray &secret :
         {QByteArray("academia2026"), QByteArray("outrasenha"), m_ana.token.toLatin1(),
          m_other.token.toLatin1(), QByteArray("password="), QByteArray("txtassunto")})
        QVERIFY2(!log.contains(secret), secret.constData());
}

void TestServerSecurity::repeatedFailedSignInsAreThrottled()
{
    // A server of its own, so the failures here do not reach the other tests.
    ServerProcess server;
    QVERIFY(server.start());
    // Registered before the failures begin, so that a second account is ready to show whether the
    // block reaches beyond Ana's.
    const Session fresh =
        registerLearner(server.port(), u"livre.aluna"_s, u"livre@example.com"_s, u"senhalivre"_s);
    QVERIFY(!fresh.token.isEmpty());
    auto attempt = [&](const QString &user, const QString &password) {
        return Answer(
            httpGet(server.port(), actionTarget(u"userLogin"_s,
                                                {{u"userName"_s, user}, {u"password"_s, password}}))
                .body);
    };
    // Five wrong passwords, all different, use up the allowance for Ana's name. The sixth attempt
    // uses the right password and must still be refused.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(attempt(u"ana.souza"_s, u"errada%1"_s.arg(i)).success(), 0);
    const Answer blocked = attempt(u"ana.souza"_s, u"academia2026"_s);
    QCOMPARE(blocked.success(), 0);
    // The word "tentativas" in the message tells a block for too many attempts from the refusal of
    // a wrong password.
    QVERIFY2(blocked.message().contains(u"tentativas"_s), qPrintable(blocked.message()));
    QVERIFY(!blocked.has("pwdHash"));
    // Another account is not locked out by Ana's failures.
    QCOMPARE(attempt(u"livre.aluna"_s, u"senhalivre"_s).success(), 1);
    // This server is local to the test, so it is stopped here and not in cleanupTestCase.
    QVERIFY(server.stop());
}

QTEST_GUILESS_MAIN(TestServerSecurity)
#include "tst_server_security.moc"
