// Limits on what one client can make the accounts do: password saves that
// would starve sign-ins, guesses spread over many addresses, neighbours behind
// one address, registration probes and contact messages.
#include "AcademyTestSupport.h"

#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kDemoUser = u"ana.souza"_s;
const QString kDemoPassword = u"academia2026"_s;

Answer signInFrom(quint16 port, const QString &from, const QString &user, const QString &password)
{
    return Answer(httpGetFrom(QHostAddress(from), port,
                              actionTarget(u"userLogin"_s,
                                           {{u"userName"_s, user}, {u"password"_s, password}}),
                              20000)
                      .body);
}

// Builds the whole userCadastro parameter list, empty fields included. The order matters inside:
// the three leading pairs take places 0 to 2, so primeiroNome lands at 3 and sobrenome at 4, where
// the edit branch writes its names.
Params registration(const QString &user, const QString &email, const QString &password,
                    const QString &isEdit = u"0"_s)
{
    Params p = {{u"username"_s, user}, {u"email"_s, email}, {u"senha"_s, password}};
    for (const char *name :
         {"primeiroNome", "sobrenome", "dataNascimento", "empresa", "cargo", "cep", "endereco",
          "numero", "complemento", "bairro", "estado", "cidade", "pais", "userFacebook"})
        p.append({QString::fromLatin1(name), QString()});
    // An edited profile carries the names the screen loaded.
    if (isEdit == u"1"_s) {
        p[3].second = u"Nome"_s;
        p[4].second = u"Sobrenome"_s;
    }
    p.append({u"isEdit"_s, isEdit});
    return p;
}

// Writes the request by hand, so a test can leave many of them in flight at once instead of
// waiting for each answer. Connection: close lets a reader take the end of the connection as the
// end of the answer.
QByteArray rawGet(const QByteArray &target, const QByteArray &cookie = {})
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           (cookie.isEmpty() ? QByteArray() : "Cookie: " + cookie + "\r\n") +
           "Connection: close\r\n\r\n";
}

} // namespace

// Each test starts and stops its own server, because each drives it into a limit that could refuse
// the requests of the next.
class TestServerAccountLimits : public QObject
{
    Q_OBJECT

private slots:
    void passwordSavesDoNotStarveSignIns();
    void aBusyAnswerIsNoFailedSignIn();
    void oneNameHasACeilingOverEveryAddress();
    void unknownNamesDoNotLockKnownLearnersOut();
    void registrationRefusalsCountTowardTheLimit();
    void contactMessagesArePaced();
};

void TestServerAccountLimits::passwordSavesDoNotStarveSignIns()
{
    ServerProcess server;
    QVERIFY(server.start());
    const Session flooder =
        registerLearner(server.port(), u"inundador"_s, u"inundador@example.com"_s, u"senha-1"_s);
    QVERIFY(!flooder.token.isEmpty());
    // 80 password-changing saves at once with the session cookie only.
    std::vector<std::unique_ptr<QTcpSocket>> saves;
    // The vector keeps the sockets alive, since destroying one would drop its connection with the
    // save unanswered. flush() pushes the bytes out here because no event loop runs between the
    // rounds.
    for (int i = 0; i < 80; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(u"127.0.0.1"_s, server.port());
        QVERIFY(s->waitForConnected(5000));
        s->write(rawGet(
            actionTarget(u"userCadastro"_s, registration(u"inundador"_s, u"inundador@example.com"_s,
                                                         u"senha-nova-%1"_s.arg(i), u"1"_s)),
            flooder.appCookie));
        s->flush();
        saves.push_back(std::move(s));
    }
    // Meanwhile the demo learner signs in, again and again.
    for (int i = 0; i < 4; ++i) {
        const Answer a = signInFrom(server.port(), u"127.0.0.2"_s, kDemoUser, kDemoPassword);
        QVERIFY2(a.success() == 1, qPrintable(a.message()));
    }
    int paced = 0;
    for (auto &s : saves) {
        QByteArray data;
        // Reads until the server closes or stays silent for 20 seconds. The readAll() after the
        // loop takes what arrived together with the close.
        while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(20000))
            data += s->readAll();
        data += s->readAll();
        paced += data.contains("muitas trocas de senha") ? 1 : 0;
    }
    // Of the 80 saves at most 10 may get another answer than the pacing refusal.
    QVERIFY2(paced >= 70, QByteArray::number(paced).constData());
    QVERIFY(server.stop());
}

void TestServerAccountLimits::aBusyAnswerIsNoFailedSignIn()
{
    // Other clients fill the password workers' queue; the learner's sign-ins meanwhile are
    // answered busy, never checked, and must not count as failures.
    ServerProcess server;
    QVERIFY(server.start());
    std::vector<std::unique_ptr<QTcpSocket>> burst;
    for (int i = 0; i < 120; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->bind(QHostAddress(u"127.0.0.%1"_s.arg(4 + i % 3)));
        s->connectToHost(u"127.0.0.1"_s, server.port());
        QVERIFY(s->waitForConnected(5000));
        s->write(rawGet(actionTarget(
            u"userLogin"_s, {{u"userName"_s, u"fila%1"_s.arg(i)}, {u"password"_s, u"x"_s}})));
        s->flush();
        burst.push_back(std::move(s));
    }
    // Waits for the requests to leave before the learner's first sign-in, or the queue might not
    // be full yet.
    for (auto &s : burst)
        s->waitForBytesWritten(1000);
    int busy = 0;
    for (int i = 0; i < 6; ++i) {
        const Answer a = signInFrom(server.port(), u"127.0.0.3"_s, kDemoUser, kDemoPassword);
        // The text tells the two refusals apart: "tentativas" belongs to the delay after too many
        // failures, "ocupado" to the full queue.
        QVERIFY2(!a.message().contains(u"tentativas"_s), qPrintable(a.message()));
        busy += a.message().contains(u"ocupado"_s) ? 1 : 0;
    }
    QVERIFY(busy > 0); // the queue was full indeed
    QVERIFY(server.stop());
}

void TestServerAccountLimits::oneNameHasACeilingOverEveryAddress()
{
    ServerProcess server;
    QVERIFY(server.start());
    // Signed in before the guesses, since afterwards the password no longer gets a token.
    const Session app = signIn(server.port(), kDemoUser, kDemoPassword);
    QVERIFY(!app.token.isEmpty());
    // Two guesses from each of 12 addresses: no address reaches its own delay.
    for (int a = 0; a < 12; ++a) {
        const QString from = u"127.0.1.%1"_s.arg(a + 1);
        // 12 addresses with 2 guesses each make 24 failures on one name.
        for (int g = 0; g < 2; ++g)
            QCOMPARE(signInFrom(server.port(), from, kDemoUser, u"chute%1"_s.arg(g)).success(), 0);
    }
    // The name now waits for every password, even the right one from a fresh address...
    const Answer typed = signInFrom(server.port(), u"127.0.2.1"_s, kDemoUser, kDemoPassword);
    QCOMPARE(typed.success(), 0);
    QVERIFY2(typed.message().contains(u"tentativas"_s), qPrintable(typed.message()));
    // ...while the learner's app still signs in with its token.
    const Answer token = askAction(
        server.port(), u"userLogin"_s,
        {{u"isAutoLogin"_s, u"1"_s}, {u"userName"_s, kDemoUser}, {u"password"_s, app.token}});
    QVERIFY2(token.success() == 1, qPrintable(token.message()));
    QVERIFY(server.stop());
}

void TestServerAccountLimits::unknownNamesDoNotLockKnownLearnersOut()
{
    // One office behind one address: the learner has signed in from it before; then somebody
    // there tries 60 names that do not exist.
    ServerProcess server;
    QVERIFY(server.start());
    const QString office = u"127.0.0.7"_s;
    // This success has to come first: it makes the learner known at the address before the unknown
    // names are tried from it.
    QCOMPARE(signInFrom(server.port(), office, kDemoUser, kDemoPassword).success(), 1);
    for (int i = 0; i < 60; ++i)
        QCOMPARE(signInFrom(server.port(), office, u"ninguem%1"_s.arg(i), u"x"_s).success(), 0);
    // One more unknown name meets the address's delay, which proves the limit is active when the
    // learner signs in next.
    const Answer guesser = signInFrom(server.port(), office, u"ninguem-mais"_s, u"x"_s);
    QVERIFY2(guesser.message().contains(u"tentativas"_s), qPrintable(guesser.message()));
    const Answer learner = signInFrom(server.port(), office, kDemoUser, kDemoPassword);
    QVERIFY2(learner.success() == 1, qPrintable(learner.message()));
    QVERIFY(server.stop());
}

void TestServerAccountLimits::registrationRefusalsCountTowardTheLimit()
{
    // Probing which e-mails are registered costs registrations too.
    ServerProcess server;
    QVERIFY(server.start({u"--registrations-per-hour"_s, u"5"_s}));
    // Each probe has a new user name, so the refusal comes from the taken e-mail, and five of them
    // use up the hour's allowance.
    for (int i = 0; i < 5; ++i) {
        const Answer a = askAction(
            server.port(), u"userCadastro"_s,
            registration(u"sonda%1"_s.arg(i), u"ana.souza@vorlano.com.br"_s, u"senhasonda"_s));
        QCOMPARE(a.success(), 0);
        QVERIFY2(a.message().contains(u"já está cadastrado"_s), qPrintable(a.message()));
    }
    // The same kind of request now gets the limit's text instead of the one about the e-mail.
    const Answer blocked =
        askAction(server.port(), u"userCadastro"_s,
                  registration(u"sonda9"_s, u"ana.souza@vorlano.com.br"_s, u"senhasonda"_s));
    QCOMPARE(blocked.success(), 0);
    QVERIFY2(blocked.message().contains(u"muitos cadastros"_s), qPrintable(blocked.message()));
    QVERIFY(server.stop());
}

void TestServerAccountLimits::contactMessagesArePaced()
{
    ServerProcess server;
    QVERIFY(server.start());
    const Session ana = signIn(server.port(), kDemoUser, kDemoPassword);
    QVERIFY(!ana.token.isEmpty());
    auto send = [&](int i) {
        return askAction(server.port(), u"enviarContato"_s,
                         Params{{u"txtassunto"_s, u"Assunto %1"_s.arg(i)},
                                {u"txtconteudo"_s, QString(5000, u'x')}} +
                             credentials(ana));
    };
    // Stops at the first refusal and keeps it in last. If all ten went through, sent would be 10
    // and fail the bound of 5 below.
    int sent = 0;
    Answer last(QByteArray{});
    for (int i = 0; i < 10; ++i) {
        last = send(i);
        if (last.success() != 1)
            break;
        ++sent;
    }
    QVERIFY2(sent >= 1 && sent <= 5, QByteArray::number(sent).constData());
    QVERIFY(last.hasEnvelope());
    QCOMPARE(last.success(), 0);
    QVERIFY2(last.message().contains(u"muitas mensagens"_s), qPrintable(last.message()));
    QVERIFY(server.stop());
}

// This main gives the test a QCoreApplication, enough for sockets without a display. The moc file
// is included because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TestServerAccountLimits)
#include "tst_server_account_limits.moc"
