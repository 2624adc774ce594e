// The request cycle: addresses as the server receives them, every answer and failure case,
// the busy overlay, and requests of a discarded screen.
// No shell here: a recorder stands in for the overlay and the alerts.
#include "FakeAcademy.h"
#include "RecordingFeedback.h"
#include "TestSession.h"
#include "navigation/Screen.h"
#include "net/HttpTransport.h"
#include "net/ServerRequest.h"
#include "utils/JoomlaUtils.h"

#include <QSignalSpy>
#include <QTest>

using Overlay = ServerRequest::Overlay;

// Runs real ServerRequest cycles against a local FakeAcademy and checks the address sent, the
// handlers called, the alerts and the overlay. init() gives each case a new session, recorder,
// server and screen and points the base address at that server; cleanup() takes them down and
// waits until the shared transport is idle. A typical case registers a reply under an action,
// wires the handlers to write into m_log, sends, and lets the event loop run until the log is as
// expected. Transport, base address and stored user are shared by the process, so their state must
// not leak between cases.
class tst_protocol_request : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void valueEncoding_data();
    void valueEncoding();
    void trimming_data();
    void trimming();
    void credentialsSuffix_data();
    void credentialsSuffix();
    void answerCases_data();
    void answerCases();
    void refusedConnectionShowsConnectionText();
    void selfSignedServerShowsConnectionText();
    void fieldsReadBeforeAMissingOneStay();
    void overlayModes_data();
    void overlayModes();
    void chainKeepsOverlayOnUntilLastAnswer();
    void discardedScreenRunsNoHandler_data();
    void discardedScreenRunsNoHandler();
    void handlerEndingItsCycle_data();
    void handlerEndingItsCycle();
    void newSendReplacesRunningOne();
    void errorTexts_data();
    void errorTexts();
    void alertTextIsLowerCased();

private:
    // Every handler appends its name; onResult follows the common success/refusal reading.
    void wire(ServerRequest *request);
    QStringList alertTexts() const;
    bool overlay() const { return m_feedback->waiting(); }
    QByteArray prefix(const QByteArray &action) const;

    TestSession m_session; // one for the run: restart() gives each case a fresh context and store
    std::unique_ptr<RecordingFeedback> m_feedback;
    // Owned by hand: made in init(), deleted in cleanup(). A test that deletes it earlier must set
    // it to null.
    FakeAcademy *m_server = nullptr;
    // The screen handed to most requests. Requests that are local variables of a test are gone
    // before cleanup() deletes it.
    QObject *m_screen = nullptr;
    // Names of the handlers run in the current case, in the order of their calls.
    QStringList m_log;
};

void tst_protocol_request::init()
{
    m_session.restart();
    m_feedback = std::make_unique<RecordingFeedback>();
    m_server = new FakeAcademy;
    // The server's address is of use only once it listens, so this comes before the base address
    // is set.
    QVERIFY(m_server->isListening());
    QVERIFY(JoomlaUtils::setJoomlaUrlBase(m_server->baseUrl()));
    m_screen = new QObject;
    m_log.clear();
}

void tst_protocol_request::cleanup()
{
    // Deleting the server is harmless even after refusedConnectionShowsConnectionText(), which has
    // deleted it already and left a null pointer.
    delete m_screen;
    delete m_server;
    m_feedback.reset();
    // The deadline holds for the whole process; without this line the short one from answerCases()
    // would stay in force for later tests.
    HttpTransport::setDeadlineMs(HttpTransport::kDeadlineMs);
    // Lets the event loop run until no transfer is left, so that a late answer cannot reach the
    // next case.
    QTRY_COMPARE(HttpTransport::instance()->inFlight(), 0);
}

// Sets all five handlers. A test that needs another onResult replaces it after this call, and the
// other four keep logging.
void tst_protocol_request::wire(ServerRequest *request)
{
    request->onResult = [this](const AnswerReader &a) {
        // success() throws Unreadable on a bad document, before anything is logged. Such a cycle
        // therefore shows "unreadable" and neither "result" nor "refused".
        if (!a.success()) {
            m_log << QStringLiteral("refused");
            // A refusal's alert comes from this handler, with the server's own message; the alerts
            // for empty, unreadable and failed answers come without the handlers here showing any.
            showAlertMessageToUser(a.message());
            return;
        }
        m_log << QStringLiteral("result");
    };
    request->onEmpty = [this] { m_log << QStringLiteral("empty"); };
    request->onUnreadable = [this] { m_log << QStringLiteral("unreadable"); };
    request->onFault = [this] { m_log << QStringLiteral("fault"); };
    request->onFinished = [this] { m_log << QStringLiteral("finished"); };
}

QStringList tst_protocol_request::alertTexts() const
{
    // Holds the texts since init() made the recorder, so an exact comparison also catches an alert
    // too many.
    return m_feedback->messages();
}

QByteArray tst_protocol_request::prefix(const QByteArray &action) const
{
    // The fixed part of each address up to the action's name; parameters follow, each starting
    // with "&".
    return "/index.php?option=com_xml_request&view=requesttables&tmpl=raw&action=app&appaction=" +
           action;
}

void tst_protocol_request::valueEncoding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("onTheWire");
    // Blanks become %20, one for each, and are not merged. The letter ã is two bytes in UTF-8,
    // hence %C3%A3.
    QTest::addRow("spaces") << QStringLiteral("gestão de  pessoas")
                            << QByteArray("gest%C3%A3o%20de%20%20pessoas");
    QTest::addRow("ampersand and equals") << QStringLiteral("a&b=c") << QByteArray("a%26b%3Dc");
    // A bare plus in a query is commonly read as a blank, so it has to be escaped.
    QTest::addRow("plus") << QStringLiteral("c++") << QByteArray("c%2B%2B");
    QTest::addRow("percent") << QStringLiteral("100%") << QByteArray("100%25");
    QTest::addRow("tilde and unreserved") << QStringLiteral("Az09-._~") << QByteArray("Az09-._~");
    QTest::addRow("accents") << QStringLiteral("ÁÉÍÓÚ çã")
                             << QByteArray("%C3%81%C3%89%C3%8D%C3%93%C3%9A%20%C3%A7%C3%A3");
    // One character outside the basic plane, stored as two UTF-16 units, must come out as a single
    // four-byte UTF-8 sequence.
    QTest::addRow("emoji") << QStringLiteral("ok 😀") << QByteArray("ok%20%F0%9F%98%80");
    QTest::addRow("query delimiters")
        << QStringLiteral("/?#[]@!$'()*,;:")
        << QByteArray("%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A");
    QTest::addRow("line break and quote")
        << QStringLiteral("a\n\"b\"") << QByteArray("a%0A%22b%22");
    // A null value and an empty one look the same to the server: the parameter's name is still
    // sent, with nothing after the equals sign.
    QTest::addRow("absent value") << QString() << QByteArray();
    QTest::addRow("empty value") << QStringLiteral("") << QByteArray();
}

// A search text reaches the server whole, as one value, exactly as the address was built.
void tst_protocol_request::valueEncoding()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, onTheWire);
    m_server->setAnswer(QStringLiteral("buscarCursos"),
                        FakeAcademy::answer(QStringLiteral("1"), QString()));
    ServerRequest buscarCursos(QStringLiteral("buscarCursos"), m_screen);
    wire(&buscarCursos);
    // The credentials go last. Nobody is signed in after init(), so they show up as two empty
    // values in the expected address.
    const QList<Param> params = QList<Param>{{"txtassunto", value}} + credentials();
    buscarCursos.send(params);
    // Waits in the event loop for the whole cycle; a further handler call would make the lists
    // differ.
    QTRY_COMPARE(m_log, (QStringList{QStringLiteral("result"), QStringLiteral("finished")}));
    const QByteArray expected =
        prefix("buscarCursos") + "&txtassunto=" + onTheWire + "&username=&password=";
    // Compares the whole list of received addresses, which also shows that exactly one request was
    // made.
    QCOMPARE(m_server->targets(), QList<QByteArray>{expected});
    // The server sees the path alone, while address() gives the full address. The base already
    // ends with a slash, so mid(1) drops the one that the path begins with.
    QCOMPARE(buscarCursos.address(params), m_server->baseUrl().toUtf8() + expected.mid(1));
}

void tst_protocol_request::trimming_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<QByteArray>("onTheWire");
    // Trimming comes before encoding and touches the ends alone: " maria  silva " becomes
    // maria%20%20silva, with both inner blanks kept.
    QTest::addRow("trimmed") << QStringLiteral("  maria ") << true << QByteArray("maria");
    QTest::addRow("trimmed tabs and line breaks")
        << QStringLiteral("\t maria\r\n") << true << QByteArray("maria");
    QTest::addRow("trimmed keeps inner spaces")
        << QStringLiteral(" maria  silva ") << true << QByteArray("maria%20%20silva");
    QTest::addRow("trimmed to nothing") << QStringLiteral("   ") << true << QByteArray();
    // Without the flag the value goes out unchanged, blanks and line breaks at its ends included.
    QTest::addRow("untrimmed keeps leading spaces")
        << QStringLiteral("  maria ") << false << QByteArray("%20%20maria%20");
    QTest::addRow("untrimmed keeps line break")
        << QStringLiteral("maria\n") << false << QByteArray("maria%0A");
}

void tst_protocol_request::trimming()
{
    QFETCH(QString, value);
    QFETCH(bool, trimmed);
    QFETCH(QByteArray, onTheWire);
    m_server->setAnswer(QStringLiteral("userLogin"),
                        FakeAcademy::answer(QStringLiteral("1"), QString()));
    ServerRequest loginService(QStringLiteral("userLogin"), m_screen);
    wire(&loginService);
    // The third member asks for trimming, and it belongs to the single parameter: the password is
    // trimmed in each row, whatever the row says about the user name.
    loginService.send(
        {{"userName", value, trimmed}, {"password", QStringLiteral(" s3nha "), true}});
    // Waits for the request to arrive, not for its answer. The cycle may be unfinished when the
    // local request goes out of scope, and cleanup() then waits for the transport.
    QVERIFY(m_server->waitForRequests(1));
    QCOMPARE(m_server->lastTarget(),
             prefix("userLogin") + "&userName=" + onTheWire + "&password=s3nha");
}

void tst_protocol_request::credentialsSuffix_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QByteArray>("suffix");
    QTest::addRow("nobody signed in")
        << QString() << QString() << QByteArray("&username=&password=");
    // A stored hash may hold characters with a meaning in a query: + / = must arrive as %2B %2F
    // %3D.
    QTest::addRow("signed in") << QStringLiteral("maria.silva") << QStringLiteral("9f86d0+/=")
                               << QByteArray("&username=maria.silva&password=9f86d0%2B%2F%3D");
}

// The "curso" action carries the user twice; the suffix is read when the request is sent.
void tst_protocol_request::credentialsSuffix()
{
    QFETCH(QString, user);
    QFETCH(QString, hash);
    QFETCH(QByteArray, suffix);
    m_server->setAnswer(QStringLiteral("curso"),
                        FakeAcademy::answer(QStringLiteral("1"), QString()));
    ServerRequest curso(QStringLiteral("curso"), m_screen);
    wire(&curso);
    // Set after the request object was made, on purpose for this check: a user remembered at
    // construction would give the wrong suffix.
    JoomlaUtils::setUsernameJoomla(user);
    JoomlaUtils::setPasswordJoomla(hash);
    curso.send(QList<Param>{{"course_id", QStringLiteral("12")},
                            {"user", JoomlaUtils::usernameJoomla()},
                            {"passw", JoomlaUtils::passwordJoomla()}} +
               credentials());
    QVERIFY(m_server->waitForRequests(1));
    // Derives the first copy from the second by renaming the keys: &username=maria.silva becomes
    // &user=maria.silva, with the same encoded value, and password becomes passw.
    QByteArray twice = suffix;
    twice.replace("&username=", "&user=").replace("&password=", "&passw=");
    QCOMPARE(m_server->lastTarget(), prefix("curso") + "&course_id=12" + twice + suffix);
}

void tst_protocol_request::answerCases_data()
{
    QTest::addColumn<FakeAcademy::Reply>("reply");
    QTest::addColumn<QStringList>("alerts");
    QTest::addColumn<QStringList>("log");
    // The expected texts are in lower case throughout, because alerts are lower-cased before they
    // are shown. Code 1 stands for an answer that cannot be read, code 2 for an empty one.
    const QString code1 = QStringLiteral("erro ao carregar cursos - erro código 1.");
    const QString code2 = QStringLiteral("erro ao carregar cursos - erro código 2.");
    const QString connection = QStringLiteral(
        "ocorreu uma falha na conexão.\npor favor, verifique seu acesso à internet.");
    const QStringList unreadable{QStringLiteral("unreadable"), QStringLiteral("finished")};
    const QStringList fault{QStringLiteral("fault"), QStringLiteral("finished")};
    const auto f = [](const char *name, const char *valor) {
        return FakeAcademy::field(name, QString::fromUtf8(valor));
    };
    // Used for replies that need more than a body. Each new use assigns the whole value first,
    // which clears what the row before had set, such as the status or the drop flag.
    FakeAcademy::Reply r;

    QTest::addRow("success") << FakeAcademy::Reply{FakeAcademy::answer(QStringLiteral("1"),
                                                                       QStringLiteral("ok"))}
                             << QStringList{}
                             << QStringList{QStringLiteral("result"), QStringLiteral("finished")};
    // A refusal is a readable answer: the server's message is shown, lower-cased with its accented
    // letters, and no error code is added.
    QTest::addRow("success other than 1")
        << FakeAcademy::Reply{FakeAcademy::answer(QStringLiteral("0"),
                                                  QStringLiteral("Usuário ou senha INVÁLIDOS"))}
        << QStringList{QStringLiteral("usuário ou senha inválidos")}
        << QStringList{QStringLiteral("refused"), QStringLiteral("finished")};
    // An empty body is told apart from an unreadable one: it has its own handler and its own code.
    QTest::addRow("empty body") << FakeAcademy::Reply{} << QStringList{code2}
                                << QStringList{QStringLiteral("empty"), QStringLiteral("finished")};
    // The value 1 alone is not enough: success() asks for the message too, so this is Unreadable
    // and not a success.
    QTest::addRow("success 1 without message")
        << FakeAcademy::Reply{FakeAcademy::document(f("success", "1"))} << QStringList{code1}
        << unreadable;
    QTest::addRow("value without valor")
        << FakeAcademy::Reply{FakeAcademy::document("<success>1</success>" + f("message", "ok"))}
        << QStringList{code1} << unreadable;
    QTest::addRow("malformed XML") << FakeAcademy::Reply{"<xml><success><valor>1</valor></succ"}
                                   << QStringList{code1} << unreadable;
    QTest::addRow("not an answer document")
        << FakeAcademy::Reply{"<html><body>Manutenção</body></html>"} << QStringList{code1}
        << unreadable;
    // One byte over the limit, the smallest body that must be refused. It is treated as an
    // unreadable answer, not as a connection failure.
    QTest::addRow("oversize") << FakeAcademy::Reply{QByteArray(HttpTransport::kMaxAnswerBytes + 1,
                                                               ' ')}
                              << QStringList{code1} << unreadable;
    // The body would be a valid success, so this row shows that the HTTP status decides before the
    // content is looked at.
    r = {FakeAcademy::answer(QStringLiteral("1"), QStringLiteral("ok")), 500};
    QTest::addRow("HTTP 500") << r << QStringList{connection} << fault;
    r = {};
    r.drop = true;
    QTest::addRow("dropped connection") << r << QStringList{connection} << fault;
    r = {FakeAcademy::answer(QStringLiteral("1"), QStringLiteral("ok"))};
    // Far beyond the 2,000 ms deadline that answerCases() sets, so the client must give up first.
    r.delayMs = 10000;
    QTest::addRow("time-out") << r << QStringList{connection} << fault;
    r = {FakeAcademy::answer(QStringLiteral("1"), QString(100, QLatin1Char('a')))};
    // The answer arrives slowly but does not fall silent. A limit on idle time alone would let it
    // go on, so the deadline has to cover the whole transfer.
    r.trickleMs = 50;
    QTest::addRow("trickling past the deadline") << r << QStringList{connection} << fault;
}

void tst_protocol_request::answerCases()
{
    QFETCH(FakeAcademy::Reply, reply);
    QFETCH(QStringList, alerts);
    QFETCH(QStringList, log);
    // Shortened before sending, so that the time-out rows end after about two seconds; cleanup()
    // puts the normal value back.
    HttpTransport::setDeadlineMs(2000);
    m_server->setReply(QStringLiteral("cursos"), reply);
    ServerRequest cursos(QStringLiteral("cursos"), m_screen);
    wire(&cursos);
    cursos.send(credentials() + QList<Param>{{"tipoVersao", QStringLiteral("2")}});
    // Checked before the event loop runs: send() itself must switch the overlay on and mark the
    // request as running.
    QVERIFY(overlay());
    QVERIFY(cursos.isRunning());
    // The waiting time is well above the deadline of 2,000 ms, so a slow row ends through the
    // transport and not through this macro.
    QTRY_VERIFY_WITH_TIMEOUT(m_log.contains(QStringLiteral("finished")), 10000);
    // The order counts: the handler for the outcome comes first and "finished" last.
    QCOMPARE(m_log, log);
    QCOMPARE(alertTexts(), alerts);
    QVERIFY(!overlay());
    QVERIFY(!cursos.isRunning());
}

void tst_protocol_request::refusedConnectionShowsConnectionText()
{
    // Kept before the server is deleted; afterwards nothing listens at that address and the
    // connection is refused.
    const QString base = m_server->baseUrl();
    delete m_server;
    // cleanup() deletes this pointer again, which is harmless for null alone.
    m_server = nullptr;
    QVERIFY(JoomlaUtils::setJoomlaUrlBase(base));
    ServerRequest trilhas(QStringLiteral("trilhas"), m_screen);
    wire(&trilhas);
    trilhas.send(credentials());
    QTRY_COMPARE(m_log, (QStringList{QStringLiteral("fault"), QStringLiteral("finished")}));
    QCOMPARE(alertTexts(), QStringList{kConnectionFailureText});
    QVERIFY(!overlay());
}

void tst_protocol_request::selfSignedServerShowsConnectionText()
{
    FakeAcademy tls(FakeAcademy::Transport::SelfSignedTls);
    // Answers any action with a success, so if the certificate were accepted the log would show
    // "result" in place of "fault".
    tls.setFallback({FakeAcademy::answer(QStringLiteral("1"), QStringLiteral("ok"))});
    QVERIFY(JoomlaUtils::setJoomlaUrlBase(tls.baseUrl()));
    ServerRequest mensagens(QStringLiteral("mensagens"), m_screen);
    wire(&mensagens);
    mensagens.send(credentials());
    QTRY_COMPARE(m_log, (QStringList{QStringLiteral("fault"), QStringLiteral("finished")}));
    QCOMPARE(alertTexts(), QStringList{kConnectionFailureText});
    // The handshake fails before the request is written, so the address with the credentials in it
    // does not reach the server.
    QCOMPARE(tls.requestCount(), 0);
    QVERIFY(!overlay());
}

// The handler reads top-down; what it filled before the missing element is kept.
void tst_protocol_request::fieldsReadBeforeAMissingOneStay()
{
    // Two good fields, then nivel without its valor, then another good field that must remain
    // unread.
    const QByteArray body = FakeAcademy::answer(
        QStringLiteral("1"), QStringLiteral("ok"),
        FakeAcademy::field("moedas", QStringLiteral("120")) +
            FakeAcademy::field("certificados", QStringLiteral("3")) + "<nivel>sem valor</nivel>" +
            FakeAcademy::field("exercicios", QStringLiteral("9")));
    m_server->setAnswer(QStringLiteral("conquistasTarvel"), body);
    // A dash marks a label that the handler has not written.
    QStringList labels{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                       QStringLiteral("-")};
    ServerRequest conquistas(QStringLiteral("conquistasTarvel"), m_screen);
    wire(&conquistas);
    // Replaces the handler set by wire(), so no "result" entry is logged in this test.
    conquistas.onResult = [&labels](const AnswerReader &a) {
        if (!a.success())
            return;
        labels[0] = a.text("moedas");
        labels[1] = a.text("certificados");
        // Throws Unreadable out of the handler: labels 2 and 3 keep their dash, although
        // exercicios is in the answer. The request catches it and goes on with onUnreadable and
        // onFinished.
        labels[2] = a.text("nivel");
        labels[3] = a.text("exercicios");
    };
    conquistas.send(credentials());
    QTRY_COMPARE(m_log, (QStringList{QStringLiteral("unreadable"), QStringLiteral("finished")}));
    QCOMPARE(labels, (QStringList{QStringLiteral("120"), QStringLiteral("3"), QStringLiteral("-"),
                                  QStringLiteral("-")}));
    QCOMPARE(alertTexts(), QStringList{QStringLiteral(
                               "erro ao carregar informações de desempenho - erro código 1.")});
}

// The rows follow one scheme. A failure ends with the overlay off in each mode. After an answer,
// ShowAndHide and HideOnly leave it off, ShowAndKeep leaves it on, and None leaves it as it was.
// While running, the two Show modes have it on, and the other two do not change it.
void tst_protocol_request::overlayModes_data()
{
    QTest::addColumn<Overlay>("mode");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("before"); // overlay state when sent (another request may hold it)
    QTest::addColumn<bool>("whileRunning");
    QTest::addColumn<bool>("after");
    QTest::addRow("show and hide, answer")
        << Overlay::ShowAndHide << true << false << true << false;
    QTest::addRow("show and hide, failure")
        << Overlay::ShowAndHide << false << false << true << false;
    QTest::addRow("none, answer") << Overlay::None << true << false << false << false;
    QTest::addRow("none leaves it on, answer") << Overlay::None << true << true << true << true;
    QTest::addRow("none, failure still hides") << Overlay::None << false << true << true << false;
    QTest::addRow("show and keep, answer") << Overlay::ShowAndKeep << true << false << true << true;
    QTest::addRow("show and keep, failure")
        << Overlay::ShowAndKeep << false << false << true << false;
    QTest::addRow("hide only, answer") << Overlay::HideOnly << true << true << true << false;
    QTest::addRow("hide only does not show")
        << Overlay::HideOnly << true << false << false << false;
    QTest::addRow("hide only, failure") << Overlay::HideOnly << false << true << true << false;
}

void tst_protocol_request::overlayModes()
{
    QFETCH(Overlay, mode);
    QFETCH(bool, answered);
    QFETCH(bool, before);
    QFETCH(bool, whileRunning);
    QFETCH(bool, after);
    FakeAcademy::Reply reply{FakeAcademy::answer(QStringLiteral("1"), QString())};
    // The failing half of the table is made by dropping the connection.
    reply.drop = !answered;
    reply.delayMs = 50;
    m_server->setReply(QStringLiteral("userLogin"), reply);
    // Puts the overlay into the state another request would have left; this must come before
    // send().
    m_feedback->setWaiting(before);
    ServerRequest loginService(QStringLiteral("userLogin"), m_screen);
    wire(&loginService);
    loginService.send(credentials(), mode);
    // No event loop has run since send(), so this is the state that sending alone produced.
    QCOMPARE(overlay(), whileRunning);
    QTRY_VERIFY(m_log.contains(QStringLiteral("finished")));
    QCOMPARE(overlay(), after);
}

// Two requests in a row under one overlay: on at the first send, off at the second answer.
void tst_protocol_request::chainKeepsOverlayOnUntilLastAnswer()
{
    FakeAcademy::Reply first{FakeAcademy::answer(QStringLiteral("1"), QString())};
    first.delayMs = 100;
    m_server->setReply(QStringLiteral("cursosLancamento"), first);
    m_server->setAnswer(QStringLiteral("conquistasTarvel"), QByteArray()); // empty: code 2
    ServerRequest cursosLancamento(QStringLiteral("cursosLancamento"), m_screen);
    ServerRequest conquistasTarvel(QStringLiteral("conquistasTarvel"), m_screen);
    // The second request alone is wired, so a "finished" in m_log means the end of the whole
    // chain.
    wire(&conquistasTarvel);
    QList<bool> overlayStates;
    // Records each change of the overlay, which shows a short flicker between the two requests
    // that a look at the end would miss.
    const QMetaObject::Connection watch =
        connect(m_feedback.get(), &RecordingFeedback::waitingChanged, this,
                [&] { overlayStates << overlay(); });
    // The result is not used, but the call still throws if the answer cannot be read, which would
    // turn the cycle into a failure.
    cursosLancamento.onResult = [](const AnswerReader &a) { a.success(); };
    // The second request starts inside the first one's last handler. ShowAndKeep has left the
    // overlay on, and HideOnly takes it off when the second ends, even though that one ends with
    // an empty answer.
    cursosLancamento.onFinished = [&] {
        QCOMPARE(m_server->requestCount(), 1);
        conquistasTarvel.send(credentials(), Overlay::HideOnly);
    };
    cursosLancamento.send(credentials(), Overlay::ShowAndKeep);
    QTRY_VERIFY(m_log.contains(QStringLiteral("finished")));
    // The watcher refers to local variables of this test and must not fire after they are gone.
    disconnect(watch);
    // On once and off once: no gap between the two requests.
    QCOMPARE(overlayStates, (QList<bool>{true, false}));
    QCOMPARE(m_server->requestCount(), 2);
    QCOMPARE(alertTexts(), QStringList{QStringLiteral(
                               "erro ao carregar informações de desempenho - erro código 2.")});
}

void tst_protocol_request::discardedScreenRunsNoHandler_data()
{
    QTest::addColumn<bool>("deleteScreen");
    QTest::addColumn<QByteArray>("failure");
    QTest::addRow("discarded, answer due") << false << QByteArray();
    QTest::addRow("discarded, failure due") << false << QByteArray("drop");
    QTest::addRow("deleted, answer due") << true << QByteArray();
}

void tst_protocol_request::discardedScreenRunsNoHandler()
{
    QFETCH(bool, deleteScreen);
    QFETCH(QByteArray, failure);
    // A refusal with a text: if a handler ran by mistake, it would leave a trace both in the log
    // and in the alerts.
    FakeAcademy::Reply slow{FakeAcademy::answer(QStringLiteral("0"), QStringLiteral("recusado"))};
    slow.delayMs = 100;
    slow.drop = failure == "drop";
    m_server->setReply(QStringLiteral("meusCursos"), slow);
    FakeAcademy::Reply later{FakeAcademy::answer(QStringLiteral("1"), QString())};
    // Due at 400 ms, after the 100 ms of the first reply. Once this answer has been handled, the
    // other one has had its time to arrive.
    later.delayMs = 400;
    m_server->setReply(QStringLiteral("trilhas"), later);

    auto *screen = new Screen(QStringLiteral("ViewMeusCursos"), QVariant());
    auto *meusCursos = new ServerRequest(QStringLiteral("meusCursos"), screen);
    wire(meusCursos);
    meusCursos->send(credentials());
    // Makes sure that the request is really under way before its screen goes; otherwise the case
    // could pass without anything to cancel.
    QVERIFY(m_server->waitForRequests(1));
    QVERIFY(overlay());
    QPointer<Screen> guard(screen);
    if (deleteScreen) {
        delete screen;
    } else {
        screen->discard();
        QVERIFY(!overlay());
    }
    // Checked without running the event loop in between: discarding or deleting the screen cancels
    // the transfer at once.
    QCOMPARE(HttpTransport::instance()->inFlight(), 0);

    // A witness request whose answer comes after the dead one's was due.
    ServerRequest witness(QStringLiteral("trilhas"), m_screen);
    bool witnessDone = false;
    // Its own handlers in place of wire(), so that m_log stays empty unless the dead request
    // writes into it.
    witness.onResult = [](const AnswerReader &) {};
    witness.onFinished = [&] { witnessDone = true; };
    // With Overlay::None a successful answer leaves the overlay alone, so its state below still
    // comes from the screen's end.
    witness.send(credentials(), Overlay::None);
    QTRY_VERIFY(witnessDone);
    QCOMPARE(m_log, QStringList{});
    QCOMPARE(alertTexts(), QStringList{});
    QCOMPARE(overlay(), deleteScreen); // only the screen's discard turns it off
    QTRY_VERIFY(guard.isNull());       // a discarded screen without a view goes by itself
}

void tst_protocol_request::handlerEndingItsCycle_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("handler deletes its screen") << QStringLiteral("delete");
    QTest::addRow("handler aborts") << QStringLiteral("abort");
    QTest::addRow("handler sends again") << QStringLiteral("send");
}

// Whatever the result handler does to its own request, the old cycle stops cleanly.
void tst_protocol_request::handlerEndingItsCycle()
{
    QFETCH(QString, how);
    m_server->setAnswer(QStringLiteral("mensagens"),
                        FakeAcademy::answer(QStringLiteral("1"), QString()));
    // Who deletes the screen depends on the case: the handler itself for "delete", the test for
    // the other two.
    auto *screen = new QObject;
    auto *mensagens = new ServerRequest(QStringLiteral("mensagens"), screen);
    wire(mensagens);
    bool resent = false;
    // The screen and the request are captured by value, the rest by reference. After "delete
    // screen" the handler may use neither pointer again and goes straight to the throw.
    mensagens->onResult = [&, screen, mensagens](const AnswerReader &) {
        m_log << QStringLiteral("result");
        if (how == QLatin1String("delete")) {
            delete screen;
        } else if (how == QLatin1String("abort")) {
            mensagens->abort();
        } else if (!resent) {
            // Limits the handler to one further send; without it each answer would start another
            // request.
            resent = true;
            mensagens->send(credentials());
        }
        throw Unreadable(); // must not show the code-1 text for a finished cycle
    };
    mensagens->send(credentials());
    if (how == QLatin1String("send")) {
        QTRY_COMPARE(m_server->requestCount(), 2);
        // The count on the server reaches 2 before the second answer is back, so the log is
        // awaited separately.
        QTRY_COMPARE(m_log.size(), 4);
        // The first cycle leaves just "result", because the new send has replaced it before the
        // throw. The second runs to its end: "result", then "unreadable" from the exception, then
        // "finished".
        QCOMPARE(m_log, (QStringList{QStringLiteral("result"), QStringLiteral("result"),
                                     QStringLiteral("unreadable"), QStringLiteral("finished")}));
        QCOMPARE(alertTexts(),
                 QStringList{QStringLiteral("erro ao carregar mensagens - erro código 1.")});
        delete screen;
    } else {
        // Neither "unreadable" nor "finished" follows: a cycle ended from within its own handler
        // calls no more handlers.
        QTRY_COMPARE(m_log, QStringList{QStringLiteral("result")});
        QCOMPARE(alertTexts(), QStringList{});
        if (how == QLatin1String("abort"))
            delete screen;
    }
    // Off in all three cases, even after the delete; a screen deleted while its answer is still
    // due leaves the overlay on instead.
    QVERIFY(!overlay());
}

void tst_protocol_request::newSendReplacesRunningOne()
{
    FakeAcademy::Reply slow{FakeAcademy::answer(QStringLiteral("1"), QString())};
    // Slow enough for the first request to be unanswered when the second is sent.
    slow.delayMs = 200;
    m_server->setReply(QStringLiteral("buscarMeusCursos"), slow);
    ServerRequest busca(QStringLiteral("buscarMeusCursos"), m_screen);
    wire(&busca);
    busca.send({{"txtassunto", QStringLiteral("a")}});
    // Sent from the same object without running the event loop: the first cycle is given up and
    // calls no handler, so the log holds one pair and not two.
    busca.send({{"txtassunto", QStringLiteral("ab")}});
    QTRY_COMPARE(m_log, (QStringList{QStringLiteral("result"), QStringLiteral("finished")}));
    QVERIFY(!busca.isRunning());
    QVERIFY(!overlay());
    // The replaced transfer must be gone as well, not merely ignored.
    QCOMPARE(HttpTransport::instance()->inFlight(), 0);
}

void tst_protocol_request::errorTexts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("sentence");
    // The action serves as the row's name and as its value. It goes through "%s" because addRow()
    // takes a format string.
    const auto row = [](const char *action, const char *sentence) {
        QTest::addRow("%s", action) << QString::fromUtf8(action) << QString::fromUtf8(sentence);
    };
    row("userLogin", "não foi possível realizar o login");
    row("userRecuperarSenha", "não foi possível resetar senha");
    row("userCadastro", "erro ao carregar dados");
    row("userEditarCadastro", "erro ao carregar dados");
    row("cursosLancamento", "erro ao carregar cursos em lançamento");
    row("conquistasTarvel", "erro ao carregar informações de desempenho");
    // Several actions share one sentence, so the text alone does not tell which request failed.
    row("cursos", "erro ao carregar cursos");
    row("buscarCursos", "erro ao carregar cursos");
    row("buscarMeusCursos", "erro ao carregar cursos");
    row("curso", "erro ao carregar cursos");
    row("userRegistraCurso", "erro ao cadastrar curso");
    row("meusCursos", "erro ao carregar meus cursos");
    row("trilhas", "erro ao carregar trilhas");
    row("conteudosTrilha", "erro ao carregar conteúdos da trilha");
    row("mensagens", "erro ao carregar mensagens");
    row("mensagensExcluir", "erro ao excluir mensagem");
    row("enviarContato", "não foi possível enviar contato");
}

void tst_protocol_request::errorTexts()
{
    QFETCH(QString, action);
    QFETCH(QString, sentence);
    // The sentence and the code are joined the same way for each action: "erro ao carregar cursos"
    // with code 1 gives "erro ao carregar cursos - erro código 1."
    QCOMPARE(actionErrorText(action, 1), sentence + QStringLiteral(" - erro código 1."));
    QCOMPARE(actionErrorText(action, 2), sentence + QStringLiteral(" - erro código 2."));
}

void tst_protocol_request::alertTextIsLowerCased()
{
    // Accented capitals must be lowered too: GESTÃO becomes gestão, which a conversion limited to
    // ASCII would miss.
    showAlertMessageToUser(QStringLiteral("CURSO INSCRITO COM SUCESSO: GESTÃO Ágil"));
    // The recorder lists a kind as an entry of its own after the text, and the kind keeps its
    // capital letter. The call above gives no kind and adds no such entry.
    showAlertMessageToUser(QStringLiteral("Deseja SAIR?"), QStringLiteral("Confirmation"));
    QCOMPARE(alertTexts(),
             (QStringList{QStringLiteral("curso inscrito com sucesso: gestão ágil"),
                          QStringLiteral("deseja sair?"), QStringLiteral("(kind Confirmation)")}));
}

// Unlike the reader's tests, these need an application object, since network and timers run in its
// event loop; a graphical one is not required.
QTEST_GUILESS_MAIN(tst_protocol_request)
#include "tst_protocol_request.moc"
