// The site pages the app's web view shows: the preparatory page that opens a
// web session, course content by both address forms, assessments, track
// videos and course pictures.
#include "TwoLearnerServer.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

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
    void assessmentSubmissionRefused_data();
    void assessmentSubmissionRefused();
    void assessmentCountsOncePerLearner();
    void videoPageRecordsTheView();
    void pictures_data();
    void pictures();
    void pagesEscapeLearnerText();

private:
    struct OpenForm
    {
        QByteArray cookie; // "academia_web=..."
        QByteArray token;  // the form's hidden token
    };
    // The assessment of a course opened as the web view opens it, from its address.
    OpenForm openAssessment(const Session &s, int courseId);
    QByteArray correctAnswers(int courseId);
    HttpResponse submit(int courseId, const QList<QPair<QByteArray, QByteArray>> &headers,
                        const QByteArray &body);
    QString figure(const Session &s, const char *field);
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

TestServerPages::OpenForm TestServerPages::openAssessment(const Session &s, int courseId)
{
    const HttpResponse form = httpGet(
        port(), "/index.php?option=com_academia&view=avaliacao&id=" + QByteArray::number(courseId) +
                    "&user=" + encodeValue(s.userName) + "&passw=" + encodeValue(s.token));
    static const QRegularExpression hidden(
        u"<input type=\"hidden\" name=\"token\" value=\"([0-9a-f]{64})\">"_s);
    return {form.cookie("academia_web"),
            hidden.match(QString::fromUtf8(form.body)).captured(1).toLatin1()};
}

QByteArray TestServerPages::correctAnswers(int courseId)
{
    DatabaseView db(dbPath());
    const auto answers =
        db.rows(u"SELECT correta FROM questions WHERE course_id = ? ORDER BY ord"_s, {courseId});
    QByteArray body;
    for (int i = 0; i < answers.size(); ++i)
        body += "&q" + QByteArray::number(i) + '=' + answers[i][0].toByteArray();
    return body;
}

HttpResponse TestServerPages::submit(int courseId,
                                     const QList<QPair<QByteArray, QByteArray>> &headers,
                                     const QByteArray &body)
{
    return httpRequest(port(), "POST",
                       "/index.php?option=com_academia&view=avaliacao&id=" +
                           QByteArray::number(courseId),
                       QList<QPair<QByteArray, QByteArray>>{
                           {"Content-Type", "application/x-www-form-urlencoded"}} +
                           headers,
                       body);
}

QString TestServerPages::figure(const Session &s, const char *field)
{
    return Answer(httpGet(port(), actionTarget(u"conquistasTarvel"_s, credentials(s))).body)
        .text(field);
}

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
    const OpenForm open = openAssessment(m_ana, 35);
    QVERIFY(open.cookie.startsWith("academia_web="));
    QCOMPARE(open.token.size(), 64);
    // Another view of the form in the same session carries the same token.
    const HttpResponse again =
        httpGet(port(), '/' + relative.toLatin1(), {{"Cookie", open.cookie}});
    QVERIFY(again.body.contains(open.token));
    QVERIFY(again.cookie("academia_web").isEmpty());

    DatabaseView db(dbPath());
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM questions WHERE course_id = 35"_s), 3);
    const int certificates = figure(m_ana, "qtdCertificados").toInt();
    // The web view posts with "Origin: null" (the pages send no referrer): the token decides.
    const HttpResponse passed = submit(35, {{"Cookie", open.cookie}, {"Origin", "null"}},
                                       "token=" + open.token + correctAnswers(35));
    QCOMPARE(passed.status, 200);
    QVERIFY(QString::fromUtf8(passed.body).contains(u"Você acertou 3 de 3 questões (100%)"_s));
    QVERIFY(QString::fromUtf8(passed.body).contains(u"aprovado"_s));
    QCOMPARE(
        db.count(u"SELECT score FROM assessment_results WHERE user_id = ? AND course_id = 35"_s,
                 {m_ana.id}),
        100);
    QCOMPARE(figure(m_ana, "qtdCertificados").toInt(), certificates + 1);

    // The track item of this assessment now reports it as passed.
    const auto items =
        Answer(httpGet(port(), actionTarget(u"conteudosTrilha"_s,
                                            credentials(m_ana) + Params{{u"trilha_id"_s, u"3"_s}}))
                   .body)
            .records("conteudosTrilha", "conteudoTrilha");
    bool sawPassed = false;
    for (const auto &item : items) {
        if (Answer::text(item, "content_type") == "2"_L1 &&
            Answer::text(item, "id_curso") == "35"_L1)
            sawPassed = Answer::text(item, "status").startsWith(u"Aprovado"_s);
    }
    QVERIFY(sawPassed);
}

void TestServerPages::assessmentSubmissionRefused_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("says");
    const QString expired = u"não foi encontrada ou expirou"_s;
    const QString unconfirmed = u"Não foi possível confirmar"_s;
    QTest::addRow("no token") << u"cookie"_s << unconfirmed;
    QTest::addRow("empty token") << u"cookie,emptyToken"_s << unconfirmed;
    QTest::addRow("another session's token") << u"cookie,otherToken"_s << unconfirmed;
    QTest::addRow("token of an earlier session") << u"cookie,staleToken"_s << unconfirmed;
    QTest::addRow("forged token") << u"cookie,forgedToken"_s << unconfirmed;
    QTest::addRow("no token, our own origin") << u"cookie,ownOrigin"_s << unconfirmed;
    QTest::addRow("no cookie") << u"token"_s << expired;
    QTest::addRow("another learner's cookie") << u"otherCookie,token"_s << unconfirmed;
    QTest::addRow("nothing") << QString() << expired;
}

void TestServerPages::assessmentSubmissionRefused()
{
    QFETCH(QString, sent);
    QFETCH(QString, says);
    const QStringList parts = sent.split(u',');
    const OpenForm stale = openAssessment(m_other, 59);
    const OpenForm open = openAssessment(m_other, 59);
    const OpenForm foreign = openAssessment(m_ana, 59);
    QVERIFY(!open.token.isEmpty() && !foreign.token.isEmpty() && !stale.token.isEmpty());
    QVERIFY(open.cookie != stale.cookie && open.token != stale.token);

    QList<QPair<QByteArray, QByteArray>> headers;
    if (parts.contains("cookie"_L1))
        headers.append({"Cookie", open.cookie});
    if (parts.contains("otherCookie"_L1))
        headers.append({"Cookie", foreign.cookie});
    if (parts.contains("ownOrigin"_L1))
        headers.append({"Origin", m_server.baseUrl().chopped(1).toLatin1()});
    QByteArray body = correctAnswers(59).mid(1);
    if (parts.contains("token"_L1))
        body += "&token=" + open.token;
    if (parts.contains("emptyToken"_L1))
        body += "&token=";
    if (parts.contains("otherToken"_L1))
        body += "&token=" + foreign.token;
    if (parts.contains("staleToken"_L1))
        body += "&token=" + stale.token;
    if (parts.contains("forgedToken"_L1))
        body += "&token=" + QByteArray(64, 'a');

    DatabaseView db(dbPath());
    const qint64 results = db.count(u"SELECT COUNT(*) FROM assessment_results"_s);
    const QString coins = figure(m_other, "tarvelCoins");
    const HttpResponse r = submit(59, headers, body);
    QCOMPARE(r.status, 403);
    const QString html = QString::fromUtf8(r.body);
    QVERIFY(html.contains(u"Envio não permitido"_s));
    QVERIFY2(html.contains(says), qPrintable(html));
    QCOMPARE(db.count(u"SELECT COUNT(*) FROM assessment_results"_s), results);
    QCOMPARE(figure(m_other, "tarvelCoins"), coins);

    // The same form with its own token and cookie goes through.
    if (sent == "cookie"_L1) {
        const HttpResponse ok = submit(59, {{"Cookie", open.cookie}, {"Origin", "null"}},
                                       "token=" + open.token + correctAnswers(59));
        QCOMPARE(ok.status, 200);
        QVERIFY(ok.body.contains("(100%)"));
    }
}

// Posting one assessment again and again earns its figures once, for the best result.
void TestServerPages::assessmentCountsOncePerLearner()
{
    const Session s =
        registerLearner(port(), u"repete.aluno"_s, u"repete@example.com"_s, u"repete123"_s);
    QVERIFY(!s.token.isEmpty());
    const OpenForm open = openAssessment(s, 16);
    QVERIFY(!open.token.isEmpty());
    const auto post = [&](const QByteArray &answers) {
        return submit(16, {{"Cookie", open.cookie}}, "token=" + open.token + answers).status;
    };
    const QByteArray wrong = "&q0=0&q1=0&q2=0";
    QCOMPARE(figure(s, "qtdCursosIniciados"), u"0"_s);
    QCOMPARE(post(wrong), 200);
    // The track's assessment enrolled the learner in its course.
    QCOMPARE(figure(s, "qtdCursosIniciados"), u"1"_s);
    QCOMPARE(figure(s, "tarvelCoins"), u"10"_s);
    QCOMPARE(figure(s, "qtdExercicios"), u"1"_s);
    QCOMPARE(figure(s, "qtdCertificados"), u"0"_s);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(post(wrong), 200);
    QCOMPARE(figure(s, "tarvelCoins"), u"10"_s);
    QCOMPARE(figure(s, "qtdExercicios"), u"1"_s);
    // A pass raises the figures to those of a pass, once.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(post(correctAnswers(16)), 200);
    QCOMPARE(figure(s, "tarvelCoins"), u"50"_s);
    QCOMPARE(figure(s, "qtdExercicios"), u"1"_s);
    QCOMPARE(figure(s, "qtdCertificados"), u"1"_s);
    // A worse result afterwards keeps the best.
    const HttpResponse worse = submit(16, {{"Cookie", open.cookie}}, "token=" + open.token + wrong);
    QCOMPARE(worse.status, 200);
    QVERIFY(worse.body.contains("100%"));
    QCOMPARE(figure(s, "tarvelCoins"), u"50"_s);
    QCOMPARE(figure(s, "qtdCertificados"), u"1"_s);
    DatabaseView db(dbPath());
    QCOMPARE(db.count(u"SELECT score FROM assessment_results r JOIN users u ON u.id = r.user_id"
                      u" WHERE u.username = 'repete.aluno' AND r.course_id = 16"_s),
             100);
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
