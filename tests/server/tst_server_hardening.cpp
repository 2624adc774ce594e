// What an abusive client does to the server: huge queries and bodies, idle
// and half-sent connections, floods of registrations, guessed passwords,
// squatted names, and what a password change leaves of old sessions.
#include "AcademyTestSupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A visitor still sends both parameters, with empty values.
Params noCredentials()
{
    return {{u"username"_s, QString()}, {u"password"_s, QString()}};
}

// The known good request. Tests send it after or during the abuse to see that ordinary clients are
// still served.
QByteArray catalogueTarget()
{
    return actionTarget(u"cursos"_s, noCredentials() + Params{{u"tipoVersao"_s, u"2"_s}});
}

Params registration(const QString &user, const QString &email, const QString &password,
                    const QString &isEdit = u"0"_s, const QString &empresa = {})
{
    Params p = {{u"username"_s, user}, {u"email"_s, email}, {u"senha"_s, password}};
    for (const char *name :
         {"primeiroNome", "sobrenome", "dataNascimento", "empresa", "cargo", "cep", "endereco",
          "numero", "complemento", "bairro", "estado", "cidade", "pais", "userFacebook"})
        p.append({QString::fromLatin1(name), name == "empresa"_L1 ? empresa : QString()});
    // An edited profile carries the names the screen loaded.
    if (isEdit == "1"_L1) {
        p[3].second = u"Nome"_s;
        p[4].second = u"Sobrenome"_s;
    }
    p.append({u"isEdit"_s, isEdit});
    return p;
}

Answer signInAnswer(quint16 port, const QString &user, const QString &password,
                    const QHostAddress &from = QHostAddress(u"127.0.0.1"_s))
{
    return Answer(httpGetFrom(from, port,
                              actionTarget(u"userLogin"_s,
                                           {{u"userName"_s, user}, {u"password"_s, password}}))
                      .body);
}

// A connection that has sent only part of a request.
std::unique_ptr<QTcpSocket> halfSent(quint16 port, const QByteArray &bytes)
{
    // The caller owns the socket and keeps the connection open by keeping the pointer. A null
    // result means that no connection came up within 5 seconds, so callers check it before use.
    auto s = std::make_unique<QTcpSocket>();
    s->connectToHost(u"127.0.0.1"_s, port);
    if (!s->waitForConnected(5000))
        return nullptr;
    s->write(bytes);
    // No event loop runs here to send buffered bytes, so they are pushed to the system at once.
    s->flush();
    return s;
}

// Reads until the server closes the connection.
QByteArray readToClose(QTcpSocket &s, int timeoutMs = 20000)
{
    QByteArray data;
    QElapsedTimer t;
    t.start();
    // Waiting in slices of 200 ms lets the loop look at the clock and the socket state between
    // reads. At the time limit it returns what has arrived, with no sign of the timeout, so
    // callers judge by the content.
    while (s.state() == QAbstractSocket::ConnectedState && t.elapsed() < timeoutMs) {
        s.waitForReadyRead(200);
        data += s.readAll();
    }
    // Bytes that arrived together with the close are still buffered after the loop has seen the
    // state change.
    return data + s.readAll();
}

} // namespace

class TestServerHardening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void queryCaps_data();
    void queryCaps();
    void bodiesAreRefusedFromTheirHeaders_data();
    void bodiesAreRefusedFromTheirHeaders();
    void slowAndIdleConnectionsAreClosed_data();
    void slowAndIdleConnectionsAreClosed();
    void answersUnderAFloodOfHalfSentConnections();
    void passwordWorkDoesNotHoldOtherRequests();
    void registrationsArePacedPerAddress();
    void userNamesCannotTakeAnEmail();
    void emailFindsItsAccountEvenIfAUserNameSquatsIt();
    void failuresOfOneAddressDoNotLockOthersOut();
    void countersDoNotLinkAnEmailToItsUserName();
    void passwordChangeEndsOtherSessions();
    void headAnswersCarryNoBody();
    void pageViewsReuseTheLiveWebSession();
    void demoPasswordOnlyWhenTheDemoDataIsMade();

private:
    // Declared before the server, so it is destroyed after it: the directory outlives the process
    // that has its database open.
    QTemporaryDir m_dir;
    ServerProcess m_server;
    quint16 port() const { return m_server.port(); }
};

void TestServerHardening::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The high limit keeps the registrations of the shared tests from being refused for their
    // pace. The explicit path lets tests open the same database through DatabaseView.
    QVERIFY(m_server.start({u"--registrations-per-hour"_s, u"1000"_s},
                           m_dir.filePath(u"academia.sqlite"_s)));
}

void TestServerHardening::cleanupTestCase()
{
    QVERIFY(m_server.stop());
}

void TestServerHardening::queryCaps_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("message");
    // Starts from a request that is valid in itself and adds p0 to p69, so the number of
    // parameters is the only reason to refuse it.
    QByteArray many = catalogueTarget();
    for (int i = 0; i < 70; ++i)
        many += "&p" + QByteArray::number(i) + "=1";
    QTest::addRow("70 parameters") << many << u"parâmetros demais"_s;
    // One value of 102400 letters: few parameters, but a very long address. This reaches the
    // length cap and not the count cap.
    QTest::addRow("a 100 KiB query")
        << actionTarget(u"buscarCursos"_s,
                        Params{{u"txtassunto"_s, QString(100 * 1024, u'a')}} + noCredentials())
        << u"endereço muito longo"_s;
}

void TestServerHardening::queryCaps()
{
    QFETCH(QByteArray, target);
    QFETCH(QString, message);
    const HttpResponse r = httpGet(port(), target);
    // These refusals come as ordinary answers with status 200 and success 0, unlike the 413 given
    // for bodies.
    QCOMPARE(r.status, 200);
    const Answer a(r.body);
    QCOMPARE(a.success(), 0);
    QVERIFY2(a.message().contains(message), qPrintable(a.message()));
    // The same server must still answer a normal request after the refusal.
    QCOMPARE(Answer(httpGet(port(), catalogueTarget()).body).success(), 1);
}

void TestServerHardening::bodiesAreRefusedFromTheirHeaders_data()
{
    QTest::addColumn<QByteArray>("head");
    // 1073741824 is 1024 × 1024 × 1024. No byte of it is ever sent.
    QTest::addRow("1 GiB announced") << QByteArray("POST /index.php HTTP/1.1\r\nHost: x\r\n"
                                                   "Content-Length: 1073741824\r\n\r\n");
    // A chunked body announces no length, so the server has to refuse it by the transfer encoding
    // alone.
    QTest::addRow("chunked") << QByteArray("POST /index.php HTTP/1.1\r\nHost: x\r\n"
                                           "Transfer-Encoding: chunked\r\n\r\n");
    QTest::addRow("20 KiB") << QByteArray("POST /index.php HTTP/1.1\r\nHost: x\r\n"
                                          "Content-Length: 20480\r\n\r\n");
}

void TestServerHardening::bodiesAreRefusedFromTheirHeaders()
{
    QFETCH(QByteArray, head);
    // Only the head is sent: the refusal must not wait for the body.
    auto s = halfSent(port(), head);
    QVERIFY(s);
    const QByteArray answer = readToClose(*s);
    // The 413 can only come from the headers, as the test sends nothing after them. A server
    // waiting for the body would leave this answer empty when readToClose gives up.
    QVERIFY2(answer.startsWith("HTTP/1.1 413 "), answer.left(200).constData());
    QCOMPARE(Answer(httpGet(port(), catalogueTarget()).body).success(), 1);
}

void TestServerHardening::slowAndIdleConnectionsAreClosed_data()
{
    // Each row stops at a later stage of a request: before it, within its first line, within its
    // headers, and after 2 of 100 announced body bytes.
    QTest::addColumn<QByteArray>("sent");
    QTest::addRow("nothing sent") << QByteArray();
    QTest::addRow("half a request line") << QByteArray("GET /index.php?opt");
    QTest::addRow("headers never ended") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n");
    QTest::addRow("body never sent")
        << QByteArray("POST /index.php HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nab");
}

void TestServerHardening::slowAndIdleConnectionsAreClosed()
{
    QFETCH(QByteArray, sent);
    ServerProcess server;
    // Both limits are cut to 500 ms so that the test stays short. The 20 seconds allowed below are
    // only slack for a slow machine.
    QVERIFY(server.start({u"--header-deadline-ms"_s, u"500"_s, u"--idle-timeout-ms"_s, u"500"_s}));
    auto s = halfSent(server.port(), sent);
    QVERIFY(s);
    // The wait runs the event loop in which the socket notices the close. Only the close is asked
    // for, not an answer before it.
    QSignalSpy closed(s.get(), &QTcpSocket::disconnected);
    QVERIFY(closed.wait(20000));
    QVERIFY(server.stop());
}

void TestServerHardening::answersUnderAFloodOfHalfSentConnections()
{
    // Few descriptors, many more half-sent requests than they allow.
    ServerProcess server;
    server.setFileLimit(200);
    QVERIFY(server.start());
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    for (int i = 0; i < 400; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(u"127.0.0.1"_s, server.port());
        s->write("GET / HTTP/1.1\r\nHost: x\r\n");
        flood.push_back(std::move(s));
    }
    for (auto &s : flood)
        s->waitForBytesWritten(100);
    // From another address: one address may hold only half of the connections.
    for (int i = 0; i < 5; ++i) {
        const HttpResponse r =
            httpGetFrom(QHostAddress(u"127.0.0.2"_s), server.port(), catalogueTarget(), 20000);
        QCOMPARE(r.status, 200);
        QCOMPARE(Answer(r.body).success(), 1);
    }
    flood.clear();
    QVERIFY(server.stop());
}

void TestServerHardening::passwordWorkDoesNotHoldOtherRequests()
{
    ServerProcess server;
    QVERIFY(server.start());
    // Registrations first, then the catalogue: the catalogue must not wait for their hashing.
    std::vector<std::unique_ptr<QTcpSocket>> registrations;
    // The four requests are sent without reading any answer, so they are all pending when the
    // catalogue is asked for. "Connection: close" lets readToClose finish as soon as each answer
    // is complete.
    for (int i = 0; i < 4; ++i) {
        auto s = halfSent(
            server.port(),
            "GET " +
                actionTarget(u"userCadastro"_s,
                             registration(u"fila%1"_s.arg(i), u"fila%1@example.com"_s.arg(i),
                                          u"senhafila%1"_s.arg(i))) +
                " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QVERIFY(s);
        registrations.push_back(std::move(s));
    }
    const HttpResponse catalogue = httpGet(server.port(), catalogueTarget(), {}, 60000);
    QCOMPARE(Answer(catalogue.body).success(), 1);
    // At least one registration was still being worked on when the catalogue came back.
    int unanswered = 0;
    // Must come directly after the catalogue, before anything waits on these sockets. An answer
    // may already be buffered or still lie in the system, so both are checked, the second with a
    // wait of 0 ms. If one of four has arrived the count is 3 and the test passes; 0 would mean
    // that the catalogue came after all of them.
    for (auto &s : registrations)
        unanswered += s->bytesAvailable() == 0 && !s->waitForReadyRead(0) ? 1 : 0;
    QVERIFY(unanswered > 0);
    // Being overtaken must not cost a registration: all four still have to succeed.
    for (auto &s : registrations) {
        const QByteArray answer = readToClose(*s, 60000);
        QVERIFY2(answer.contains("cadastro realizado"), answer.right(300).constData());
    }
    QVERIFY(server.stop());
}

void TestServerHardening::registrationsArePacedPerAddress()
{
    ServerProcess server;
    QVERIFY(server.start({u"--registrations-per-hour"_s, u"2"_s}));
    // Uses up the whole allowance of 2 from one address, and both must succeed.
    for (int i = 0; i < 2; ++i)
        QVERIFY(!registerLearner(server.port(), u"ritmo%1"_s.arg(i),
                                 u"ritmo%1@example.com"_s.arg(i), u"senharitmo"_s)
                     .token.isEmpty());
    // Name and email are new, so nothing but the pace is left to refuse. The message check below
    // confirms that this was the reason.
    const Answer third(
        httpGet(server.port(),
                actionTarget(u"userCadastro"_s,
                             registration(u"ritmo3"_s, u"ritmo3@example.com"_s, u"senharitmo"_s)))
            .body);
    QCOMPARE(third.success(), 0);
    QVERIFY2(third.message().contains(u"muitos cadastros"_s), qPrintable(third.message()));
    QVERIFY(server.stop());
}

void TestServerHardening::userNamesCannotTakeAnEmail()
{
    // The user name has the form of an email and differs from the email given in the same form.
    const Answer a(
        httpGet(port(), actionTarget(u"userCadastro"_s,
                                     registration(u"carla.mendes@vorlano.com.br"_s,
                                                  u"invasor@example.com"_s, u"senhainvasor"_s)))
            .body);
    QCOMPARE(a.success(), 0);
    // The message must name the user name as the cause, so a refusal for another reason does not
    // pass.
    QVERIFY2(a.message().contains(u"nome de usuário"_s), qPrintable(a.message()));
    QCOMPARE(signInAnswer(port(), u"carla.mendes@vorlano.com.br"_s, u"x"_s).success(), 0);
}

void TestServerHardening::emailFindsItsAccountEvenIfAUserNameSquatsIt()
{
    // A database from before the rule may hold such a name.
    {
        // Written straight into the table, because registration refuses such a name. The inner
        // scope closes this view before the server is asked.
        DatabaseView db(m_dir.filePath(u"academia.sqlite"_s));
        db.rows(u"INSERT INTO users (username, email, password, created_at)"
                " VALUES ('ana.souza@vorlano.com.br', 'squat@example.com', 'x', 0)"_s);
        // Confirms that the row is really there; without it the sign-in below would prove nothing.
        QCOMPARE(db.count(u"SELECT COUNT(*) FROM users WHERE username = ?"_s,
                          {u"ana.souza@vorlano.com.br"_s}),
                 1);
    }
    const Answer a = signInAnswer(port(), u"ana.souza@vorlano.com.br"_s, u"academia2026"_s);
    QCOMPARE(a.success(), 1);
    // The typed text matches the user name of one row and the email of another. The answer must
    // carry the name of the account that owns the email.
    QCOMPARE(a.text("username"), u"ana.souza"_s);
}

void TestServerHardening::failuresOfOneAddressDoNotLockOthersOut()
{
    ServerProcess server;
    QVERIFY(server.start());
    // A second loopback address, which the server sees as another client.
    const QHostAddress attacker(u"127.0.0.2"_s);
    // Each guess only has to fail, whether for the wrong password or for the delay that sets in
    // along the way.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(
            signInAnswer(server.port(), u"ana.souza"_s, u"errada%1"_s.arg(i), attacker).success(),
            0);
    const Answer guess = signInAnswer(server.port(), u"ana.souza"_s, u"academia2026"_s, attacker);
    QCOMPARE(guess.success(), 0); // even the right password waits its delay there
    QVERIFY2(guess.message().contains(u"tentativas"_s), qPrintable(guess.message()));
    QCOMPARE(signInAnswer(server.port(), u"ana.souza"_s, u"academia2026"_s).success(), 1);
    QVERIFY(server.stop());
}

void TestServerHardening::countersDoNotLinkAnEmailToItsUserName()
{
    // Were the e-mail delayed by the user name's failures, the delay would tell that both
    // name one account.
    ServerProcess server;
    QVERIFY(server.start());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(signInAnswer(server.port(), u"ana.souza"_s, u"errada%1"_s.arg(i)).success(), 0);
    const Answer name = signInAnswer(server.port(), u"ana.souza"_s, u"academia2026"_s);
    QCOMPARE(name.success(), 0);
    QVERIFY2(name.message().contains(u"tentativas"_s), qPrintable(name.message()));
    QCOMPARE(
        signInAnswer(server.port(), u"ana.souza@vorlano.com.br"_s, u"academia2026"_s).success(), 1);
    QVERIFY(server.stop());
}

void TestServerHardening::passwordChangeEndsOtherSessions()
{
    const Session first =
        registerLearner(port(), u"troca.senha"_s, u"troca@example.com"_s, u"senhaantiga"_s);
    QVERIFY(!first.token.isEmpty());
    const Session second = signIn(port(), u"troca.senha"_s, u"senhaantiga"_s);
    QVERIFY(!second.token.isEmpty());
    // Tells a live session from a dead one by asking for the messages, which a visitor does not
    // get.
    auto works = [&](const Session &s) {
        return Answer(httpGet(port(), actionTarget(u"mensagens"_s, credentials(s))).body)
                   .success() == 1;
    };
    // Both sessions must work beforehand, or the failure of the first one later would say nothing
    // about the change.
    QVERIFY(works(first));
    QVERIFY(works(second));
    // The second device changes the password through its profile save.
    const Answer saved(httpGet(port(),
                               actionTarget(u"userCadastro"_s,
                                            registration(u"troca.senha"_s, u"troca@example.com"_s,
                                                         u"senhanova1"_s, u"1"_s)),
                               {{"Cookie", second.appCookie}})
                           .body);
    QCOMPARE(saved.success(), 1);
    // The session that made the change goes on, the other ends. After that the old password gives
    // no token and the new one does.
    QVERIFY(works(second));
    QVERIFY(!works(first));
    QCOMPARE(signIn(port(), u"troca.senha"_s, u"senhaantiga"_s).token, QString());
    QVERIFY(!signIn(port(), u"troca.senha"_s, u"senhanova1"_s).token.isEmpty());
}

void TestServerHardening::headAnswersCarryNoBody()
{
    // A HEAD and then a GET on one connection: the GET's status line follows the HEAD's head.
    auto s = halfSent(port(), "HEAD / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                              "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QVERIFY(s);
    // Ends because the GET asks for the connection to be closed; the HEAD alone would leave it
    // open.
    const QByteArray data = readToClose(*s);
    QVERIFY2(data.startsWith("HTTP/1.1 200"), data.left(200).constData());
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    QVERIFY(headEnd > 0);
    // Skips the 4 bytes of the blank line that ends the first head. Had the HEAD carried a body,
    // its bytes would stand here in place of the second status line.
    QVERIFY2(data.sliced(headEnd + 4).startsWith("HTTP/1.1 200"),
             data.mid(headEnd + 4, 200).constData());
}

void TestServerHardening::pageViewsReuseTheLiveWebSession()
{
    const Session ana = signIn(port(), u"ana.souza"_s, u"academia2026"_s);
    QVERIFY(!ana.token.isEmpty());
    // The "passw" parameter carries the session token, not the password.
    const QByteArray page =
        "/index.php?option=com_academia&view=conteudo&id=16&user=" + encodeValue(ana.userName) +
        "&passw=" + encodeValue(ana.token);
    const HttpResponse first = httpGet(port(), page);
    QCOMPARE(first.status, 200);
    // The first view comes without a cookie, so a web session is issued here.
    const QByteArray cookie = first.cookie("academia_web");
    QVERIFY(!cookie.isEmpty());
    DatabaseView db(m_dir.filePath(u"academia.sqlite"_s));
    const QString webTokens = u"SELECT COUNT(*) FROM tokens WHERE kind = 'web'"_s;
    // Counted after the first view, so the token just issued is already included.
    const qint64 before = db.count(webTokens);
    // The web view sends its cookie back with every later page: nothing new is issued.
    for (int i = 0; i < 5; ++i) {
        const HttpResponse again = httpGet(port(), page, {{"Cookie", cookie}});
        QCOMPARE(again.status, 200);
        // The learner's name shows that the page was served to the signed-in account and not to a
        // visitor.
        QVERIFY(again.body.contains("Ana Souza"));
        QVERIFY(again.cookie("academia_web").isEmpty());
    }
    // The table is compared as well as the cookies, since a token could be stored without being
    // sent.
    QCOMPARE(db.count(webTokens), before);
}

void TestServerHardening::demoPasswordOnlyWhenTheDemoDataIsMade()
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.sqlite"_s);
    ServerProcess first;
    QVERIFY(first.start({}, db));
    // Stopped before its output is read, so the output is complete, and before the second process
    // opens the same file.
    QVERIFY(first.stop());
    QVERIFY(first.standardOutput().contains("academia2026"));
    ServerProcess again;
    QVERIFY(again.start({}, db));
    QVERIFY(again.stop());
    // The second start finds the data already made, so the password must not be printed again.
    QVERIFY2(!again.standardOutput().contains("academia2026"), again.standardOutput().constData());
}

// Provides a main without a GUI, so the test runs with no display. The include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestServerHardening)
#include "tst_server_hardening.moc"
