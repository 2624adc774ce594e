// The learner's network: the shaped link itself (delay, rate, a cut, a freeze), the request
// cycle over it when the link fails and when answers come compressed, and one kept-alive
// connection for a returning learner's chained requests against the reference server.
#include "AcademyServerProcess.h"
#include "FakeAcademy.h"
#include "RecordingFeedback.h"
#include "ShapedLink.h"
#include "TestSession.h"
#include "net/HttpTransport.h"
#include "net/ServerRequest.h"
#include "utils/JoomlaUtils.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {

// The two alert texts tell two outcomes of compressedAnswers apart: code 1 goes with an answer
// that cannot be read, code 2 with one that is empty.
const QString kCode1 = QStringLiteral("erro ao carregar cursos - erro código 1.");
const QString kCode2 = QStringLiteral("erro ao carregar cursos - erro código 2.");

// It sends no Connection header, so HTTP/1.1 keeps the socket open and the delay test can send a
// second request down it. The same bytes are measured again for the bytesToServer check.
QByteArray rawGet(const QByteArray &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// A long answer: enough courses that its bytes take a while on a slow link.
QByteArray longAnswer(int courses)
{
    // The count sets the length. The failing rows cut or freeze at up to 8000 bytes, and at 2000
    // for the compressed form, so the answer must stay longer than that or the failure would never
    // be reached.
    QByteArray records;
    for (int i = 0; i < courses; ++i)
        records += FakeAcademy::record("curso", {{"id_curso", QString::number(i)},
                                                 {"titulo", QStringLiteral("Curso %1").arg(i)}});
    return FakeAcademy::answer(QStringLiteral("1"), QStringLiteral("ok"),
                               "<cursos>" + records + "</cursos>");
}

} // namespace

// QTest calls init() and cleanup() around each test function and each data row, so a row starts
// with a new server, feedback, screen and log. The first four tests talk to ShapedLink through a
// bare socket; the others point the application's base URL at the link and send ServerRequests
// through it.
class tst_network_link : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The link itself, seen from a plain socket.
    void delayIsHonouredEachWay();
    void rateIsHonoured();
    void dropsAfterBytes();
    void stallsAfterBytes();

    // The request cycle over it.
    void failingLinkShowsConnectionText_data();
    void failingLinkShowsConnectionText();
    void compressedAnswers_data();
    void compressedAnswers();
    void returningStartUsesOneConnection();

private:
    // Sets all five callbacks, so a test can compare the whole log and notice one that ran out of
    // turn.
    void wire(ServerRequest *request);
    void sendCursos(ServerRequest &cursos);

    TestSession m_session;
    // Destroyed in cleanup() before init() makes the next one, so two recorders do not exist at
    // once.
    std::unique_ptr<RecordingFeedback> m_feedback;
    // Owned by hand, like m_screen: created in init() and deleted in cleanup().
    FakeAcademy *m_server = nullptr;
    QObject *m_screen = nullptr;
    // One word per callback, in the order they ran. Tests wait for a word here and then compare
    // the full list.
    QStringList m_log;
};

void tst_network_link::init()
{
    m_session.restart();
    m_feedback = std::make_unique<RecordingFeedback>();
    m_server = new FakeAcademy;
    // If the server could not listen, this returns from init() at once and QTest does not run the
    // test function.
    QVERIFY(m_server->isListening());
    m_screen = new QObject;
    m_log.clear();
}

void tst_network_link::cleanup()
{
    delete m_screen;
    delete m_server;
    m_feedback.reset();
    // The deadline is static and outlives a test. failingLinkShowsConnectionText shortens it, and
    // without this the tests after it would run with 1500 ms.
    HttpTransport::setDeadlineMs(HttpTransport::kDeadlineMs);
    // Runs the event loop until the shared transport has no request left, so a late reply cannot
    // reach the next test.
    QTRY_COMPARE(HttpTransport::instance()->inFlight(), 0);
}

void tst_network_link::wire(ServerRequest *request)
{
    // success() throws Unreadable for a body that is no answer. It is evaluated before anything is
    // appended, so such a body leaves neither "result" nor "refused" in the log.
    request->onResult = [this](const AnswerReader &a) {
        m_log << (a.success() ? QStringLiteral("result") : QStringLiteral("refused"));
    };
    request->onEmpty = [this] { m_log << QStringLiteral("empty"); };
    request->onUnreadable = [this] { m_log << QStringLiteral("unreadable"); };
    request->onFault = [this] { m_log << QStringLiteral("fault"); };
    request->onFinished = [this] { m_log << QStringLiteral("finished"); };
}

void tst_network_link::sendCursos(ServerRequest &cursos)
{
    // The callbacks are in place before the request goes out, so none can be missed.
    wire(&cursos);
    cursos.send(credentials() + QList<Param>{{"tipoVersao", QStringLiteral("2")}});
}

void tst_network_link::delayIsHonouredEachWay()
{
    constexpr int kDelay = 60;
    m_server->setAnswer(QStringLiteral("/a"), "pronto");
    // The first value is the delay in milliseconds for one direction, the second the rate in
    // megabits per second, as rateIsHonoured uses it.
    ShapedLink link(m_server->serverPort(), {kDelay, 0});
    QTcpSocket client;
    QSignalSpy arrived(&client, &QTcpSocket::readyRead);
    QElapsedTimer clock;
    clock.start();
    client.connectToHost(QHostAddress::LocalHost, link.serverPort());
    // The socket is not connected yet. QTcpSocket holds the bytes and sends them once the
    // connection is up, which is why the clock sees both round trips.
    client.write(rawGet("/a"));
    // A new connection: the handshake's round trip, then the request's.
    QVERIFY(arrived.wait(5000));
    const qint64 first = clock.elapsed();
    // Two round trips are four crossings: 4 * 60 = 240 ms, less 2 ms of tolerance, so at least
    // 238. The upper limit of 2240 ms leaves room for a busy machine.
    QVERIFY2(first >= 4 * kDelay - 2, qPrintable(QString::number(first)));
    QVERIFY2(first < 4 * kDelay + 2000, qPrintable(QString::number(first)));
    // This also empties the socket, so the readyRead awaited next belongs to the second answer.
    // The short body has to be complete at the first readyRead.
    QVERIFY(client.readAll().endsWith("pronto"));

    // The same connection again: one round trip.
    arrived.clear();
    clock.restart();
    client.write(rawGet("/a"));
    QVERIFY(arrived.wait(5000));
    const qint64 again = clock.elapsed();
    // No handshake this time, so two crossings: at least 2 * 60 - 2 = 118 ms. A link that delayed
    // one direction alone would give about 60 and fail.
    QVERIFY2(again >= 2 * kDelay - 2, qPrintable(QString::number(again)));
    QVERIFY2(again < 2 * kDelay + 2000, qPrintable(QString::number(again)));
    // One accepted connection proves that the second request reused the first socket, which the
    // shorter time above depends on.
    QCOMPARE(link.acceptedConnections(), 1);
    QVERIFY(link.bytesToServer() == 2 * rawGet("/a").size());
}

void tst_network_link::rateIsHonoured()
{
    constexpr double kMegabits = 8.0;
    const QByteArray body(400000, 'x');
    m_server->setAnswer(QStringLiteral("/grande"), body);
    ShapedLink link(m_server->serverPort(), {0, kMegabits});
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, link.serverPort());
    client.write(rawGet("/grande"));
    QByteArray received;
    QElapsedTimer clock;
    // The clock starts at the first bytes and not at the connect, so connecting and the server's
    // own work stay out of the measured rate.
    connect(&client, &QTcpSocket::readyRead, this, [&] {
        if (received.isEmpty())
            clock.start();
        received += client.readAll();
    });
    // The body is one repeated letter, so its ending matches as soon as a slice of it has come.
    // The size is what holds the wait until head and body together exceed 400,000 bytes.
    QTRY_VERIFY_WITH_TIMEOUT(received.endsWith(body.right(16)) && received.size() > body.size(),
                             10000);
    // The first slice came at once; the rest took its time at the rate.
    const double wantMs = double(received.size() - 4096) * 8.0 / (kMegabits * 1000.0);
    const double tookMs = double(clock.nsecsElapsed()) / 1e6;
    // At 8 megabits per second a millisecond carries 1000 bytes, so roughly 396,000 bytes after
    // the first slice want about 396 ms. The test accepts from 95% of that, about 376 ms, up to
    // three times it plus 500 ms.
    QVERIFY2(tookMs >= wantMs * 0.95, qPrintable(QStringLiteral("%1 ms").arg(tookMs)));
    QVERIFY2(tookMs < wantMs * 3 + 500, qPrintable(QStringLiteral("%1 ms").arg(tookMs)));
}

void tst_network_link::dropsAfterBytes()
{
    m_server->setAnswer(QStringLiteral("/grande"), QByteArray(20000, 'x'));
    ShapedLink::Shape shape;
    // The count covers the answer from its first header byte: the 1000 bytes received begin with
    // the status line.
    shape.dropAfterBytes = 1000;
    ShapedLink link(m_server->serverPort(), shape);
    // The spies are made before the client connects, so a quick drop is not missed.
    QSignalSpy dropped(&link, &ShapedLink::dropped);
    QTcpSocket client;
    QSignalSpy closed(&client, &QTcpSocket::disconnected);
    QByteArray received;
    connect(&client, &QTcpSocket::readyRead, this, [&] { received += client.readAll(); });
    client.connectToHost(QHostAddress::LocalHost, link.serverPort());
    client.write(rawGet("/grande"));
    QVERIFY(closed.wait(5000));
    // Takes whatever was still unread when the socket closed, so that the size compared next is
    // exact.
    received += client.readAll();
    QCOMPARE(received.size(), 1000);
    QVERIFY(received.startsWith("HTTP/1.1 200"));
    QCOMPARE(dropped.count(), 1);
    // The link may notice the end of its own side a little later than the client does, so this is
    // polled.
    QTRY_COMPARE(link.openConnections(), 0);
}

void tst_network_link::stallsAfterBytes()
{
    m_server->setAnswer(QStringLiteral("/grande"), QByteArray(20000, 'x'));
    ShapedLink::Shape shape;
    shape.stallAfterBytes = 500;
    ShapedLink link(m_server->serverPort(), shape);
    QSignalSpy stalled(&link, &ShapedLink::stalled);
    QTcpSocket client;
    QByteArray received;
    connect(&client, &QTcpSocket::readyRead, this, [&] { received += client.readAll(); });
    client.connectToHost(QHostAddress::LocalHost, link.serverPort());
    client.write(rawGet("/grande"));
    QVERIFY(stalled.wait(5000));
    // The signal says that the link has frozen, but the last bytes may still be on their way to
    // the client, hence a polled comparison.
    QTRY_COMPARE(received.size(), 500);
    // Frozen, not closed: nothing more comes, the connection stays.
    QSignalSpy more(&client, &QTcpSocket::readyRead);
    // wait() returns false when its time runs out without a signal, so here 300 silent
    // milliseconds are the success.
    QVERIFY(!more.wait(300));
    QCOMPARE(received.size(), 500);
    QCOMPARE(client.state(), QAbstractSocket::ConnectedState);
    QCOMPARE(link.openConnections(), 1);
}

void tst_network_link::failingLinkShowsConnectionText_data()
{
    QTest::addColumn<FakeAcademy::Reply>("reply");
    // Each row sets one of the two limits and leaves the other at -1, which turns it off. Zero is
    // a real limit: the link fails before the first byte of the answer.
    QTest::addColumn<qint64>("dropAfter");
    QTest::addColumn<qint64>("stallAfter");
    const FakeAcademy::Reply plain{longAnswer(500)};
    // The same courses as a gzip body, so that a cut can also land inside a compressed stream.
    const FakeAcademy::Reply compressed = FakeAcademy::compressed(FakeAcademy::gzip(plain.body));
    QTest::addRow("dropped before the answer") << plain << qint64(0) << qint64(-1);
    QTest::addRow("dropped inside the head") << plain << qint64(20) << qint64(-1);
    QTest::addRow("dropped inside the body") << plain << qint64(8000) << qint64(-1);
    QTest::addRow("compressed, dropped inside") << compressed << qint64(2000) << qint64(-1);
    QTest::addRow("stalled before the answer") << plain << qint64(-1) << qint64(0);
    QTest::addRow("stalled inside the body") << plain << qint64(-1) << qint64(8000);
    QTest::addRow("compressed, stalled inside") << compressed << qint64(-1) << qint64(2000);
}

void tst_network_link::failingLinkShowsConnectionText()
{
    QFETCH(FakeAcademy::Reply, reply);
    QFETCH(qint64, dropAfter);
    QFETCH(qint64, stallAfter);
    // A frozen link stays open, so nothing but the deadline can end a stalled row. It must stay
    // well under the 10 s that the test waits below.
    HttpTransport::setDeadlineMs(1500);
    m_server->setReply(QStringLiteral("cursos"), reply);
    ShapedLink::Shape shape{10, 10.0};
    shape.dropAfterBytes = dropAfter;
    shape.stallAfterBytes = stallAfter;
    ShapedLink link(m_server->serverPort(), shape);
    // The base URL is the link's and not the server's, otherwise the request would bypass the
    // shaping.
    QVERIFY(JoomlaUtils::setJoomlaUrlBase(link.baseUrl()));
    ServerRequest cursos(QStringLiteral("cursos"), m_screen);
    sendCursos(cursos);
    QTRY_VERIFY_WITH_TIMEOUT(m_log.contains(QStringLiteral("finished")), 10000);
    // The exact list shows one fault however often the GET was sent again, and that no part of a
    // cut answer was handed on as a result.
    QCOMPARE(m_log, (QStringList{QStringLiteral("fault"), QStringLiteral("finished")}));
    QCOMPARE(m_feedback->messages(), QStringList{kConnectionLost});
    // The waiting display must be gone as well, or the learner would be left behind it after the
    // alert.
    QVERIFY(!m_feedback->waiting());
    // The manager sends a GET again, once or twice, when its connection closes before the
    // first byte of the answer: then the server sees it more than once.
    QVERIFY(m_server->requestCount() >= 1);
}

void tst_network_link::compressedAnswers_data()
{
    QTest::addColumn<FakeAcademy::Reply>("reply");
    QTest::addColumn<QStringList>("alerts");
    QTest::addColumn<QString>("outcome");
    const QByteArray answer = longAnswer(200);
    QTest::addRow("an answer") << FakeAcademy::compressed(FakeAcademy::gzip(answer))
                               << QStringList{} << QStringLiteral("result");
    // A valid gzip stream of zero bytes inflates without error, so this counts as an empty answer
    // with code 2 and not as an unreadable one.
    QTest::addRow("an empty answer") << FakeAcademy::compressed(FakeAcademy::gzip({}))
                                     << QStringList{kCode2} << QStringLiteral("empty");
    // A few hundred kilobytes that would inflate to a gigabyte.
    QTest::addRow("a bomb") << FakeAcademy::compressed(FakeAcademy::gzipBomb(1LL << 30))
                            << QStringList{kCode1} << QStringLiteral("unreadable");
    // Under the size cap once inflated, but more markup than any answer has.
    QTest::addRow("markup past the bound")
        << FakeAcademy::compressed(FakeAcademy::gzipBomb(8 * 1024 * 1024, '<'))
        << QStringList{kCode1} << QStringLiteral("unreadable");
    // Readable XML, but announced as gzip: the header decides, and the body is not tried as plain
    // text.
    QTest::addRow("not gzip") << FakeAcademy::compressed(answer) << QStringList{kCode1}
                              << QStringLiteral("unreadable");
    // Fifty bytes take away the 8-byte gzip trailer and the end of the data before it. The part
    // that still inflates must not pass for an answer.
    QTest::addRow("cut short") << FakeAcademy::compressed(FakeAcademy::gzip(answer).chopped(50))
                               << QStringList{kCode1} << QStringLiteral("unreadable");
    QTest::addRow("bytes after its end")
        << FakeAcademy::compressed(FakeAcademy::gzip(answer) + "lixo") << QStringList{kCode1}
        << QStringLiteral("unreadable");
    FakeAcademy::Reply other{answer};
    // The body itself is plain, readable XML. The encoding named in the header is enough to refuse
    // it.
    other.headers = {{"Content-Encoding", "br"}};
    QTest::addRow("an encoding not asked for")
        << other << QStringList{kCode1} << QStringLiteral("unreadable");
}

void tst_network_link::compressedAnswers()
{
    QFETCH(FakeAcademy::Reply, reply);
    QFETCH(QStringList, alerts);
    QFETCH(QString, outcome);
    m_server->setReply(QStringLiteral("cursos"), reply);
    ShapedLink link(m_server->serverPort(), {5, 50.0});
    QVERIFY(JoomlaUtils::setJoomlaUrlBase(link.baseUrl()));
    ServerRequest cursos(QStringLiteral("cursos"), m_screen);
    sendCursos(cursos);
    QTRY_VERIFY_WITH_TIMEOUT(m_log.contains(QStringLiteral("finished")), 15000);
    QCOMPARE(m_log, (QStringList{outcome, QStringLiteral("finished")}));
    QCOMPARE(m_feedback->messages(), alerts);
    // The request named gzip and no other encoding, which is what makes the "br" row an answer
    // nobody asked for.
    QCOMPARE(m_server->received().last().headers.value("accept-encoding"), QByteArray("gzip"));
}

// Sign-in, then the home screen's two requests, each sent when the one before has answered:
// all three over the one connection the first one opened.
void tst_network_link::returningStartUsesOneConnection()
{
    // Declared first, so it is destroyed last, after the requests and the link that lead to it.
    // The in-memory database gives each run a fresh one and leaves no file behind.
    AcademyServerProcess academy;
    QVERIFY(academy.start(QStringLiteral(VORLANO_SERVER),
                          {QStringLiteral("--db"), QStringLiteral(":memory:")}));
    const QUrl base(academy.baseUrl());
    ShapedLink link(quint16(base.port()), {20, 10.0});
    QVERIFY(JoomlaUtils::setJoomlaUrlBase(link.baseUrl()));

    // All three exist before the first is sent, because each callback captures the next request by
    // reference.
    ServerRequest login(QStringLiteral("userLogin"), m_screen);
    ServerRequest launches(QStringLiteral("cursosLancamento"), m_screen);
    ServerRequest summary(QStringLiteral("conquistasTarvel"), m_screen);
    QList<Param> signedIn;
    // Sums the answers as the reader holds them. The bytes counted on the wire include the
    // response heads too, so compression must save more than those add.
    qint64 answerBytes = 0;
    login.onResult = [&](const AnswerReader &a) {
        // In a lambda, QVERIFY returns from the lambda alone. A refused sign-in therefore sends
        // nothing further, and the wait below runs out.
        QVERIFY(a.success());
        answerBytes += a.buffer().size();
        // The following requests carry the hash from the sign-in answer as their password, not the
        // text that was typed.
        signedIn = {{"username", a.text("username")}, {"password", a.text("pwdHash")}};
        launches.send(signedIn, ServerRequest::Overlay::ShowAndKeep);
    };
    launches.onResult = [&](const AnswerReader &a) {
        QVERIFY(a.success());
        answerBytes += a.buffer().size();
        summary.send(signedIn, ServerRequest::Overlay::HideOnly);
    };
    summary.onResult = [&](const AnswerReader &a) {
        QVERIFY(a.success());
        answerBytes += a.buffer().size();
        // wire() is not used here, so this is the only entry the log can get, and it needs all
        // three answers.
        m_log << QStringLiteral("home filled");
    };
    login.send(
        {{"userName", QStringLiteral("ana.souza")}, {"password", QStringLiteral("academia2026")}});
    QTRY_VERIFY_WITH_TIMEOUT(m_log.contains(QStringLiteral("home filled")), 15000);
    QCOMPARE(m_feedback->messages(), QStringList{});
    QCOMPARE(link.acceptedConnections(), 1);
    // Still open after the last answer: the connection was kept, not closed and replaced.
    QCOMPARE(link.openConnections(), 1);
    // And the answers came compressed: fewer bytes on the wire than in the answers.
    QVERIFY2(
        link.bytesToClient() < answerBytes,
        qPrintable(
            QStringLiteral("%1 on the wire, %2 read").arg(link.bytesToClient()).arg(answerBytes)));
}

// The sockets need an event loop but no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_network_link)
#include "tst_network_link.moc"
