// The connection gate under abuse: blank heads, pipelined bursts and
// connections just above the cap, each against a server with short
// deadlines and a small cap, over real sockets from several loopback addresses.
#include "AcademyTestSupport.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QByteArray catalogueTarget()
{
    return actionTarget(
        u"cursos"_s,
        {{u"username"_s, QString()}, {u"password"_s, QString()}, {u"tipoVersao"_s, u"2"_s}});
}

// A connection from the given loopback address that has sent bytes (maybe none).
std::unique_ptr<QTcpSocket> connectFrom(const QString &from, quint16 port,
                                        const QByteArray &bytes = {})
{
    auto s = std::make_unique<QTcpSocket>();
    if (!s->bind(QHostAddress(from)))
        return nullptr;
    s->connectToHost(u"127.0.0.1"_s, port);
    if (!s->waitForConnected(5000))
        return nullptr;
    if (!bytes.isEmpty()) {
        s->write(bytes);
        s->waitForBytesWritten(5000);
    }
    return s;
}

// Reads until the server closes the connection or the time is over.
QByteArray readToClose(QTcpSocket &s, int timeoutMs = 10000)
{
    QByteArray data;
    QElapsedTimer t;
    t.start();
    while (s.state() == QAbstractSocket::ConnectedState && t.elapsed() < timeoutMs) {
        s.waitForReadyRead(100);
        data += s.readAll();
    }
    return data + s.readAll();
}

// Reads until `count` answers have come (their status lines), or the time is over.
QList<int> readStatuses(QTcpSocket &s, int count, int timeoutMs)
{
    static const QRegularExpression statusLine(u"HTTP/1\\.1 (\\d{3}) "_s);
    QByteArray data;
    QElapsedTimer t;
    t.start();
    qsizetype found = 0;
    while (found < count && t.elapsed() < timeoutMs) {
        if (s.bytesAvailable() == 0 && !s.waitForReadyRead(200) &&
            s.state() != QAbstractSocket::ConnectedState)
            break;
        data += s.readAll();
        found = data.count("HTTP/1.1 ");
    }
    QList<int> statuses;
    for (const auto &m : statusLine.globalMatch(QString::fromLatin1(data)))
        statuses.append(m.captured(1).toInt());
    return statuses;
}

QByteArray getRequest(const QByteArray &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

} // namespace

class TestServerGate : public QObject
{
    Q_OBJECT

private slots:
    void headsAsQtReadsThem_data();
    void headsAsQtReadsThem();
    void blankHeadsDoNotHoldTheServer();
    void pipelinedAnswersKeepTheirOrder();
    void aPipelinedBurstLeavesOthersAnswered();
    void oneAddressCannotTakeEveryConnection();
    void youngConnectionsAreNotEvicted();
};

void TestServerGate::headsAsQtReadsThem_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("answer"); // how the answer starts; empty: none, closed idle
    QTest::addRow("blank lines only") << QByteArray("\r\n\r\n") << QByteArray();
    QTest::addRow("blank lines, then a request")
        << QByteArray("\r\n\r\n\nGET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
        << QByteArray("HTTP/1.1 200 ");
    QTest::addRow("LF line ends") << QByteArray("GET / HTTP/1.1\nHost: x\nConnection: close\n\n")
                                  << QByteArray("HTTP/1.1 200 ");
    QTest::addRow("no request line") << QByteArray("hello\r\n\r\n") << QByteArray("HTTP/1.1 400 ");
    QTest::addRow("a header first") << QByteArray("Host: x\r\n\r\n") << QByteArray("HTTP/1.1 400 ");
}

void TestServerGate::headsAsQtReadsThem()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, answer);
    ServerProcess server;
    QVERIFY(server.start({u"--idle-timeout-ms"_s, u"800"_s, u"--header-deadline-ms"_s, u"800"_s,
                          u"--answer-deadline-ms"_s, u"800"_s}));
    auto s = connectFrom(u"127.0.0.1"_s, server.port(), sent);
    QVERIFY(s);
    const QByteArray data = readToClose(*s);
    QCOMPARE(s->state(), QAbstractSocket::UnconnectedState); // closed, whatever was sent
    QVERIFY2(answer.isEmpty() ? data.isEmpty() : data.startsWith(answer),
             data.left(200).constData());
    QVERIFY(server.stop());
}

void TestServerGate::blankHeadsDoNotHoldTheServer()
{
    // Every connection the server allows sends a blank head and stays open.
    ServerProcess server;
    QVERIFY(
        server.start({u"--max-connections"_s, u"20"_s, u"--idle-timeout-ms"_s, u"1500"_s,
                      u"--header-deadline-ms"_s, u"1500"_s, u"--answer-deadline-ms"_s, u"1500"_s}));
    std::vector<std::unique_ptr<QTcpSocket>> blank;
    for (int i = 0; i < 20; ++i) {
        blank.push_back(
            connectFrom(i % 2 ? u"127.0.0.3"_s : u"127.0.0.4"_s, server.port(), "\r\n\r\n"));
        QVERIFY(blank.back());
    }
    // A newcomer waits for a place, never longer than the idle time-out.
    QElapsedTimer t;
    t.start();
    const HttpResponse r =
        httpGetFrom(QHostAddress(u"127.0.0.2"_s), server.port(), catalogueTarget(), 8000);
    QVERIFY2(r.status == 200,
             QByteArray::number(r.status) + " after " + QByteArray::number(t.elapsed()) + " ms");
    QCOMPARE(Answer(r.body).success(), 1);
    QVERIFY2(t.elapsed() < 5000, QByteArray::number(t.elapsed()).constData());
    // And the blank heads are closed as idle.
    for (auto &s : blank) {
        if (s->state() == QAbstractSocket::ConnectedState) {
            QSignalSpy closed(s.get(), &QTcpSocket::disconnected);
            QVERIFY(closed.wait(5000));
        }
    }
    QVERIFY(server.stop());
}

void TestServerGate::pipelinedAnswersKeepTheirOrder()
{
    // A sign-in is answered after its password check; what follows it waits its turn.
    ServerProcess server;
    QVERIFY(server.start());
    const QByteArray signIn = getRequest(actionTarget(
        u"userLogin"_s, {{u"userName"_s, u"ana.souza"_s}, {u"password"_s, u"academia2026"_s}}));
    auto s = connectFrom(u"127.0.0.1"_s, server.port(),
                         signIn + getRequest("/nada") + signIn + getRequest("/"));
    QVERIFY(s);
    QCOMPARE(readStatuses(*s, 4, 10000), (QList<int>{200, 404, 200, 200}));
    QVERIFY(server.stop());
}

void TestServerGate::aPipelinedBurstLeavesOthersAnswered()
{
    ServerProcess server;
    QVERIFY(server.start());
    // 20,000 requests at once, their answers not read for now.
    const int burst = 20000;
    const QByteArray one = getRequest("/nada");
    QByteArray all;
    all.reserve(one.size() * burst);
    for (int i = 0; i < burst; ++i)
        all += one;
    auto pipeliner = connectFrom(u"127.0.0.3"_s, server.port());
    QVERIFY(pipeliner);
    pipeliner->write(all);
    pipeliner->flush();
    for (int i = 0; i < 3; ++i) {
        const HttpResponse r =
            httpGetFrom(QHostAddress(u"127.0.0.2"_s), server.port(), catalogueTarget(), 5000);
        QCOMPARE(r.status, 200);
        QCOMPARE(Answer(r.body).success(), 1);
    }
    // Then the pipeliner gets every answer, in far less time than a quadratic read takes.
    QElapsedTimer t;
    t.start();
    QByteArray data;
    qsizetype answers = 0;
    while (answers < burst && t.elapsed() < 30000) {
        pipeliner->waitForBytesWritten(10);
        if (pipeliner->bytesAvailable() == 0)
            pipeliner->waitForReadyRead(200);
        data += pipeliner->readAll();
        answers = data.count("HTTP/1.1 404 ");
    }
    QCOMPARE(answers, qsizetype(burst));
    QVERIFY(server.stop());
}

void TestServerGate::oneAddressCannotTakeEveryConnection()
{
    ServerProcess server;
    QVERIFY(server.start(
        {u"--max-connections"_s, u"10"_s, u"--max-connections-per-address"_s, u"4"_s}));
    std::vector<std::unique_ptr<QTcpSocket>> mine;
    for (int i = 0; i < 4; ++i) {
        mine.push_back(connectFrom(u"127.0.0.3"_s, server.port()));
        QVERIFY(mine.back());
    }
    // The fifth from that address waits while its four are young...
    auto fifth = connectFrom(u"127.0.0.3"_s, server.port(), getRequest("/nada"));
    QVERIFY(fifth);
    QCOMPARE(readStatuses(*fifth, 1, 300), QList<int>{});
    // ...another address is answered meanwhile...
    QCOMPARE(httpGetFrom(QHostAddress(u"127.0.0.2"_s), server.port(), catalogueTarget()).status,
             200);
    // ...and the fifth takes the place of the oldest of its own.
    QCOMPARE(readStatuses(*fifth, 1, 5000), QList<int>{404});
    int open = 0;
    for (auto &s : mine) {
        s->waitForReadyRead(100);
        open += s->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    }
    QCOMPARE(open, 3);
    QVERIFY(server.stop());
}

void TestServerGate::youngConnectionsAreNotEvicted()
{
    // The cap is full of connections that have not sent their request yet; a newcomer must
    // not take the place of one of them (each would reconnect and evict another).
    ServerProcess server;
    QVERIFY(server.start({u"--max-connections"_s, u"6"_s}));
    std::vector<std::unique_ptr<QTcpSocket>> young;
    for (int i = 0; i < 6; ++i) {
        young.push_back(connectFrom(i % 2 ? u"127.0.0.3"_s : u"127.0.0.4"_s, server.port()));
        QVERIFY(young.back());
    }
    auto newcomer = connectFrom(u"127.0.0.2"_s, server.port());
    QVERIFY(newcomer);
    newcomer->write(getRequest("/nada"));
    for (auto &s : young)
        s->write(getRequest("/"));
    for (auto &s : young)
        QCOMPARE(readStatuses(*s, 1, 5000), QList<int>{200});
    // The newcomer was refused, or waited for a place and got its answer.
    const QList<int> last = readStatuses(*newcomer, 1, 5000);
    QVERIFY(last == QList<int>{503} || last == QList<int>{404});
    QVERIFY(server.stop());
}

QTEST_GUILESS_MAIN(TestServerGate)
#include "tst_server_gate.moc"
