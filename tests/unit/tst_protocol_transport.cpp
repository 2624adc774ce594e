// HttpTransport against a real local server: bytes on the wire, and every way a GET fails.
#include "FakeAcademy.h"
#include "net/GzipInflater.h"
#include "net/HttpTransport.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>

using Outcome = HttpCall::Outcome;

// The cases share one process-wide HttpTransport but get their own FakeAcademy server, so a case
// must leave the transport as it found it. Most go through run(), which turns an asynchronous GET
// into an outcome and a body. They check both ends: what the caller is told, and what the server
// received. Slots ending in _data() fill the table whose rows the slot of the same name runs on,
// one at a time.
class tst_protocol_transport : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so canned replies, request
    // counts and the last target start from nothing.
    void init();
    void cleanup();
    void targetIsSentVerbatim_data();
    void targetIsSentVerbatim();
    void addressThatUrlWouldRewriteIsNotSent_data();
    void addressThatUrlWouldRewriteIsNotSent();
    void outcomes_data();
    void outcomes();
    void refusedConnectionFails();
    void redirectToAnotherOriginFails();
    void redirectWithinOriginIsFollowed();
    void selfSignedTlsServerIsRefused();
    void allowedAddresses_data();
    void allowedAddresses();
    void inFlightCountsRunningCalls();
    void abortedCallSignalsNothing();
    void deletingOwnerCancelsCall();
    void cookiesAreKeptBetweenRequests();
    void inflaterStopsAtItsLimit_data();
    void inflaterStopsAtItsLimit();

private:
    // Runs one GET to completion and returns its outcome.
    Outcome run(const QByteArray &address, QByteArray *body = nullptr);
    FakeAcademy *m_server = nullptr;
};

void tst_protocol_transport::init()
{
    // The parent is a second owner in case cleanup() is not reached; normally cleanup() deletes
    // the server first.
    m_server = new FakeAcademy(FakeAcademy::Transport::Http, this);
    QVERIFY(m_server->isListening());
}

void tst_protocol_transport::cleanup()
{
    // The server goes before the wait below, so a call still open loses its peer and can end.
    delete m_server;
    m_server = nullptr;
    // The deadline belongs to the shared transport: outcomes() shortens it to 2000 ms, and without
    // this line later cases would run under that limit.
    HttpTransport::setDeadlineMs(HttpTransport::kDeadlineMs);
    // Runs the event loop until the count reaches zero. A call left running is reported here,
    // rather than upsetting the exact counts that inFlightCountsRunningCalls() and
    // deletingOwnerCancelsCall() expect.
    QTRY_COMPARE(HttpTransport::instance()->inFlight(), 0);
}

Outcome tst_protocol_transport::run(const QByteArray &address, QByteArray *body)
{
    // The call lives no longer than this local owner, so body and outcome are copied out before
    // the return, and a call that hangs is cancelled on the way out.
    QObject owner;
    HttpCall *call = HttpTransport::instance()->get(address, &owner);
    // The spy is attached after get() has returned. That works because finished comes later from
    // the event loop, even for an address that is refused without being sent; a signal from inside
    // get() would be missed and the wait would time out.
    QSignalSpy finished(call, &HttpCall::finished);
    // 20 s is well above the 2 s deadline of outcomes(). Running is an outcome no case here
    // expects, so a call that hangs shows up as a failed comparison in the caller.
    if (!finished.wait(20000))
        return Outcome::Running;
    // The body is copied whatever the outcome, which lets outcomes() check that a failed call
    // exposes none.
    if (body)
        *body = call->body();
    return call->outcome();
}

// The rows are already in the percent-encoded form that goes on the wire, with upper-case hex
// digits. Decoding or re-encoding any part of them on the way would change the target.
void tst_protocol_transport::targetIsSentVerbatim_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addRow("plain") << QByteArray("appaction=cursos&username=&password=");
    QTest::addRow("space") << QByteArray("appaction=buscarCursos&txtassunto=a%20b");
    // Decoding would change the meaning here: %26 turned into a bare & would end the value of v
    // and start another parameter, and %23 turned into # would cut the rest off as a fragment.
    QTest::addRow("reserved characters")
        << QByteArray("appaction=x&v=%26%3D%2B%25%2F%3F%23%5B%5D%40");
    // The opposite case: these characters need no escape, so turning ~ into %7E would also break
    // the comparison.
    QTest::addRow("unreserved kept") << QByteArray("appaction=x&v=Az09-._~");
    // UTF-8 sequences of two bytes (%C3%A7) and of four (%F0%9F%98%80).
    QTest::addRow("accents and emoji") << QByteArray("appaction=x&v=a%C3%A7%C3%A3o%F0%9F%98%80");
    // %0A is a line feed, which in its raw form would break the HTTP request line.
    QTest::addRow("quotes, brackets, controls")
        << QByteArray("appaction=x&v=%22%27%3C%3E%0A%09%7F");
}

void tst_protocol_transport::targetIsSentVerbatim()
{
    QFETCH(QByteArray, query);
    m_server->setAnswer(QStringLiteral("x"), "<xml/>");
    // Serves the rows whose appaction is not x (cursos and buscarCursos); they get the same body,
    // so the check at the end holds for the whole table.
    m_server->setFallback({"<xml/>"});
    const QByteArray path = "index.php?option=com_xml_request&" + query;
    QByteArray body;
    QCOMPARE(run(m_server->baseUrl().toUtf8() + path, &body), Outcome::Answered);
    // The base URL ends in a slash and the target begins with one, so "/" + path is the exact
    // request target, byte for byte.
    QCOMPARE(m_server->lastTarget(), "/" + path);
    QCOMPARE(body, QByteArray("<xml/>"));
}

// Each row is something QUrl would put in another form: a raw space would become %20, the raw
// bytes C3 A7 would become %C3%A7, and lower-case hex would name the same byte with a different
// spelling.
void tst_protocol_transport::addressThatUrlWouldRewriteIsNotSent_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addRow("lower-case hex") << QByteArray("v=%c3%a7");
    QTest::addRow("raw space") << QByteArray("v=a b");
    QTest::addRow("broken escape") << QByteArray("v=%zz");
    QTest::addRow("raw non-ASCII") << QByteArray("v=\xc3\xa7");
}

// Rather a failure than a request the server would read differently from what was built.
void tst_protocol_transport::addressThatUrlWouldRewriteIsNotSent()
{
    QFETCH(QByteArray, query);
    // With a fallback in place, a request that did get out would be Answered, so Failed cannot
    // come from a server that had nothing to say.
    m_server->setFallback({"<xml/>"});
    QCOMPARE(run(m_server->baseUrl().toUtf8() + "index.php?" + query), Outcome::Failed);
    // Shows that the failure came before sending, not from the server's reply.
    QCOMPARE(m_server->requestCount(), 0);
}

// bodySize is 0 in every row that is not Answered: a partial or rejected body must not reach the
// caller.
void tst_protocol_transport::outcomes_data()
{
    QTest::addColumn<FakeAcademy::Reply>("reply");
    QTest::addColumn<Outcome>("expected");
    QTest::addColumn<int>("bodySize");
    const QByteArray small = "<xml><a><valor>1</valor></a></xml>";
    const QByteArray atCap(HttpTransport::kMaxAnswerBytes, 'x');
    // One byte apart from atCap, so the two together pin the limit exactly: kMaxAnswerBytes passes
    // and kMaxAnswerBytes + 1 does not.
    const QByteArray overCap(HttpTransport::kMaxAnswerBytes + 1, 'x');
    // Reused for several rows. It is assigned whole before each use, so a flag set for one row
    // does not carry over, and the table keeps its own copy.
    FakeAcademy::Reply r;

    QTest::addRow("answer") << FakeAcademy::Reply{small} << Outcome::Answered << int(small.size());
    QTest::addRow("empty answer") << FakeAcademy::Reply{} << Outcome::Answered << 0;
    r = {small};
    // No length is announced, so the end of the connection is what marks the end of the body.
    r.withoutLength = true;
    QTest::addRow("answer ended by close") << r << Outcome::Answered << int(small.size());
    r = {small, 500};
    QTest::addRow("HTTP 500 with a body") << r << Outcome::Failed << 0;
    r = {{}, 404};
    QTest::addRow("HTTP 404") << r << Outcome::Failed << 0;
    r = {{}, 503};
    QTest::addRow("HTTP 503") << r << Outcome::Failed << 0;
    r = {};
    r.drop = true;
    QTest::addRow("dropped connection") << r << Outcome::Failed << 0;
    r = {small};
    // Five times the 2000 ms deadline set in outcomes(), so the deadline ends the call long before
    // the answer is due.
    r.delayMs = 10000;
    QTest::addRow("time-out") << r << Outcome::Failed << 0;
    // A byte every 50 ms would keep a per-byte time-out of 2 s from ever firing: the
    // deadline counts from the request.
    r = {FakeAcademy::answer(QStringLiteral("1"), QString(100, QLatin1Char('a')))};
    // The 100 letters alone take 100 x 50 ms = 5 s to arrive, past the 2 s deadline, although no
    // gap between bytes is longer than 50 ms.
    r.trickleMs = 50;
    QTest::addRow("trickling past the deadline") << r << Outcome::Failed << 0;
    QTest::addRow("exactly at the cap")
        << FakeAcademy::Reply{atCap} << Outcome::Answered << int(atCap.size());
    // The announced length already gives the excess away, before the body has been read.
    QTest::addRow("over the cap, announced")
        << FakeAcademy::Reply{overCap} << Outcome::Oversize << 0;
    r = {overCap};
    // With no length to check, the excess can only be found by counting the bytes as they come in.
    r.withoutLength = true;
    QTest::addRow("over the cap, unannounced") << r << Outcome::Oversize << 0;
    QTest::addRow("compressed") << FakeAcademy::compressed(FakeAcademy::gzip(small))
                                << Outcome::Answered << int(small.size());
    r = FakeAcademy::compressed(FakeAcademy::gzip(small));
    r.withoutLength = true;
    QTest::addRow("compressed, ended by close") << r << Outcome::Answered << int(small.size());
    // The cap applies to the expanded body. A run of one repeated byte compresses to a small
    // fraction of it, so a check on the received bytes alone would let the next row through.
    QTest::addRow("compressed, exactly at the cap")
        << FakeAcademy::compressed(FakeAcademy::gzip(atCap)) << Outcome::Answered
        << int(atCap.size());
    QTest::addRow("compressed, one byte over the cap")
        << FakeAcademy::compressed(FakeAcademy::gzip(overCap)) << Outcome::Oversize << 0;
    // The fixed gzip header is 10 bytes long, so overwriting four bytes from offset 12 leaves it
    // recognisable and damages what follows.
    QTest::addRow("compressed, corrupt")
        << FakeAcademy::compressed(FakeAcademy::gzip(small).replace(12, 4, "\xff\xff\xff\xff"))
        << Outcome::Unreadable << 0;
    // The request offers gzip only, so an answer labelled deflate is refused by its label; the
    // body itself is plain, readable XML.
    r = {small};
    r.headers = {{"Content-Encoding", "deflate"}};
    QTest::addRow("an encoding not asked for") << r << Outcome::Unreadable << 0;
    r = {small};
    // identity means that no coding was applied, so the body passes through as it is.
    r.headers = {{"Content-Encoding", "identity"}};
    QTest::addRow("identity") << r << Outcome::Answered << int(small.size());
}

void tst_protocol_transport::outcomes()
{
    QFETCH(FakeAcademy::Reply, reply);
    QFETCH(Outcome, expected);
    QFETCH(int, bodySize);
    // Short enough to keep the two deadline rows quick. It has to be set before run() starts the
    // call, and cleanup() puts the normal value back.
    HttpTransport::setDeadlineMs(2000);
    m_server->setReply(QStringLiteral("cursos"), reply);
    QByteArray body;
    QCOMPARE(run(m_server->baseUrl().toUtf8() + "index.php?appaction=cursos", &body), expected);
    QCOMPARE(body.size(), bodySize);
    // At least one rather than exactly one, because a network stack may repeat a GET whose
    // connection was dropped.
    QVERIFY(m_server->requestCount() >= 1);
    // gzip is offered in every row, including those answered without compression.
    QCOMPARE(m_server->received().last().headers.value("accept-encoding"), QByteArray("gzip"));
}

void tst_protocol_transport::refusedConnectionFails()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port; closing the probe leaves a port number on which
    // nothing listens.
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    QCOMPARE(run("http://127.0.0.1:" + QByteArray::number(port) + "/index.php?appaction=x"),
             Outcome::Failed);
}

void tst_protocol_transport::redirectToAnotherOriginFails()
{
    // A second server on another port, which is enough to make it another origin even on the same
    // host.
    FakeAcademy other;
    // If the redirect were followed, this would turn the outcome into Answered.
    other.setFallback({"<xml/>"});
    FakeAcademy::Reply redirect{{}, 302};
    redirect.headers = {{"Location", other.baseUrl().toUtf8() + "index.php?appaction=x"}};
    m_server->setReply(QStringLiteral("x"), redirect);
    QCOMPARE(run(m_server->baseUrl().toUtf8() + "index.php?appaction=x"), Outcome::Failed);
    // The target must not even be contacted; a failure reported after asking it would not be
    // enough.
    QCOMPARE(other.requestCount(), 0);
}

void tst_protocol_transport::redirectWithinOriginIsFollowed()
{
    FakeAcademy::Reply redirect{{}, 302};
    // A Location without scheme or host is resolved against the first address, so the origin stays
    // the same.
    redirect.headers = {{"Location", "/index.php?appaction=y"}};
    m_server->setReply(QStringLiteral("x"), redirect);
    m_server->setAnswer(QStringLiteral("y"), "<xml/>");
    QByteArray body;
    QCOMPARE(run(m_server->baseUrl().toUtf8() + "index.php?appaction=x", &body), Outcome::Answered);
    QCOMPARE(body, QByteArray("<xml/>"));
    // The last target is that of the second request, so the body came from y and not from the
    // redirect itself.
    QCOMPARE(m_server->lastTarget(), QByteArray("/index.php?appaction=y"));
}

void tst_protocol_transport::selfSignedTlsServerIsRefused()
{
    FakeAcademy tls(FakeAcademy::Transport::SelfSignedTls);
    // Ready to answer, so a refusal can only come from the client's side of the handshake.
    tls.setFallback({"<xml/>"});
    const QByteArray address = tls.baseUrl().toUtf8() + "index.php?appaction=x";

    // The server itself works for a client that trusts its certificate...
    QNetworkAccessManager trusting;
    QNetworkRequest request(QUrl::fromEncoded(address));
    // A copy of the default configuration: the added certificate is trusted for this one request
    // and not by HttpTransport.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificate(FakeAcademy::certificate());
    request.setSslConfiguration(config);
    QNetworkReply *reply = trusting.get(request);
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait(10000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("<xml/>"));
    delete reply;
    // The control request above has been counted, so the check at the end compares with this
    // number and not with zero.
    const int answered = tls.requestCount();

    // ...and the app refuses it during the handshake: no request is ever sent.
    QCOMPARE(run(address), Outcome::Failed);
    // The server may notice the broken handshake after the client has given up, hence the retrying
    // check.
    QTRY_VERIFY(tls.tlsHandshakeFailures() >= 1);
    QCOMPARE(tls.requestCount(), answered);
}

// Plain http passes for the loopback host in its three spellings and for no other host, a private
// network address included; https passes for a remote one.
void tst_protocol_transport::allowedAddresses_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("allowed");
    QTest::addRow("https") << QByteArray("https://academia.example/index.php") << true;
    QTest::addRow("http loopback v4") << QByteArray("http://127.0.0.1:8080/") << true;
    QTest::addRow("http localhost") << QByteArray("http://localhost:8080/") << true;
    QTest::addRow("http loopback v6") << QByteArray("http://[::1]:8080/") << true;
    QTest::addRow("http remote") << QByteArray("http://academia.example/") << false;
    QTest::addRow("http private network") << QByteArray("http://192.168.0.10/") << false;
    QTest::addRow("ftp") << QByteArray("ftp://academia.example/") << false;
    // A relative address has neither scheme nor host to judge by, so it is refused.
    QTest::addRow("no host") << QByteArray("index.php?appaction=x") << false;
}

void tst_protocol_transport::allowedAddresses()
{
    QFETCH(QByteArray, address);
    QFETCH(bool, allowed);
    QCOMPARE(HttpTransport::isAllowedAddress(address), allowed);
}

void tst_protocol_transport::inFlightCountsRunningCalls()
{
    HttpTransport *transport = HttpTransport::instance();
    FakeAcademy::Reply slow{"<xml/>"};
    // Keeps both calls unanswered while the count is read.
    slow.delayMs = 200;
    m_server->setReply(QStringLiteral("x"), slow);
    // Attached before the first get(), because starting a call already changes the count.
    QSignalSpy changes(transport, &HttpTransport::inFlightChanged);
    QObject owner;
    const QByteArray address = m_server->baseUrl().toUtf8() + "index.php?appaction=x";
    HttpCall *first = transport->get(address, &owner);
    HttpCall *second = transport->get(address, &owner);
    // Checked before the event loop has run: get() counts a call as soon as it is made.
    QCOMPARE(transport->inFlight(), 2);
    QSignalSpy firstDone(first, &HttpCall::finished);
    QSignalSpy secondDone(second, &HttpCall::finished);
    QTRY_COMPARE(firstDone.count() + secondDone.count(), 2);
    QCOMPARE(transport->inFlight(), 0);
    // Two starts and two ends: 0 to 1, 1 to 2, then back down to 1 and 0, with one signal for each
    // step.
    QCOMPARE(changes.count(), 4);
}

void tst_protocol_transport::abortedCallSignalsNothing()
{
    FakeAcademy::Reply slow{"<xml/>"};
    slow.delayMs = 100;
    m_server->setReply(QStringLiteral("x"), slow);
    FakeAcademy::Reply slower = slow;
    // The witness answers 300 ms after the aborted call would have. Once it is done, a late signal
    // from the aborted call would have been seen.
    slower.delayMs = 400;
    m_server->setReply(QStringLiteral("later"), slower);
    QObject owner;
    const QByteArray base = m_server->baseUrl().toUtf8() + "index.php?appaction=";
    HttpCall *aborted = HttpTransport::instance()->get(base + "x", &owner);
    HttpCall *witness = HttpTransport::instance()->get(base + "later", &owner);
    QSignalSpy abortedDone(aborted, &HttpCall::finished);
    QSignalSpy witnessDone(witness, &HttpCall::finished);
    // The abort has to come while traffic is under way, not before anything was sent.
    QVERIFY(m_server->waitForRequests(1));
    aborted->abort();
    // The outcome is set inside abort(), without a turn of the event loop.
    QCOMPARE(aborted->outcome(), Outcome::Aborted);
    // The aborted answer was due well before the witness's.
    QVERIFY(witnessDone.wait(5000));
    QCOMPARE(abortedDone.count(), 0);
}

void tst_protocol_transport::deletingOwnerCancelsCall()
{
    FakeAcademy::Reply slow{"<xml/>"};
    slow.delayMs = 5000;
    m_server->setReply(QStringLiteral("x"), slow);
    // On the heap, so that it can be destroyed while the call is still waiting for its answer.
    auto *owner = new QObject;
    // A QPointer becomes null when its object is destroyed, so the test can ask about the call
    // without touching freed memory.
    QPointer<HttpCall> call = HttpTransport::instance()->get(
        m_server->baseUrl().toUtf8() + "index.php?appaction=x", owner);
    QVERIFY(m_server->waitForRequests(1));
    QCOMPARE(HttpTransport::instance()->inFlight(), 1);
    delete owner;
    // Checked with no event loop in between: the call goes together with its owner, not through a
    // deferred deletion, and the count falls at the same moment.
    QVERIFY(call.isNull());
    QCOMPARE(HttpTransport::instance()->inFlight(), 0);
}

void tst_protocol_transport::cookiesAreKeptBetweenRequests()
{
    FakeAcademy::Reply login{"<xml/>"};
    login.headers = {{"Set-Cookie", "sessao=abc123; Path=/; HttpOnly"}};
    m_server->setReply(QStringLiteral("userLogin"), login);
    m_server->setAnswer(QStringLiteral("cursos"), "<xml/>");
    const QByteArray base = m_server->baseUrl().toUtf8() + "index.php?appaction=";
    // The two run() calls have different owners, so the cookie has to be kept by the transport and
    // not by a call.
    QCOMPARE(run(base + "userLogin"), Outcome::Answered);
    QCOMPARE(run(base + "cursos"), Outcome::Answered);
    // Just the name and value travel back. Path and HttpOnly are instructions to the client, and
    // Path=/ covers /index.php.
    QCOMPARE(m_server->received().last().headers.value("cookie"), QByteArray("sessao=abc123"));
}

void tst_protocol_transport::inflaterStopsAtItsLimit_data()
{
    QTest::addColumn<qint64>("expanded");
    // The state travels through the table as an int and is turned back into the enum in the test.
    QTest::addColumn<int>("stateValue");
    QTest::addRow("at the limit") << qint64(HttpTransport::kMaxAnswerBytes)
                                  << int(GzipInflater::State::Done);
    // 1 << 30 is 1,073,741,824 bytes.
    QTest::addRow("a gigabyte") << (qint64(1) << 30) << int(GzipInflater::State::TooLarge);
}

// A bomb costs the limit, not its expanded size, and is not even read to its end.
void tst_protocol_transport::inflaterStopsAtItsLimit()
{
    QFETCH(qint64, expanded);
    QFETCH(int, stateValue);
    const auto state = GzipInflater::State(stateValue);
    const QByteArray gz = FakeAcademy::gzipBomb(expanded);
    // Checks the premise: deflate shrinks at most about 1000 to 1, so a gigabyte still needs
    // around 1 MiB of input.
    QVERIFY(gz.size() < 2 * 1024 * 1024);
    GzipInflater inflater(HttpTransport::kMaxAnswerBytes);
    QByteArray out;
    qsizetype fed = 0;
    // Feeds the input in pieces of 16 KiB and stops as soon as the inflater has decided, so fed
    // tells how much input that took.
    while (fed < gz.size() && inflater.state() == GzipInflater::State::More) {
        const qsizetype piece = std::min<qsizetype>(16384, gz.size() - fed);
        inflater.feed(QByteArrayView(gz).sliced(fed, piece), out);
        fed += piece;
    }
    QCOMPARE(inflater.state(), state);
    // Capacity rather than size, since the reserved memory is what counts. The one byte more
    // leaves room to see that the limit was passed.
    QVERIFY(out.capacity() <= HttpTransport::kMaxAnswerBytes + 1);
    if (state == GzipInflater::State::Done) {
        QCOMPARE(out.size(), HttpTransport::kMaxAnswerBytes);
        // Done must mean that the whole input was used, not merely that enough bytes had come out.
        QCOMPARE(fed, gz.size());
    } else {
        // Stopped within the first eighth of the input.
        QVERIFY(fed < gz.size() / 8);
    }
}

// The transport needs an event loop but no windows, so a core application is enough.
QTEST_GUILESS_MAIN(tst_protocol_transport)
#include "tst_protocol_transport.moc"
