// The site pages the app's web view shows: the preparatory page that opens a
// web session, course content by both address forms, assessments, track
// videos and course pictures.
#include "TwoLearnerServer.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs a real server with two signed-in learners, m_ana and m_other, and checks the HTML pages and
// pictures it serves. A typical test first asks an XML action for an address, then fetches that
// address with the learner's token in the query or with the academia_web cookie from contato().
// DatabaseView reads the server's file to confirm what a page claims to have stored, or that a
// refused request stored nothing. The server is stopped only in cleanupTestCase(), so results,
// views and accounts left by one test are still there for the next.
class TestServerPages : public TwoLearnerServerTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void preparatoryPageOpensAWebSession();
    void preparatoryPageWithoutValidLearner_data();
    void preparatoryPageWithoutValidLearner();
    void courseContentByRelativeAddress_data();
    void courseContentByRelativeAddress();
    void assessmentFormAndScoring();
    void assessmentRefusesForeignOrigin();
    void videoPageRecordsTheView();
    void pictures_data();
    void pictures();
    void pagesEscapeLearnerText();

private:
    QByteArray contato(const Session &s);
    Params detailParams(const Session &s, const QString &id) const;
};

void TestServerPages::initTestCase()
{
    // This user name is repeated inside the SQL of videoPageRecordsTheView(), so the two must
    // change together.
    startWithLearners(u"paginas.aluno"_s, u"paginas@example.com"_s, u"paginas123"_s);
}

void TestServerPages::cleanupTestCase()
{
    QVERIFY(m_server.stop());
}

// Names the learner twice, because the course action takes user and passw next to the usual
// credentials. The value sent as passw is the session token, not the password.
Params TestServerPages::detailParams(const Session &s, const QString &id) const
{
    return Params{{u"course_id"_s, id}, {u"user"_s, s.userName}, {u"passw"_s, s.token}} +
           credentials(s);
}

// The page the content viewer loads first; answers the web session cookie.
QByteArray TestServerPages::contato(const Session &s)
{
    // A GET without a cookie, so the learner is recognised by the query alone. The token goes into
    // passw; preparatoryPageWithoutValidLearner() shows that the real password in that place opens
    // no session.
    const HttpResponse r =
        httpGet(port(), "/index.php/contato?tmpl=none&user=" + encodeValue(s.userName) +
                            "&passw=" + encodeValue(s.token));
    // The result has the form name=value, so tests can send it back unchanged as a Cookie header.
    // When the learner is refused it is the bare "academia_web=".
    return r.cookie("academia_web");
}

void TestServerPages::preparatoryPageOpensAWebSession()
{
    const QByteArray cookie = contato(m_ana);
    QVERIFY(cookie.startsWith("academia_web="));
    // The full address of course 59, as the course detail hands it out, now knows Ana.
    const Answer detail(
        httpGet(port(), actionTarget(u"curso"_s, detailParams(m_ana, u"59"_s))).body);
    const QString full = detail.text("acessar_curso_url");
    QVERIFY(full.startsWith(m_server.baseUrl()));
    const QByteArray path = full.mid(m_server.baseUrl().size() - 1).toLatin1();
    const HttpResponse page = httpGet(port(), path, {{"Cookie", cookie}});
    QCOMPARE(page.status, 200);
    QVERIFY(page.header("content-type").startsWith("text/html"));
    const QString html = QString::fromUtf8(page.body);
    QVERIFY(html.contains(u"Liderança de Equipes Remotas"_s));
    // The path is the same for everybody, so the learner's name can only have come from the
    // session behind the cookie.
    QVERIFY(html.contains(u"Ana Souza"_s));
    QVERIFY(html.contains(u"Módulo 1"_s));
    QVERIFY(!page.header("content-security-policy").isEmpty());
    // Site addresses can carry the token in passw. Without this header a browser could pass such
    // an address on in the Referer of a later request.
    QCOMPARE(page.header("referrer-policy"), QByteArray("no-referrer"));
    // Without the session the same address asks for a sign-in.
    const HttpResponse anonymous = httpGet(port(), path);
    QCOMPARE(anonymous.status, 403);
    QVERIFY(!QString::fromUtf8(anonymous.body).contains(u"Módulo 1"_s));
    // Another learner's session does not open Ana's course.
    const HttpResponse other = httpGet(port(), path, {{"Cookie", contato(m_other)}});
    QCOMPARE(other.status, 403);
}

// The rows go from missing values to plausible wrong ones. The last two name an existing learner,
// so the refusal there has to come from the passw value.
void TestServerPages::preparatoryPageWithoutValidLearner_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addRow("no parameters") << QByteArray("tmpl=none");
    QTest::addRow("empty values") << QByteArray("tmpl=none&user=&passw=");
    QTest::addRow("password instead of token")
        << QByteArray("tmpl=none&user=ana.souza&passw=academia2026");
    // 64 repeated letters stand where a token belongs.
    QTest::addRow("forged token") << "tmpl=none&user=ana.souza&passw=" + QByteArray(64, 'c');
}

void TestServerPages::preparatoryPageWithoutValidLearner()
{
    QFETCH(QByteArray, query);
    const HttpResponse r = httpGet(port(), "/index.php/contato?" + query);
    // The page answers 200 even when it knows no learner. A caller can tell the refusal from the
    // cookie, not from the status.
    QCOMPARE(r.status, 200);
    // The cookie is still sent, with nothing after the equals sign, hence the comparison with the
    // exact text.
    QCOMPARE(r.cookie("academia_web"), QByteArray("academia_web="));
}

// One address and three readers: the status depends on who is named in the appended parameters,
// and being signed in is not enough without enrolment.
void TestServerPages::courseContentByRelativeAddress_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<int>("status");
    QTest::addRow("enrolled learner") << u"ana"_s << 200;
    QTest::addRow("learner not enrolled") << u"other"_s << 403;
    QTest::addRow("visitor") << u"visitor"_s << 403;
}

void TestServerPages::courseContentByRelativeAddress()
{
    QFETCH(QString, who);
    QFETCH(int, status);
    // Any other name gives a default Session, whose empty user name and token make the request end
    // in "user=&passw=". The empty token is also why the last check is conditional: contains()
    // with an empty string is always true.
    const Session s = who == "ana"_L1 ? m_ana : who == "other"_L1 ? m_other : Session();
    // Course 16 has no full address: the app appends user and passw to acessar_curso.
    const Answer detail(
        httpGet(port(), actionTarget(u"curso"_s, detailParams(m_ana, u"16"_s))).body);
    const QString relative = detail.text("acessar_curso");
    QVERIFY(!relative.isEmpty());
    // The relative address has no leading slash but already has a query, such as
    // "index.php?option=com_academia&view=conteudo&id=16". That is why a slash goes in front and
    // the credentials are joined with "&" and not "?".
    const QByteArray target = '/' + relative.toLatin1() + "&user=" + encodeValue(s.userName) +
                              "&passw=" + encodeValue(s.token);
    const HttpResponse page = httpGet(port(), target);
    QCOMPARE(page.status, status);
    const QString html = QString::fromUtf8(page.body);
    // The course title is expected on the refusal page too, so it says nothing about access.
    QVERIFY(html.contains(u"Segurança da Informação para Todos"_s));
    // Works in both directions: with 200 the module must be present, with 403 it must be absent.
    QCOMPARE(html.contains(u"Módulo 1"_s), status == 200);
    // The token from the address is never written into the page.
    if (!s.token.isEmpty())
        QVERIFY(!html.contains(s.token));
}

// Follows one assessment from the address in the course detail through the form and the post to
// the stored score and the track item. It leaves Ana with a passed result for course 35 in the
// shared database.
void TestServerPages::assessmentFormAndScoring()
{
    const Answer detail(
        httpGet(port(), actionTarget(u"curso"_s, detailParams(m_ana, u"35"_s))).body);
    const QString relative = detail.text("acessar_avaliacao");
    QVERIFY(!relative.isEmpty());
    const HttpResponse form =
        httpGet(port(), '/' + relative.toLatin1() + "&user=" + encodeValue(m_ana.userName) +
                            "&passw=" + encodeValue(m_ana.token));
    QCOMPARE(form.status, 200);
    const QString html = QString::fromUtf8(form.body);
    QVERIFY(html.contains(u"<form method=\"post\""_s));
    QVERIFY(html.contains(u"LGPD"_s));
    // Opening the form with the token also sets the session cookie. The post below has no
    // credentials in its address and depends on this cookie.
    const QByteArray cookie = form.cookie("academia_web");
    QVERIFY(!cookie.isEmpty());

    DatabaseView db(dbPath());
    // The correct answers come from the database, so the test holds no copy of them. The order
    // matters because the form fields are numbered by position: another order would pair answers
    // with the wrong questions.
    const auto answers =
        db.rows(u"SELECT correta FROM questions WHERE course_id = 35 ORDER BY ord"_s);
    QCOMPARE(answers.size(), 3);
    QByteArray body;
    // Builds the form body, with "&" before every pair except the first. Correct answers 2, 0 and
    // 1 would give "q0=2&q1=0&q2=1".
    for (int i = 0; i < answers.size(); ++i)
        body +=
            QByteArray(i ? "&q" : "q") + QByteArray::number(i) + '=' + answers[i][0].toByteArray();
    const QByteArray action = "/index.php?option=com_academia&view=avaliacao&id=35";
    // An Origin header holds scheme, host and port without a path, so the trailing slash of the
    // base address is cut off before it is sent.
    const HttpResponse passed = httpRequest(port(), "POST", action,
                                            {{"Cookie", cookie},
                                             {"Content-Type", "application/x-www-form-urlencoded"},
                                             {"Origin", m_server.baseUrl().chopped(1).toLatin1()}},
                                            body);
    QCOMPARE(passed.status, 200);
    QVERIFY(QString::fromUtf8(passed.body).contains(u"aprovado"_s));
    // count() returns the first column as a number, which here is the score itself and not a
    // number of rows. Three right answers out of three give 100.
    QCOMPARE(
        db.count(u"SELECT score FROM assessment_results WHERE user_id = ? AND course_id = 35"_s,
                 {m_ana.id}),
        100);

    // The track item of this assessment now reports it as passed.
    const auto items =
        Answer(httpGet(port(), actionTarget(u"conteudosTrilha"_s,
                                            credentials(m_ana) + Params{{u"trilha_id"_s, u"3"_s}}))
                   .body)
            .records("conteudosTrilha", "conteudoTrilha");
    // Starts as false so that a track without this item fails as well as one with another status.
    bool sawPassed = false;
    for (const auto &item : items) {
        // The course number alone is not enough, since a course item carries id_curso too; content
        // type 2 selects the assessment.
        if (Answer::text(item, "content_type") == "2"_L1 &&
            Answer::text(item, "id_curso") == "35"_L1)
            sawPassed = Answer::text(item, "status").startsWith(u"Aprovado"_s);
    }
    QVERIFY(sawPassed);

    // Without the session nothing is scored.
    const qint64 results = db.count(u"SELECT COUNT(*) FROM assessment_results"_s);
    // Sends the same correct answers with no headers at all, so there is no cookie to name a
    // learner.
    const HttpResponse anonymous = httpRequest(port(), "POST", action, {}, body);
    QCOMPARE(anonymous.status, 403);
    // Counts the whole table, so a row stored under any learner would be noticed.
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM assessment_results"_s), results);
}

// Posts with Ana's own session but an Origin from another site, as a form on a foreign page would.
// Course 59 is used because assessmentFormAndScoring() stores a result for course 35, which would
// spoil a count of zero there.
void TestServerPages::assessmentRefusesForeignOrigin()
{
    const HttpResponse form =
        httpGet(port(), "/index.php?option=com_academia&view=avaliacao&id=59&user=" +
                            encodeValue(m_ana.userName) + "&passw=" + encodeValue(m_ana.token));
    const QByteArray cookie = form.cookie("academia_web");
    QVERIFY(!cookie.isEmpty());
    DatabaseView db(dbPath());
    const HttpResponse r =
        httpRequest(port(), "POST", "/index.php?option=com_academia&view=avaliacao&id=59",
                    {{"Cookie", cookie}, {"Origin", "http://malicioso.example"}}, "q0=1&q1=1&q2=1");
    QCOMPARE(r.status, 403);
    // The status alone would not show whether the answers were stored before the refusal.
    QCOMPARE(
        db.count(u"SELECT COUNT(*) FROM assessment_results WHERE user_id = ? AND course_id = 59"_s,
                 {m_ana.id}),
        0);
}

// Takes a video address from track 1 as the second learner, then opens it once without and once
// with that learner's session.
void TestServerPages::videoPageRecordsTheView()
{
    DatabaseView db(dbPath());
    const auto items = Answer(httpGet(port(), actionTarget(u"conteudosTrilha"_s,
                                                           credentials(m_other) +
                                                               Params{{u"trilha_id"_s, u"1"_s}}))
                                  .body)
                           .records("conteudosTrilha", "conteudoTrilha");
    QString url;
    for (const auto &item : items) {
        // The isEmpty() test keeps the first video and ignores later ones.
        if (Answer::text(item, "content_type") == "1"_L1 && url.isEmpty())
            url = Answer::text(item, "url");
    }
    // Also catches a track without a video: an empty url cannot start with the base address.
    QVERIFY(url.startsWith(m_server.baseUrl()));
    const QByteArray path = url.mid(m_server.baseUrl().size() - 1).toLatin1();
    // Counted before both requests and for this learner only, so the later check is for a rise of
    // exactly one and does not depend on earlier views.
    const qint64 before = db.count(
        u"SELECT COUNT(*) FROM video_views v JOIN users u ON u.id = v.user_id WHERE u.username = 'paginas.aluno'"_s);
    const HttpResponse anonymous = httpGet(port(), path);
    // The video page is open to visitors, unlike course content, which answers them with 403.
    QCOMPARE(anonymous.status, 200);
    QVERIFY(QString::fromUtf8(anonymous.body).contains(u"Roteiro"_s));
    const HttpResponse watched = httpGet(port(), path, {{"Cookie", contato(m_other)}});
    QCOMPARE(watched.status, 200);
    QCOMPARE(
        db.count(
            u"SELECT COUNT(*) FROM video_views v JOIN users u ON u.id = v.user_id WHERE u.username = 'paginas.aluno'"_s),
        before + 1);
    QCOMPARE(httpGet(port(), "/index.php?option=com_academia&view=video&id=999").status, 404);
}

void TestServerPages::pictures_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addRow("course picture") << QByteArray("/images/cursos/seguranca.png") << 200;
    QTest::addRow("sender picture") << QByteArray("/images/remetentes/academia.png") << 200;
    QTest::addRow("unknown picture") << QByteArray("/images/cursos/nada.png") << 404;
    // "%2F" is an encoded slash. Decoded, the path is "/images/cursos/../../etc/passwd.png", which
    // climbs out of the picture folders; the .png ending makes it look like a picture request.
    QTest::addRow("path traversal")
        << QByteArray("/images/cursos/..%2F..%2Fetc%2Fpasswd.png") << 404;
    // The file name is one that exists under cursos, so the folder is what makes this address
    // unknown.
    QTest::addRow("other folder") << QByteArray("/images/outros/seguranca.png") << 404;
}

void TestServerPages::pictures()
{
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    const HttpResponse r = httpGet(port(), path);
    QCOMPARE(r.status, status);
    if (status == 200) {
        QCOMPARE(r.header("content-type"), QByteArray("image/png"));
        // The eight bytes that begin every PNG file, so a text page sent under the picture type
        // would fail here.
        QVERIFY(r.body.startsWith("\x89PNG\r\n\x1a\n"));
        QVERIFY(r.body.size() > 1000);
    }
}

// Registers a learner whose name is full of HTML characters and compares the XML answer with the
// page. The second name already contains "&amp;", which shows whether existing entities are
// escaped again.
void TestServerPages::pagesEscapeLearnerText()
{
    Params p = {{u"username"_s, u"html.aluno"_s},
                {u"email"_s, u"html@example.com"_s},
                {u"senha"_s, u"htmlsenha"_s},
                {u"primeiroNome"_s, u"<script>alert('x')</script>"_s},
                {u"sobrenome"_s, u"\"&amp;"_s}};
    // The remaining registration fields are sent empty rather than left out.
    for (const char *name : {"dataNascimento", "empresa", "cargo", "cep", "endereco", "numero",
                             "complemento", "bairro", "estado", "cidade", "pais", "userFacebook"})
        p.append({QString::fromLatin1(name), QString()});
    p.append({u"isEdit"_s, u"0"_s});
    const Answer reg(httpGet(port(), actionTarget(u"userCadastro"_s, p)).body);
    QCOMPARE(reg.success(), 1);
    // The XML answer carries the name intact ...
    QCOMPARE(reg.text("userNome"), u"<script>alert('x')</script> \"&amp;"_s);
    // ... and the page shows it as text.
    const Session s{reg.text("login"), reg.text("hash"), {}, {}};
    const HttpResponse page =
        httpGet(port(), "/index.php/contato?tmpl=none&user=" + encodeValue(s.userName) +
                            "&passw=" + encodeValue(s.token));
    // This looks at the whole page, so a plain script tag added to the page itself would also fail
    // the test.
    QVERIFY(!page.body.contains("<script>"));
    QVERIFY(page.body.contains("&lt;script&gt;"));
    // The "&" of the typed "&amp;" becomes "&amp;" in turn, giving "&amp;amp;". Left as it was,
    // the browser would show a lone "&" instead of what the learner typed.
    QVERIFY(page.body.contains("&amp;amp;"));
}

QTEST_GUILESS_MAIN(TestServerPages)
#include "tst_server_pages.moc"
