// Every action of the protocol against the real server: the answer elements
// each screen reads, visitors, refusals and the effects of the writes.
#include "ActionRows.h"
#include "TwoLearnerServer.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The tests share one server, one database and the two sessions, and Qt Test runs them in the
// order they are declared here. What one test writes is there for the next, so tests that need a
// clean account register their own learner, and tests that count rows compare with a count taken
// first or look for rows no other test makes.
class TestServerActions : public TwoLearnerServerTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void actionAnswersWithItsElements_data();
    void actionAnswersWithItsElements();
    void visitorGetsTheCatalogueAndCourseDetail_data();
    void visitorGetsTheCatalogueAndCourseDetail();
    void personalActionsRefuseVisitorsAndStaleTokens_data();
    void personalActionsRefuseVisitorsAndStaleTokens();
    void demoCatalogue();
    void courseDetailAccessFields();
    void signInGivesTheAccountNotTheTypedText();
    void signInRefusals_data();
    void signInRefusals();
    void automaticSignIn();
    void enrolment();
    void registrationAndProfile();
    void registrationRefusals_data();
    void registrationRefusals();
    void profileSaveRefusesUnsoundValues_data();
    void profileSaveRefusesUnsoundValues();
    void deletingAMessage();
    void passwordResetAnswersAlikeAndIsRecorded();
    void search_data();
    void search();
    void myCoursesSearch();
    void contactIsRecordedIntact();
    void trackContentsMixKinds();
    void performanceFigures();
};

// The second learner's name, e-mail and password return as literals in the sign-in, profile and
// password reset tests, so a change here has to be made there too.
void TestServerActions::initTestCase()
{
    startWithLearners(u"joao.pereira"_s, u"joao.pereira@example.com"_s, u"segredo123"_s);
}

void TestServerActions::cleanupTestCase()
{
    QVERIFY(m_server.stop());
}

// The columns must be added before the rows, which fill them by position. The arguments have to
// suit the demo data: each search word and track 1 must give Ana at least one record, because the
// test refuses an empty list. The mail rows really write, so a contact message and a password
// reset for Ana exist once this test has run.
void TestServerActions::actionAnswersWithItsElements_data()
{
    addActionColumns();
    addReadActionRows();
    addSearchRows(u"liderança"_s, u"segurança"_s);
    addTrackContentsRow(u"1"_s);
    addMailRows(u"ana.souza@vorlano.com.br"_s, u"Dúvida"_s, u"Olá!"_s);
}

void TestServerActions::actionAnswersWithItsElements()
{
    // Replaces "$U" and "$T" in the row's parameters with Ana's name and token before the request
    // goes out.
    const AskedRow row = askRow(port(), m_ana);
    const HttpResponse &r = row.response;
    QCOMPARE(r.status, 200);
    // Compares only the start, so a character set after the type is accepted.
    QVERIFY(r.header("content-type").startsWith("text/xml"));
    const Answer a(r.body);
    QVERIFY2(a.hasEnvelope(), r.body.constData());
    QCOMPARE(a.success(), 1);
    QVERIFY(!a.message().isEmpty());
    // Fields of the root must hold text, whereas fields of a record further down need only be
    // non-null: a record may have an empty value, but not lack the element.
    for (const QString &f : row.fields)
        QVERIFY2(!a.text(f.toLatin1().constData()).isEmpty(), qPrintable(f));
    // An empty container name marks an action without a list, so only the envelope and the root's
    // fields count for it.
    if (!row.container.isEmpty()) {
        const auto items = a.records(row.container.constData(), row.record.constData());
        QVERIFY(!items.isEmpty());
        for (const auto &item : items) {
            for (const QString &f : row.recordFields)
                QVERIFY2(!Answer::text(item, f.toLatin1().constData()).isNull(), qPrintable(f));
        }
    }
}

// A visitor sends the credential parameters too, but with empty values. expectField names one
// element that proves real content came back: the list's container for the two course lists, the
// description for the single course.
void TestServerActions::visitorGetsTheCatalogueAndCourseDetail_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("expectField");
    const Params visitor = {{u"username"_s, QString()}, {u"password"_s, QString()}};
    QTest::addRow("cursos") << u"cursos"_s << (visitor + Params{{u"tipoVersao"_s, u"2"_s}})
                            << u"cursos"_s;
    QTest::addRow("buscarCursos") << u"buscarCursos"_s
                                  << (Params{{u"txtassunto"_s, u"excel"_s}} + visitor)
                                  << u"cursos"_s;
    // This action takes the credentials twice, as user and passw and as username and password; for
    // a visitor all four are empty.
    QTest::addRow("curso") << u"curso"_s
                           << (Params{{u"course_id"_s, u"20"_s},
                                      {u"user"_s, QString()},
                                      {u"passw"_s, QString()}} +
                               visitor)
                           << u"descricao"_s;
}

void TestServerActions::visitorGetsTheCatalogueAndCourseDetail()
{
    QFETCH(QString, action);
    QFETCH(Params, params);
    QFETCH(QString, expectField);
    const Answer a(httpGet(port(), actionTarget(action, params)).body);
    QCOMPARE(a.success(), 1);
    QVERIFY(a.has(expectField.toLatin1().constData()));
    // Someone without an account owns no course, so the detail must say 0 and not leave the
    // element out.
    if (action == "curso"_L1)
        QCOMPARE(a.text("possui_curso"), u"0"_s);
}

// The credentials go between before and after, which keeps each action's parameters in the same
// order as in the shared rows: buscarMeusCursos sends its text first, conteudosTrilha sends
// trilha_id last.
void TestServerActions::personalActionsRefuseVisitorsAndStaleTokens_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Params>("before");
    QTest::addColumn<Params>("after");
    QTest::addRow("userEditarCadastro") << u"userEditarCadastro"_s << Params() << Params();
    QTest::addRow("cursosLancamento") << u"cursosLancamento"_s << Params() << Params();
    QTest::addRow("conquistasTarvel") << u"conquistasTarvel"_s << Params() << Params();
    QTest::addRow("userRegistraCurso")
        << u"userRegistraCurso"_s << Params{{u"course_id"_s, u"20"_s}} << Params();
    QTest::addRow("meusCursos") << u"meusCursos"_s << Params() << Params();
    QTest::addRow("buscarMeusCursos")
        << u"buscarMeusCursos"_s << Params{{u"txtassunto"_s, u"a"_s}} << Params();
    QTest::addRow("trilhas") << u"trilhas"_s << Params() << Params();
    QTest::addRow("conteudosTrilha")
        << u"conteudosTrilha"_s << Params() << Params{{u"trilha_id"_s, u"1"_s}};
    QTest::addRow("mensagens") << u"mensagens"_s << Params() << Params();
    QTest::addRow("mensagensExcluir")
        << u"mensagensExcluir"_s << Params() << Params{{u"idMensagem"_s, u"1"_s}};
    QTest::addRow("enviarContato")
        << u"enviarContato"_s << Params{{u"txtassunto"_s, u"a"_s}, {u"txtconteudo"_s, u"b"_s}}
        << Params();
}

// Tries each action with three kinds of wrong credentials: none, an unknown token and the real
// password. The message tells the first two refusals apart, "login" for a visitor and "sessão" for
// a stale token.
void TestServerActions::personalActionsRefuseVisitorsAndStaleTokens()
{
    QFETCH(QString, action);
    QFETCH(Params, before);
    QFETCH(Params, after);
    DatabaseView db(dbPath());
    // Counted before the requests and compared at the end, because a refused userRegistraCurso or
    // mensagensExcluir must leave no trace in the tables either.
    const qint64 messages = db.count(u"SELECT COUNT(*) FROM messages"_s);
    const qint64 enrolments = db.count(u"SELECT COUNT(*) FROM enrolments"_s);

    const Answer visitor(
        httpGet(port(), actionTarget(action, before +
                                                 Params{{u"username"_s, QString()},
                                                        {u"password"_s, QString()}} +
                                                 after))
            .body);
    QVERIFY(visitor.hasEnvelope());
    QCOMPARE(visitor.success(), 0);
    QVERIFY2(visitor.message().contains(u"login"_s), qPrintable(visitor.message()));

    // 64 characters is the length of a real token, so the refusal cannot come from the length
    // alone.
    const QString forged = QString(64, u'a');
    const Answer stale(
        httpGet(port(), actionTarget(action, before +
                                                 Params{{u"username"_s, u"ana.souza"_s},
                                                        {u"password"_s, forged}} +
                                                 after))
            .body);
    QCOMPARE(stale.success(), 0);
    QVERIFY(stale.message().contains(u"sessão"_s));

    // The password itself is no credential for these actions.
    const Answer clear(
        httpGet(port(), actionTarget(action, before +
                                                 Params{{u"username"_s, u"ana.souza"_s},
                                                        {u"password"_s, u"academia2026"_s}} +
                                                 after))
            .body);
    QCOMPARE(clear.success(), 0);

    // Holds after all three attempts together, so a write let through by any one of them shows up
    // here.
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM messages"_s), messages);
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM enrolments"_s), enrolments);
}

// Checks the demo data that other tests lean on, then fetches each distinct picture to see that
// the addresses in the list lead to real images.
void TestServerActions::demoCatalogue()
{
    const Answer a(httpGet(port(), actionTarget(u"cursos"_s, credentials(m_ana) +
                                                                 Params{{u"tipoVersao"_s, u"2"_s}}))
                       .body);
    const auto courses = a.records("cursos", "curso");
    QCOMPARE(courses.size(), 30);
    QSet<QString> ids;
    QSet<QString> pictures;
    for (const auto &c : courses) {
        ids.insert(Answer::text(c, "id_curso"));
        QVERIFY(Answer::text(c, "descricao").size() > 40);
        const QString img = Answer::text(c, "img");
        // The expected prefix shows that baseUrl() ends with a slash, which the path cut below
        // relies on.
        QVERIFY2(img.startsWith(m_server.baseUrl() + "images/cursos/"_L1), qPrintable(img));
        pictures.insert(img);
    }
    // Equal ids would collapse in the set, so 30 entries for 30 courses means no id occurs twice.
    QCOMPARE(ids.size(), 30);
    for (const char *featured : {"59", "20", "16"})
        QVERIFY(ids.contains(QString::fromLatin1(featured)));
    // Courses may share a picture, but there must be at least ten different ones.
    QVERIFY(pictures.size() >= 10);
    for (const QString &img : std::as_const(pictures)) {
        const HttpResponse pic = httpGet(port(), img.mid(m_server.baseUrl().size() - 1).toLatin1());
        QCOMPARE(pic.status, 200);
        QCOMPARE(pic.header("content-type"), QByteArray("image/png"));
        // The eight bytes every PNG file begins with; the content type alone would not show that
        // the body is an image.
        QVERIFY(pic.body.startsWith("\x89PNG\r\n\x1a\n"));
    }
}

// Covers the combinations of access fields a screen can meet: a course Ana owns with every field,
// one with the relative address only, one she does not own and one that does not exist.
void TestServerActions::courseDetailAccessFields()
{
    auto detail = [&](const QString &id) {
        return Answer(httpGet(port(), actionTarget(u"curso"_s, Params{{u"course_id"_s, id},
                                                                      {u"user"_s, m_ana.userName},
                                                                      {u"passw"_s, m_ana.token}} +
                                                                   credentials(m_ana)))
                          .body);
    };
    // 59: full address and assessment; 3: neither (relative content only).
    const Answer full = detail(u"59"_s);
    QCOMPARE(full.text("possui_curso"), u"1"_s);
    // The two addresses differ in form: acessar_curso_url is absolute and starts at this server,
    // while acessar_curso is relative and carries a query.
    QVERIFY(full.text("acessar_curso_url").startsWith(m_server.baseUrl()));
    QVERIFY(full.text("acessar_curso").contains(u'?'));
    QVERIFY(!full.text("acessar_curso").startsWith(u"http"_s));
    QVERIFY(full.text("acessar_avaliacao").contains(u'?'));
    const Answer plain = detail(u"3"_s);
    // A course without these has no such elements at all. Empty ones would fail here, since the
    // check is on presence and not on the text.
    QVERIFY(!plain.has("acessar_curso_url"));
    QVERIFY(!plain.has("acessar_avaliacao"));
    QVERIFY(plain.has("acessar_curso"));
    // Ana must stay out of course 20. The enrolment test therefore uses a learner of its own, and
    // the search in her courses counts on the same fact.
    QCOMPARE(detail(u"20"_s).text("possui_curso"), u"0"_s);
    const Answer missing = detail(u"424242"_s);
    QCOMPARE(missing.success(), 0);
    QVERIFY(!missing.has("descricao"));

    // user/passw must repeat the credentials.
    const Answer mixed(httpGet(port(), actionTarget(u"curso"_s, Params{{u"course_id"_s, u"59"_s},
                                                                       {u"user"_s, u"bruno.lima"_s},
                                                                       {u"passw"_s, m_ana.token}} +
                                                                    credentials(m_ana)))
                           .body);
    QCOMPARE(mixed.success(), 0);
}

void TestServerActions::signInGivesTheAccountNotTheTypedText()
{
    // Typed in another case, or as the e-mail address: the account's own name comes back.
    for (const QString &typed : {u"ANA.Souza"_s, u"ana.souza@vorlano.com.br"_s}) {
        const Answer a(
            httpGet(port(), actionTarget(u"userLogin"_s, {{u"userName"_s, typed},
                                                          {u"password"_s, u"academia2026"_s}}))
                .body);
        QCOMPARE(a.success(), 1);
        QCOMPARE(a.text("username"), u"ana.souza"_s);
        QCOMPARE(a.text("fullname"), u"Ana Souza"_s);
        QCOMPARE(a.text("id"), m_ana.id);
        QCOMPARE(a.text("pwdHash").size(), 64);
        // Each typed sign-in gives a token of its own. The earlier one has to stay valid beside
        // it, as the tests after this one still use m_ana.
        QVERIFY(a.text("pwdHash") != m_ana.token);
    }
}

// Each row gives a user and a password that must not open a session. The rows with an existing
// user fail on the password alone.
void TestServerActions::signInRefusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addRow("wrong password") << u"joao.pereira"_s << u"errada"_s;
    QTest::addRow("unknown user") << u"ninguem"_s << u"academia2026"_s;
    QTest::addRow("empty password") << u"joao.pereira"_s << QString();
    QTest::addRow("empty user") << QString() << u"segredo123"_s;
    // The marker is replaced in the test body, not by filledFor, and stands here for the second
    // learner's token. A token is good for the automatic sign-in but must not pass as a typed
    // password.
    QTest::addRow("token as typed password") << u"joao.pereira"_s << u"$T"_s;
}

void TestServerActions::signInRefusals()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    if (password == "$T"_L1)
        password = m_other.token;
    const Answer a(httpGet(port(), actionTarget(u"userLogin"_s,
                                                {{u"userName"_s, user}, {u"password"_s, password}}))
                       .body);
    QVERIFY(a.hasEnvelope());
    QCOMPARE(a.success(), 0);
    QVERIFY(!a.message().isEmpty());
    // A refusal must not carry a token element, not even an empty one.
    QVERIFY(!a.has("pwdHash"));
}

// The counterpart of the typed sign-in: with isAutoLogin set to 1 the password parameter holds a
// token. The first call must succeed and each later one changes a single thing: the secret, the
// user or the flag.
void TestServerActions::automaticSignIn()
{
    auto autoLogin = [&](const QString &user, const QString &secret, const QString &flag = u"1"_s) {
        return Answer(httpGet(port(), actionTarget(u"userLogin"_s, {{u"isAutoLogin"_s, flag},
                                                                    {u"userName"_s, user},
                                                                    {u"password"_s, secret}}))
                          .body);
    };
    const Answer ok = autoLogin(m_ana.userName, m_ana.token);
    QCOMPARE(ok.success(), 1);
    // The same token comes back, unlike a typed sign-in, which gives a new one. The app can go on
    // using the one it has stored.
    QCOMPARE(ok.text("pwdHash"), m_ana.token);
    QCOMPARE(ok.text("fullname"), u"Ana Souza"_s);
    QCOMPARE(autoLogin(m_ana.userName, u"academia2026"_s).success(), 0);
    // Ana's token is valid, but only together with her own name.
    QCOMPARE(autoLogin(m_other.userName, m_ana.token).success(), 0);
    // Any flag other than 1 must not open the token path; here 2 stands for such a value.
    QCOMPARE(autoLogin(m_ana.userName, m_ana.token, u"2"_s).success(), 0);
}

// Registers a learner for this test alone, so the course list starts empty and neither Ana's nor
// the second learner's figures change for the tests that follow.
void TestServerActions::enrolment()
{
    const Session s =
        registerLearner(port(), u"enrol.teste"_s, u"enrol.teste@example.com"_s, u"segredo123"_s);
    QVERIFY(!s.token.isEmpty());
    // Asks the server anew on each call, so the same lambda shows the state before and after the
    // enrolment.
    auto detail = [&] {
        return Answer(httpGet(port(), actionTarget(u"curso"_s, Params{{u"course_id"_s, u"20"_s},
                                                                      {u"user"_s, s.userName},
                                                                      {u"passw"_s, s.token}} +
                                                                   credentials(s)))
                          .body);
    };
    auto enrol = [&](const QString &id) {
        return Answer(httpGet(port(), actionTarget(u"userRegistraCurso"_s,
                                                   Params{{u"course_id"_s, id}} + credentials(s)))
                          .body);
    };
    // The starting point: without it the 1 after the enrolment would not prove that the enrolment
    // caused it.
    QCOMPARE(detail().text("possui_curso"), u"0"_s);
    QCOMPARE(Answer(httpGet(port(), actionTarget(u"meusCursos"_s, credentials(s))).body)
                 .records("meusCursos", "meuCurso")
                 .size(),
             0);

    const Answer first = enrol(u"20"_s);
    QCOMPARE(first.success(), 1);
    QVERIFY(!first.message().isEmpty());
    QCOMPARE(detail().text("possui_curso"), u"1"_s);
    // The enrolment must show in both places, the course's own detail and the learner's list.
    const auto mine = Answer(httpGet(port(), actionTarget(u"meusCursos"_s, credentials(s))).body)
                          .records("meusCursos", "meuCurso");
    QCOMPARE(mine.size(), 1);
    QCOMPARE(Answer::text(mine.first(), "id_curso"), u"20"_s);

    // Refused in turn: a course the learner already has, an id that no course has and an id that
    // is no number.
    QCOMPARE(enrol(u"20"_s).success(), 0);
    QCOMPARE(enrol(u"999999"_s).success(), 0);
    QCOMPARE(enrol(u"abc"_s).success(), 0);

    const auto launches =
        Answer(httpGet(port(), actionTarget(u"cursosLancamento"_s, credentials(m_ana))).body)
            .records("cursosLancamento", "cursoLancamento");
    // An empty list would let the loop below pass without checking anything.
    QVERIFY(!launches.isEmpty());
    // Of the launches only 35 (LGPD) is Ana's.
    for (const auto &l : launches) {
        const bool hers = Answer::text(l, "id") == "35"_L1;
        QCOMPARE(Answer::text(l, "tem_curso"), hers ? u"1"_s : u"0"_s);
    }
}

// Builds the full parameter list in a fixed order, which callers rely on when they overwrite by
// index: username, email and senha at 0 to 2, primeiroNome at 3, sobrenome at 4, dataNascimento at
// 5, cidade at 14 and isEdit last at 17. Fields not passed in are sent empty rather than left out.
static Params profileParams(const QString &user, const QString &email, const QString &senha,
                            const QString &isEdit, const QString &cidade = QString())
{
    Params p = {{u"username"_s, user}, {u"email"_s, email}, {u"senha"_s, senha}};
    for (const char *name : {"primeiroNome", "sobrenome", "dataNascimento", "empresa", "cargo",
                             "cep", "endereco", "numero", "complemento", "bairro", "estado"})
        p.append({QString::fromLatin1(name), QString()});
    p.append({u"cidade"_s, cidade});
    p.append({u"pais"_s, QString()});
    p.append({u"userFacebook"_s, QString()});
    p.append({u"isEdit"_s, isEdit});
    return p;
}

// Follows one account from registration through sign-in and a profile save to a refused save. The
// order is needed: the save uses the cookie that came with the registration, and the last check
// compares with the e-mail the save stored.
void TestServerActions::registrationAndProfile()
{
    const HttpResponse reg =
        httpGet(port(), actionTarget(u"userCadastro"_s,
                                     profileParams(u"maria.alves"_s, u"maria@example.com"_s,
                                                   u"minhasenha"_s, u"0"_s)));
    const Answer a(reg.body);
    QCOMPARE(a.success(), 1);
    QCOMPARE(a.text("login"), u"maria.alves"_s);
    // No first name or surname was sent, so the display name falls back to the user name. After
    // the save below, the automatic sign-in gives the full name instead.
    QCOMPARE(a.text("userNome"), u"maria.alves"_s);
    QCOMPARE(a.text("hash").size(), 64);
    const QByteArray cookie = reg.cookie("academia_app");
    QVERIFY(!cookie.isEmpty());
    // Put together from the registration's own answer, without a sign-in, so the requests below
    // also prove that the hash is a working token.
    Session s{u"maria.alves"_s, a.text("hash"), {}, cookie};
    // The new account has a welcome message and signs in with its password.
    QCOMPARE(Answer(httpGet(port(), actionTarget(u"mensagens"_s, credentials(s))).body)
                 .records("mensagens", "mensagem")
                 .size(),
             1);
    QVERIFY(!signIn(port(), u"maria.alves"_s, u"minhasenha"_s).token.isEmpty());

    // Saving the profile is tied to the session cookie of the sign-in.
    Params edit = profileParams(u"maria.alves"_s, u"maria.alves@example.com"_s, QString(), u"1"_s,
                                u"Belo Horizonte"_s);
    edit[3].second = u"Maria"_s;
    edit[4].second = u"Alves"_s;
    edit[5].second = u"01/02/1993"_s;
    // The parameters carry no token, so the cookie is the only thing that ties this save to the
    // account.
    const Answer saved(
        httpGet(port(), actionTarget(u"userCadastro"_s, edit), {{"Cookie", cookie}}).body);
    QCOMPARE(saved.success(), 1);
    // Read back through the action the profile screen uses. The names differ between the two ways:
    // the date is sent as dataNascimento and returned as dataNasc.
    const Answer loaded(
        httpGet(port(), actionTarget(u"userEditarCadastro"_s, credentials(s))).body);
    QCOMPARE(loaded.text("email"), u"maria.alves@example.com"_s);
    QCOMPARE(loaded.text("cidade"), u"Belo Horizonte"_s);
    QCOMPARE(loaded.text("dataNasc"), u"01/02/1993"_s);
    // A non-empty id means the sign-in worked, so the old password survived the save with the
    // empty one.
    QCOMPARE(signIn(port(), u"maria.alves"_s, u"minhasenha"_s).id.isEmpty(), false);
    const Answer autoName(httpGet(port(), actionTarget(u"userLogin"_s, {{u"isAutoLogin"_s, u"1"_s},
                                                                        {u"userName"_s, s.userName},
                                                                        {u"password"_s, s.token}}))
                              .body);
    QCOMPARE(autoName.text("fullname"), u"Maria Alves"_s);

    // Without the cookie nobody's profile changes.
    const Answer noCookie(
        httpGet(port(),
                actionTarget(u"userCadastro"_s, profileParams(u"maria.alves"_s, u"x@example.com"_s,
                                                              QString(), u"1"_s)))
            .body);
    QCOMPARE(noCookie.success(), 0);
    QCOMPARE(Answer(httpGet(port(), actionTarget(u"userEditarCadastro"_s, credentials(s))).body)
                 .text("email"),
             u"maria.alves@example.com"_s);
}

// Each row spoils one thing in an otherwise sound registration, so the refusal can only come from
// that. The rows can share the name nova.pessoa and its e-mail because none of them may succeed.
void TestServerActions::registrationRefusals_data()
{
    QTest::addColumn<Params>("params");
    // Differs from the demo learner's name only in case, as the next row's e-mail does from hers.
    // Both must count as taken.
    QTest::addRow("user name taken")
        << profileParams(u"ANA.SOUZA"_s, u"nova@example.com"_s, u"segredo123"_s, u"0"_s);
    QTest::addRow("e-mail taken") << profileParams(u"nova.pessoa"_s, u"Ana.Souza@vorlano.com.br"_s,
                                                   u"segredo123"_s, u"0"_s);
    QTest::addRow("no password") << profileParams(u"nova.pessoa"_s, u"nova@example.com"_s,
                                                  QString(), u"0"_s);
    QTest::addRow("short password")
        << profileParams(u"nova.pessoa"_s, u"nova@example.com"_s, u"12345"_s, u"0"_s);
    QTest::addRow("bad e-mail") << profileParams(u"nova.pessoa"_s, u"nova@"_s, u"segredo123"_s,
                                                 u"0"_s);
    QTest::addRow("bad user name")
        << profileParams(u"nova pessoa"_s, u"nova@example.com"_s, u"segredo123"_s, u"0"_s);
    QTest::addRow("isEdit neither 0 nor 1")
        << profileParams(u"nova.pessoa"_s, u"nova@example.com"_s, u"segredo123"_s, u"2"_s);
    // City is the one optional field profileParams takes as an argument, so it carries the
    // overlong value of 500 characters.
    Params longCity = profileParams(u"nova.pessoa"_s, u"nova@example.com"_s, u"segredo123"_s,
                                    u"0"_s, QString(500, u'x'));
    QTest::addRow("field too long") << longCity;
}

void TestServerActions::registrationRefusals()
{
    QFETCH(Params, params);
    DatabaseView db(dbPath());
    // Taken per row, since the comparison at the end needs the number just before this request.
    const qint64 users = db.count(u"SELECT COUNT(*) FROM users"_s);
    const Answer a(httpGet(port(), actionTarget(u"userCadastro"_s, params)).body);
    QVERIFY(a.hasEnvelope());
    QCOMPARE(a.success(), 0);
    QVERIFY(!a.message().isEmpty());
    QVERIFY(!a.has("hash"));
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM users"_s), users);
}

// Each row names one parameter, the value that replaces its sound one and the exact message
// expected. isEdit picks what is sent: 1 is a save of the second learner's profile, 0 a new
// registration.
void TestServerActions::profileSaveRefusesUnsoundValues_data()
{
    QTest::addColumn<QString>("isEdit");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("says");
    // Shared by the date rows, because wrong digits, impossible days, other formats and future
    // dates get one and the same text.
    const QString date =
        u"data de nascimento inválida: informe uma data real no formato dd/mm/aaaa."_s;
    QTest::addRow("letters for a year") << u"1"_s << u"dataNascimento"_s << u"31/02/abcd"_s << date;
    QTest::addRow("31 February") << u"1"_s << u"dataNascimento"_s << u"31/02/2000"_s << date;
    QTest::addRow("month 13") << u"1"_s << u"dataNascimento"_s << u"01/13/1990"_s << date;
    QTest::addRow("no leading zero") << u"1"_s << u"dataNascimento"_s << u"1/2/1990"_s << date;
    QTest::addRow("year first") << u"1"_s << u"dataNascimento"_s << u"1990/02/01"_s << date;
    QTest::addRow("in the future") << u"1"_s << u"dataNascimento"_s << u"01/01/2999"_s << date;
    // 2001 was no leap year, so this date does not exist. The test's sound profile uses
    // 29/02/2000, which does, so a plain ban on 29 February would fail there.
    QTest::addRow("registration with a bad date")
        << u"0"_s << u"dataNascimento"_s << u"29/02/2001"_s << date;
    QTest::addRow("empty first name")
        << u"1"_s << u"primeiroNome"_s << QString() << u"preencha o campo primeiro nome."_s;
    QTest::addRow("first name of spaces")
        << u"1"_s << u"primeiroNome"_s << u"   "_s << u"preencha o campo primeiro nome."_s;
    QTest::addRow("empty surname")
        << u"1"_s << u"sobrenome"_s << QString() << u"preencha o campo sobrenome."_s;
    // 61 characters is one more than the limit named in the message; the CEP row does the same
    // with 17 against 16.
    QTest::addRow("long first name")
        << u"1"_s << u"primeiroNome"_s << QString(61, u'a')
        << u"o campo primeiro nome é muito longo: use até 60 caracteres."_s;
    QTest::addRow("long CEP") << u"1"_s << u"cep"_s << QString(17, u'1')
                              << u"o campo CEP é muito longo: use até 16 caracteres."_s;
    // U+202E is invisible and turns the text after it right to left on screen.
    QTest::addRow("direction override") << u"1"_s << u"cidade"_s << u"Belo\u202EHorizonte"_s
                                        << u"o campo cidade contém caracteres inválidos."_s;
    QTest::addRow("line break in a name") << u"1"_s << u"sobrenome"_s << u"Per\neira"_s
                                          << u"o campo sobrenome contém caracteres inválidos."_s;
}

// Nothing unsound is stored, and the refusal says which field.
void TestServerActions::profileSaveRefusesUnsoundValues()
{
    QFETCH(QString, isEdit);
    QFETCH(QString, param);
    QFETCH(QString, value);
    QFETCH(QString, says);
    // Works on a copy and replaces by name. A name that matches no parameter changes nothing, so a
    // misspelt param in a row would send the sound values and fail on the success check.
    const auto withValue = [](Params p, const QString &name, const QString &v) {
        for (auto &pair : p) {
            if (pair.first == name)
                pair.second = v;
        }
        return p;
    };
    Params sound = profileParams(m_other.userName, u"joao.pereira@example.com"_s, QString(), u"1"_s,
                                 u"Curitiba"_s);
    sound = withValue(
        withValue(withValue(sound, u"primeiroNome"_s, u"João"_s), u"sobrenome"_s, u"Pereira"_s),
        u"dataNascimento"_s, u"29/02/2000"_s);
    // The sound profile must be accepted first. Only then does the refusal below come from the one
    // replaced value and not from something else in the list.
    QCOMPARE(Answer(httpGet(port(), actionTarget(u"userCadastro"_s, sound),
                            {{"Cookie", m_other.appCookie}})
                        .body)
                 .success(),
             1);
    DatabaseView db(dbPath());
    // Takes whole rows in a fixed order, so the comparison at the end catches a changed column as
    // well as an added account.
    const auto stored = [&] { return db.rows(u"SELECT * FROM users ORDER BY id"_s); };
    // Taken after the sound save, which itself may change the table.
    const auto before = stored();

    // For a registration the same replacement is made in a new account's parameters, with a name
    // and e-mail not yet taken.
    const Params bad = isEdit == "1"_L1
                           ? withValue(sound, param, value)
                           : withValue(profileParams(u"nova.data"_s, u"nova.data@example.com"_s,
                                                     u"segredo123"_s, u"0"_s),
                                       param, value);
    const Answer a(
        httpGet(port(), actionTarget(u"userCadastro"_s, bad), {{"Cookie", m_other.appCookie}})
            .body);
    QVERIFY(a.hasEnvelope());
    QCOMPARE(a.success(), 0);
    QCOMPARE(a.message(), says);
    QCOMPARE(stored(), before);
}

// Removes one of Ana's messages for good, so tests that run later find one fewer in her list.
void TestServerActions::deletingAMessage()
{
    auto list = [&] {
        return Answer(httpGet(port(), actionTarget(u"mensagens"_s, credentials(m_ana))).body)
            .records("mensagens", "mensagem");
    };
    // The list is asked for again after the deletion, so both the size and the ids come from the
    // server's state and not from the answer to the delete.
    const auto before = list();
    QVERIFY(before.size() >= 3);
    const QString id = Answer::text(before.first(), "id");
    // The app trims the id; blanks around it are accepted too.
    const Answer del(
        httpGet(port(),
                actionTarget(u"mensagensExcluir"_s,
                             credentials(m_ana) + Params{{u"idMensagem"_s, u" "_s + id + u" "_s}}))
            .body);
    QCOMPARE(del.success(), 1);
    QVERIFY(!del.message().isEmpty());
    const auto after = list();
    // Exactly one fewer, and the loop then shows that it was the right one.
    QCOMPARE(after.size(), before.size() - 1);
    for (const auto &m : after)
        QVERIFY(Answer::text(m, "id") != id);
    // The second attempt sends the id without blanks, so the refusal means the message is gone,
    // not that the id was malformed.
    QCOMPARE(
        Answer(httpGet(port(), actionTarget(u"mensagensExcluir"_s,
                                            credentials(m_ana) + Params{{u"idMensagem"_s, id}}))
                   .body)
            .success(),
        0);
}

// An answer that differed for unknown addresses would tell anybody who is registered. The two
// bodies must therefore be equal byte for byte, and the difference shows only in the database.
void TestServerActions::passwordResetAnswersAlikeAndIsRecorded()
{
    DatabaseView db(dbPath());
    const qint64 before = db.count(u"SELECT COUNT(*) FROM password_resets"_s);
    // Sent with blanks around the address. The query below looks for it without them, so the
    // server has to trim before it stores and looks up the learner.
    const HttpResponse known =
        httpGet(port(), actionTarget(u"userRecuperarSenha"_s,
                                     {{u"userEmail"_s, u"  joao.pereira@example.com "_s}}));
    const HttpResponse unknown =
        httpGet(port(), actionTarget(u"userRecuperarSenha"_s,
                                     {{u"userEmail"_s, u"ninguem@example.com"_s}}));
    QCOMPARE(Answer(known.body).success(), 1);
    QCOMPARE(known.body, unknown.body);
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM password_resets"_s), before + 2);
    // The count of 1 holds only while no other test asks for a reset of this address; the shared
    // mail row uses Ana's for that reason among the actions tested earlier.
    QCOMPARE(
        db.count(u"SELECT COUNT(*) FROM password_resets WHERE email = 'joao.pereira@example.com'"
                 " AND user_id IS NOT NULL AND code_digest IS NOT NULL"_s),
        1);
    // The unknown address is recorded too, but without a user or a code, so nothing can be reset
    // with it.
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM password_resets WHERE email = 'ninguem@example.com'"
                      " AND user_id IS NULL AND code_digest IS NULL"_s),
             1);
    const Answer malformed(httpGet(port(), actionTarget(u"userRecuperarSenha"_s,
                                                        {{u"userEmail"_s, u"não é e-mail"_s}}))
                               .body);
    QCOMPARE(malformed.success(), 0);
    // Still two more than at the start: the malformed address was refused before a row was
    // written.
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM password_resets"_s), before + 2);
}

// mustFind lists course ids that have to be among the results. An empty list means the opposite of
// no demand: the search must then find nothing at all.
void TestServerActions::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("mustFind");
    // Typed without the accent and in capitals, yet it has to find course 33.
    QTest::addRow("accents and case ignored") << u"ETICA"_s << QStringList{u"33"_s};
    QTest::addRow("accented query") << u"comunicação"_s << QStringList{u"20"_s};
    QTest::addRow("several words") << u"gestão projetos"_s << QStringList{u"12"_s};
    QTest::addRow("empty text lists all") << QString() << QStringList{u"59"_s, u"20"_s, u"16"_s};
    // In an SQL LIKE pattern % stands for any text and _ for any one character. Taken as such, the
    // underscore in the next row would match practically every course instead of none.
    QTest::addRow("percent is no wildcard") << u"100%"_s << QStringList();
    QTest::addRow("underscore is no wildcard") << u"_"_s << QStringList();
    // If the ampersand were not escaped on the way, the text would end at "a" and a parameter b
    // would follow, giving a different search.
    QTest::addRow("ampersand kept in the value") << u"a&b=c"_s << QStringList();
    QTest::addRow("nothing found") << u"astronomia"_s << QStringList();
}

void TestServerActions::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, mustFind);
    const Answer a(httpGet(port(), actionTarget(u"buscarCursos"_s, Params{{u"txtassunto"_s, text}} +
                                                                       credentials(m_ana)))
                       .body);
    if (mustFind.isEmpty()) {
        // A search without results is a refusal, which the screens show as "not found".
        QCOMPARE(a.success(), 0);
        QVERIFY(a.records("cursos", "curso").isEmpty());
        return;
    }
    QCOMPARE(a.success(), 1);
    QSet<QString> ids;
    for (const auto &c : a.records("cursos", "curso"))
        ids.insert(Answer::text(c, "id_curso"));
    // Further results are allowed, so adding a course to the catalogue does not break a row that
    // finds its own.
    for (const QString &id : mustFind)
        QVERIFY2(ids.contains(id), qPrintable(id));
}

// The first search must find Ana's course, the second must not find one that only the catalogue
// holds; together they show that the search stays within her enrolments.
void TestServerActions::myCoursesSearch()
{
    auto find = [&](const QString &text) {
        return Answer(
            httpGet(port(), actionTarget(u"buscarMeusCursos"_s,
                                         Params{{u"txtassunto"_s, text}} + credentials(m_ana)))
                .body);
    };
    // The records come under cursos and curso, as in the catalogue search, and not under the names
    // the meusCursos action uses.
    const auto mine = find(u"lgpd"_s).records("cursos", "curso");
    QCOMPARE(mine.size(), 1);
    QCOMPARE(Answer::text(mine.first(), "id_curso"), u"35"_s);
    // Course 20 exists but Ana is not enrolled in it.
    QCOMPARE(find(u"não violenta"_s).success(), 0);
}

void TestServerActions::contactIsRecordedIntact()
{
    // Has a leading blank, accents and the characters that separate parts of an address: &, =, ?
    // and #. One of them left unescaped would cut the text or split it into other parameters. The
    // body adds a line break, a percent sign, quotes and a tag.
    const QString subject = u" Certificado & nota = 10? #urgente ção"_s;
    const QString body = u"Linha 1\nLinha 2: 100% + 'aspas' <tag>"_s;
    const Answer a(
        httpGet(port(), actionTarget(u"enviarContato"_s,
                                     Params{{u"txtassunto"_s, subject}, {u"txtconteudo"_s, body}} +
                                         credentials(m_ana)))
            .body);
    QCOMPARE(a.success(), 1);
    DatabaseView db(dbPath());
    // Earlier tests store messages as well, so the newest row by id is taken as the one just sent.
    const auto rows =
        db.rows(u"SELECT assunto, conteudo, user_id FROM contacts ORDER BY id DESC LIMIT 1"_s);
    QCOMPARE(rows.size(), 1);
    // Compared with the leading blank still in place: the subject is stored as sent, not trimmed.
    QCOMPARE(rows[0][0].toString(), subject);
    QCOMPARE(rows[0][1].toString(), body);
    QCOMPARE(rows[0][2].toString(), m_ana.id);

    // Blanks alone do not count as a subject, although blanks around a real one are kept.
    const Answer blank(
        httpGet(port(), actionTarget(u"enviarContato"_s,
                                     Params{{u"txtassunto"_s, u"   "_s}, {u"txtconteudo"_s, body}} +
                                         credentials(m_ana)))
            .body);
    QCOMPARE(blank.success(), 0);
}

// Reads the first track in Ana's list and checks each item by its content_type, as each kind
// carries other fields.
void TestServerActions::trackContentsMixKinds()
{
    const auto tracks = Answer(httpGet(port(), actionTarget(u"trilhas"_s, credentials(m_ana))).body)
                            .records("trilhas", "trilha");
    QVERIFY(tracks.size() >= 3);
    const auto items =
        Answer(httpGet(port(), actionTarget(u"conteudosTrilha"_s,
                                            credentials(m_ana) +
                                                Params{{u"trilha_id"_s,
                                                        Answer::text(tracks.first(), "trail_id")}}))
                   .body)
            .records("conteudosTrilha", "conteudoTrilha");
    QSet<QString> kinds;
    for (const auto &item : items) {
        const QString kind = Answer::text(item, "content_type");
        kinds.insert(kind);
        // Kind 0 carries a full course with description and picture, kind 1 a page address and
        // kind 2 only a course's id and name.
        if (kind == "0"_L1) {
            for (const char *f : {"id_curso", "nome_curso", "desc_curso", "img_curso"})
                QVERIFY2(!Answer::text(item, f).isEmpty(), f);
        } else if (kind == "1"_L1) {
            const QString url = Answer::text(item, "url");
            QVERIFY(url.startsWith(m_server.baseUrl()));
            // Cuts the base address off but keeps its slash, as for the catalogue's pictures, and
            // fetches the page to see that the address works.
            const HttpResponse page =
                httpGet(port(), url.mid(m_server.baseUrl().size() - 1).toLatin1());
            QCOMPARE(page.status, 200);
            QVERIFY(page.header("content-type").startsWith("text/html"));
        } else if (kind == "2"_L1) {
            QVERIFY(!Answer::text(item, "id_curso").isEmpty());
            QVERIFY(!Answer::text(item, "nome_curso").isEmpty());
        }
    }
    // Compares the whole set, so the first track must hold all three kinds. A kind without a
    // branch above would slip through the loop but fail here.
    QCOMPARE(kinds, (QSet<QString>{u"0"_s, u"1"_s, u"2"_s}));
    const Answer none(
        httpGet(port(), actionTarget(u"conteudosTrilha"_s,
                                     credentials(m_ana) + Params{{u"trilha_id"_s, u"777"_s}}))
            .body);
    QCOMPARE(none.success(), 0);
}

// Ana's figures are fixed by the demo data, so they hold only while no earlier test enrols her in
// a course or finishes one for her.
void TestServerActions::performanceFigures()
{
    const Answer a(httpGet(port(), actionTarget(u"conquistasTarvel"_s, credentials(m_ana))).body);
    QCOMPARE(a.text("nivel"), u"3"_s);
    QCOMPARE(a.text("tarvelCoins"), u"1250"_s);
    QCOMPARE(a.text("proxNivelName"), u"Especialista"_s);
    QCOMPARE(a.text("qtdCursosIniciados"), u"5"_s);
    QCOMPARE(a.text("qtdCursosConcluidos"), u"2"_s);
    QCOMPARE(a.text("qtdCertificados"), u"2"_s);
    // The second learner has just been registered and no test enrols them, so they show the
    // figures of a new account: level 1 and no course started.
    const Answer fresh(
        httpGet(port(), actionTarget(u"conquistasTarvel"_s, credentials(m_other))).body);
    QCOMPARE(fresh.text("nivel"), u"1"_s);
    QCOMPARE(fresh.text("qtdCursosIniciados"), u"0"_s);
}

QTEST_GUILESS_MAIN(TestServerActions)
#include "tst_server_actions.moc"
