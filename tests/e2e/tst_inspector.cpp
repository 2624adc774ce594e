// The inspector of the real app, over a real socket, on the first screen.
#include "InspectorClient.h"

#include <QHostAddress>
#include <QImage>
#include <QJsonArray>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Starts one app process and questions it over the inspector's socket, checking both the replies
// and the refusals. Qt Test runs the private slots in the order declared: initTestCase brings the
// app to an idle login screen, and the tests up to quitEndsTheApp share that process through
// m_app. So a test that opens an alert or alters a control has to undo it, and quitEndsTheApp has
// to stay the last test. Requests go through call(), except for the malformed ones, which are sent
// as raw lines.
class tst_inspector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stackStartsAtLogin();
    void findReportsControls_data();
    void findReportsControls();
    void badRequestsAreRefused_data();
    void badRequestsAreRefused();
    void clickIsARealTap();
    void clickRefusesHiddenControls();
    void setTextReplacesInput();
    void listGivesRowFields();
    void backKeyAsksBeforeExit();
    void tapClosesAlertThroughItsButton();
    void screenshotWritesPng();
    void listensOnLoopbackOnly();
    void startSkipsAPortHeldByAnother();
    void quitEndsTheApp();
    void cleanup();
    void cleanupTestCase();

private:
    QJsonObject call(const QString &cmd, const QJsonObject &fields = {});
    QJsonArray alerts();

    // Declared before m_app so that it is destroyed after it: the folder is removed once the
    // client is gone.
    QTemporaryDir m_home;
    InspectorClient m_app;
};

// A reply without "ok" is still returned. Callers read the missing field as false and fail there,
// and the warning tells which command it was.
QJsonObject tst_inspector::call(const QString &cmd, const QJsonObject &fields)
{
    const QJsonObject reply = m_app.call(cmd, fields);
    if (!reply.contains(u"ok"_s))
        qWarning("reply without \"ok\" to %s", qPrintable(cmd));
    return reply;
}

// Gives an empty array both when no alert is open and when the reply has no such field.
QJsonArray tst_inspector::alerts()
{
    return call(u"state"_s).value(u"alerts"_s).toArray();
}

void tst_inspector::initTestCase()
{
    QVERIFY(m_home.isValid());
    // A home of its own: the app starts signed out and leaves no store behind.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, m_home.path());
    // Where the session sets the XDG variables they win over HOME, so changing HOME alone could
    // leave the app on the user's real folders.
    env.insert(u"XDG_DATA_HOME"_s, m_home.filePath(u"data"_s));
    env.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
    env.insert(u"XDG_CACHE_HOME"_s, m_home.filePath(u"cache"_s));
    QVERIFY2(m_app.start(QStringLiteral(VORLANO_APP), {}, env), qPrintable(m_app.errorString()));
    // The tests that follow query the screen without waiting first, so start-up has to be over
    // here.
    const QJsonObject idle = call(u"waitIdle"_s, {{u"timeoutMs"_s, 15000}});
    QVERIFY2(idle.value(u"ok"_s).toBool(), qPrintable(idle.value(u"error"_s).toString()));
}

void tst_inspector::stackStartsAtLogin()
{
    const QJsonObject reply = call(u"stack"_s);
    QVERIFY(reply.value(u"ok"_s).toBool());
    QCOMPARE(reply.value(u"stack"_s).toArray(), QJsonArray{u"ViewLogin"_s});

    const QJsonObject state = call(u"state"_s);
    QVERIFY(state.value(u"ok"_s).toBool());
    QCOMPARE(state.value(u"menuOpen"_s).toBool(), false);
    QCOMPARE(state.value(u"busy"_s).toBool(), false);
    // The default of -1 makes a reply without the field fail; a plain toInt() would turn its
    // absence into the expected 0.
    QCOMPARE(state.value(u"inFlight"_s).toInt(-1), 0);
    QCOMPARE(state.value(u"alerts"_s).toArray(), QJsonArray());
}

void tst_inspector::findReportsControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("visible");
    // A JSON value rather than a string, to tell null from empty text. QJsonValue() is null, and a
    // field left out of the reply reads as undefined, which is not equal to null: for a missing
    // control the reply must carry "text" as an explicit null.
    QTest::addColumn<QJsonValue>("text");

    QTest::addRow("screen button") << u"btnEntrar"_s << true << true << QJsonValue(u"ENTRAR"_s);
    QTest::addRow("screen input") << u"userName"_s << true << true << QJsonValue(u""_s);
    // The hidden action bar makes its buttons only when it shows.
    QTest::addRow("shell, action bar hidden on login")
        << u"btnMenu"_s << false << false << QJsonValue();
    // Unlike the action bar's button, this one exists while hidden, so its text is an empty string
    // and not null.
    QTest::addRow("shell, closed side menu")
        << u"btnMenuLateral"_s << true << false << QJsonValue(u""_s);
    QTest::addRow("missing") << u"noSuchControl"_s << false << false << QJsonValue();
}

void tst_inspector::findReportsControls()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(bool, visible);
    QFETCH(QJsonValue, text);

    const QJsonObject reply = call(u"find"_s, {{u"name"_s, name}});
    QVERIFY(reply.value(u"ok"_s).toBool());
    QCOMPARE(reply.value(u"exists"_s).toBool(), exists);
    QCOMPARE(reply.value(u"visible"_s).toBool(), visible);
    QCOMPARE(reply.value(u"text"_s), text);
    // Just the type is checked, so a disabled control passes too; a missing control is not asked
    // for the field.
    if (exists)
        QVERIFY(reply.value(u"enabled"_s).isBool());
}

void tst_inspector::badRequestsAreRefused_data()
{
    // Raw bytes, because the first rows are no JSON object and could not be sent through call().
    QTest::addColumn<QByteArray>("line");
    QTest::addRow("not JSON") << QByteArray("hello");
    QTest::addRow("not an object") << QByteArray("[1,2]");
    QTest::addRow("no command") << QByteArray(R"({"name":"btnEntrar"})");
    QTest::addRow("unknown command") << QByteArray(R"({"cmd":"fly"})");
    QTest::addRow("find without name") << QByteArray(R"({"cmd":"find"})");
    QTest::addRow("click on nothing") << QByteArray(R"({"cmd":"click","name":"noSuchControl"})");
    QTest::addRow("setText on a button")
        << QByteArray(R"({"cmd":"setText","name":"btnEntrar","text":"x"})");
    QTest::addRow("list without a model") << QByteArray(R"({"cmd":"list","name":"btnEntrar"})");
    // Relies on no alert being open at this point; with one open, index 0 would exist.
    QTest::addRow("alert not open") << QByteArray(R"({"cmd":"closeAlert","index":0})");
    QTest::addRow("bad swipe direction")
        << QByteArray(R"({"cmd":"swipe","name":"scrllr","direction":"sideways"})");
    QTest::addRow("no scanner") << QByteArray(R"({"cmd":"scan","text":"ABC"})");
}

void tst_inspector::badRequestsAreRefused()
{
    QFETCH(QByteArray, line);
    const QJsonObject reply = m_app.sendLine(line);
    // Compared with an explicit false: toBool() would also accept a reply that has no "ok" at all.
    QCOMPARE(reply.value(u"ok"_s), QJsonValue(false));
    QVERIFY(!reply.value(u"error"_s).toString().isEmpty());
    // The connection stays usable.
    QVERIFY(call(u"stack"_s).value(u"ok"_s).toBool());
}

void tst_inspector::clickIsARealTap()
{
    // The starting state is read, not assumed. If the box starts unchecked, the first tap must
    // give true and the second false.
    const bool before =
        call(u"find"_s, {{u"name"_s, u"checkLembrar"_s}}).value(u"checked"_s).toBool();
    const QJsonObject reply = call(u"click"_s, {{u"name"_s, u"checkLembrar"_s}});
    QVERIFY2(reply.value(u"ok"_s).toBool(), qPrintable(reply.value(u"error"_s).toString()));
    QCOMPARE(call(u"find"_s, {{u"name"_s, u"checkLembrar"_s}}).value(u"checked"_s).toBool(),
             !before);
    // The second tap also puts the box back as the test found it.
    QVERIFY(call(u"click"_s, {{u"name"_s, u"checkLembrar"_s}}).value(u"ok"_s).toBool());
    QCOMPARE(call(u"find"_s, {{u"name"_s, u"checkLembrar"_s}}).value(u"checked"_s).toBool(),
             before);
}

void tst_inspector::clickRefusesHiddenControls()
{
    // The side menu is closed on the login screen; a learner cannot tap its entries.
    const QJsonObject reply = call(u"click"_s, {{u"name"_s, u"btnMenuLateral"_s}});
    QCOMPARE(reply.value(u"ok"_s), QJsonValue(false));
    // The control exists, as findReportsControls shows, so the refusal has to give visibility as
    // its reason.
    QVERIFY(reply.value(u"error"_s).toString().contains(u"not visible"_s));
    QCOMPARE(call(u"state"_s).value(u"menuOpen"_s).toBool(), false);
}

void tst_inspector::setTextReplacesInput()
{
    QVERIFY(call(u"setText"_s, {{u"name"_s, u"userName"_s}, {u"text"_s, u"ana.souza"_s}})
                .value(u"ok"_s)
                .toBool());
    QCOMPARE(call(u"find"_s, {{u"name"_s, u"userName"_s}}).value(u"text"_s).toString(),
             u"ana.souza"_s);
    // Empty text must clear the field, not be taken as nothing to type. It also leaves the user
    // name empty for tapClosesAlertThroughItsButton, which clears just the password.
    QVERIFY(call(u"setText"_s, {{u"name"_s, u"userName"_s}, {u"text"_s, u""_s}})
                .value(u"ok"_s)
                .toBool());
    QCOMPARE(call(u"find"_s, {{u"name"_s, u"userName"_s}}).value(u"text"_s).toString(), u""_s);
}

void tst_inspector::listGivesRowFields()
{
    // The rows can be listed while the menu is closed; tapping one is what needs it on screen.
    const QJsonObject reply = call(u"list"_s, {{u"name"_s, u"appMainMenu"_s}});
    QVERIFY2(reply.value(u"ok"_s).toBool(), qPrintable(reply.value(u"error"_s).toString()));
    const QJsonArray items = reply.value(u"items"_s).toArray();
    QVERIFY(!items.isEmpty());
    QCOMPARE(reply.value(u"count"_s).toInt(), items.size());
    for (const QJsonValue &item : items)
        QVERIFY(!item.toObject().value(u"label"_s).toString().isEmpty());
    // The menu is closed: its rows are off the window and cannot be tapped.
    const QJsonObject tap = call(u"clickItem"_s, {{u"name"_s, u"appMainMenu"_s}, {u"index"_s, 0}});
    QCOMPARE(tap.value(u"ok"_s), QJsonValue(false));
    QCOMPARE(call(u"stack"_s).value(u"stack"_s).toArray(), QJsonArray{u"ViewLogin"_s});
}

void tst_inspector::backKeyAsksBeforeExit()
{
    QVERIFY(call(u"back"_s).value(u"ok"_s).toBool());
    const QJsonArray open = alerts();
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.at(0).toObject().value(u"text"_s).toString(), u"deseja sair da aplicação?"_s);
    QCOMPARE(open.at(0).toObject().value(u"kind"_s).toString(), u"Confirmation"_s);

    // The alert is listed as soon as the back key is answered; its label is looked up once the app
    // is idle.
    QVERIFY(call(u"waitIdle"_s).value(u"ok"_s).toBool());
    const QJsonObject message = call(u"find"_s, {{u"name"_s, u"lblMensagem"_s}});
    QCOMPARE(message.value(u"visible"_s).toBool(), true);
    QCOMPARE(message.value(u"text"_s).toString(), u"deseja sair da aplicação?"_s);

    // Declines the question, so the app goes on running for the tests after this one.
    QVERIFY(call(u"closeAlert"_s, {{u"index"_s, 0}, {u"commit"_s, false}}).value(u"ok"_s).toBool());
    QCOMPARE(alerts(), QJsonArray());
    QVERIFY(m_app.isRunning());
}

void tst_inspector::tapClosesAlertThroughItsButton()
{
    // Empty fields: the sign-in answers with a message, drawn as a pop-up over the screen.
    QVERIFY(call(u"setText"_s, {{u"name"_s, u"password"_s}, {u"text"_s, u""_s}})
                .value(u"ok"_s)
                .toBool());
    QVERIFY(call(u"click"_s, {{u"name"_s, u"btnEntrar"_s}}).value(u"ok"_s).toBool());
    QCOMPARE(alerts().size(), 1);
    QCOMPARE(alerts().at(0).toObject().value(u"text"_s).toString(),
             u"campos login e senha vazios"_s);
    QCOMPARE(call(u"stack"_s).value(u"stack"_s).toArray(), QJsonArray{u"ViewLogin"_s});

    // The tap below needs the pop-up's button on screen, so the app is left to settle first.
    QVERIFY(call(u"waitIdle"_s).value(u"ok"_s).toBool());
    const QJsonObject tap = call(u"click"_s, {{u"name"_s, u"btnOk"_s}});
    QVERIFY2(tap.value(u"ok"_s).toBool(), qPrintable(tap.value(u"error"_s).toString()));
    // Polled, since the alert may close a little after the tap has been answered.
    QTRY_COMPARE(alerts(), QJsonArray());
}

void tst_inspector::screenshotWritesPng()
{
    // Neither "shots" nor "deeper" exists yet: the app has to create the folders on the way.
    const QString path = m_home.filePath(u"shots/deeper/login.png"_s);
    const QJsonObject reply = call(u"screenshot"_s, {{u"path"_s, path}});
    QVERIFY2(reply.value(u"ok"_s).toBool(), qPrintable(reply.value(u"error"_s).toString()));
    QImage image;
    QVERIFY(image.load(path, "PNG"));
    QCOMPARE(image.width(), reply.value(u"width"_s).toInt());
    QCOMPARE(image.height(), reply.value(u"height"_s).toInt());
    // The window is expected in portrait, at least 300 pixels wide.
    QVERIFY(image.width() >= 300 && image.height() > image.width());
    // Something was drawn: not a single flat colour.
    const QRgb corner = image.pixel(0, 0);
    bool varied = false;
    // Samples every seventh pixel both ways and stops at the first that differs from the corner: a
    // 300x600 image takes at most 43 x 86 = 3698 reads.
    for (int y = 0; y < image.height() && !varied; y += 7)
        for (int x = 0; x < image.width() && !varied; x += 7)
            varied = image.pixel(x, y) != corner;
    QVERIFY(varied);
}

void tst_inspector::listensOnLoopbackOnly()
{
    QHostAddress outside;
    // Keeps the last IPv4 address that is not loopback; with none, there is nothing to try and the
    // test is skipped.
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
            outside = address;
    if (outside.isNull())
        QSKIP("no address other than loopback on this machine");
    QTcpSocket socket;
    socket.connectToHost(outside, m_app.port());
    // Passes on a refused connection as well as on three seconds without an answer.
    QVERIFY(!socket.waitForConnected(3000));
}

void tst_inspector::startSkipsAPortHeldByAnother()
{
    // Another process took the port the app was given: the app cannot listen there, and the
    // client must not take the other one's answers for the app's.
    QTcpServer other;
    // Port 0 lets the system pick a free one, which this server then holds for the whole test.
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    // The shared app is still running, so the second one gets a home of its own.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    InspectorClient app;
    app.setFirstPort(other.serverPort());
    QVERIFY2(app.start(QStringLiteral(VORLANO_APP), {}, InspectorClient::homeEnvironment(home)),
             qPrintable(app.errorString()));
    QVERIFY(app.port() != other.serverPort());
    // A zero timeout just looks for a connection already waiting: none may have reached the other
    // server.
    QVERIFY(!other.waitForNewConnection(0));
    QVERIFY(InspectorClient::isOk(app.call(u"stack"_s)));
    // Stopped here and not left to the destructor, so that an unclean end fails the test.
    QVERIFY(app.stop());
}

void tst_inspector::quitEndsTheApp()
{
    QVERIFY(call(u"quit"_s).value(u"ok"_s).toBool());
    QVERIFY(m_app.waitForExit(10000));
    // A crash also ends the process, so the way it ended is checked before the exit code.
    QCOMPARE(m_app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_app.exitCode(), 0);
}

// Runs after each test and each data row, and prints what the app has written so far if that one
// failed.
void tst_inspector::cleanup()
{
    if (QTest::currentTestFailed())
        qInfo("app output so far:\n%s", m_app.output().constData());
}

void tst_inspector::cleanupTestCase()
{
    // False after a normal run, where quitEndsTheApp has ended the app; true when that test was
    // not selected or failed early.
    if (m_app.isRunning())
        m_app.stop();
}

// No GUI application is needed here: the window belongs to the app's own process, and QImage works
// without one.
QTEST_GUILESS_MAIN(tst_inspector)
#include "tst_inspector.moc"
