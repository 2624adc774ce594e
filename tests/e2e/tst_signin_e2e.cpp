// Sign-in against the reference academy server, through the real app's inspector,
// with the real keychain: signed in again at the next start, signed out after "SAIR".
#include "AcademyServerProcess.h"
#include "InspectorClient.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

// The two tests depend on their order: the first leaves the account signed in, and the second
// expects its first start to open on ViewHomeUser. Both use the same server and data folder, while
// each start of the app is a new process.
class tst_SigninE2e : public QObject
{
    Q_OBJECT

    AcademyServerProcess server;
    QTemporaryDir data;
    // Null until startApp() runs, which replaces the client each time. A restart in a test is
    // therefore app->stop() followed by startApp().
    std::unique_ptr<InspectorClient> app;

    void startApp()
    {
        // Only the data and cache folders are replaced; the app inherits the rest of the
        // environment. The folders stay the same for every start, so what one run stores is there
        // for the next.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The app's store lives in this test's folder.
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), data.filePath(QStringLiteral("cache")));
        app = std::make_unique<InspectorClient>();
        QVERIFY2(app->start(QStringLiteral(VORLANO_APP),
                            {QStringLiteral("--base-url"), server.baseUrl()}, env),
                 qPrintable(app->errorString()));
    }
    QStringList stack()
    {
        // Waiting for idle first keeps the list from being read while a sign-in or a screen change
        // is still under way.
        const QJsonObject idle = app->call(QStringLiteral("waitIdle"), {{"timeoutMs", 20000}});
        // On failure QVERIFY2 does a bare return, which a function returning QStringList can't
        // contain. The lambda takes that return, so the failure is recorded and the stack is still
        // read.
        [&] { QVERIFY2(idle.value("ok").toBool(), qPrintable(idle.value("error").toString())); }();
        QStringList kinds;
        for (const QJsonValue &v : app->call(QStringLiteral("stack")).value("stack").toArray())
            kinds << v.toString();
        return kinds;
    }
    bool ok(const QJsonObject &reply) { return reply.value("ok").toBool(); }

private slots:
    void initTestCase()
    {
        QVERIFY(data.isValid());
        QVERIFY(
            server.start(QStringLiteral(VORLANO_SERVER),
                         {QStringLiteral("--db"), data.filePath(QStringLiteral("academy.db"))}));
    }

    void signInThenRestartSignsInByItself()
    {
        startApp();
        QCOMPARE(stack(), QStringList{QStringLiteral("ViewLogin")});
        // The spaces around the name are deliberate: signing in has to succeed with them.
        QVERIFY(ok(app->call("setText", {{"name", "userName"}, {"text", " ana.souza "}})));
        QVERIFY(ok(app->call("setText", {{"name", "password"}, {"text", "academia2026"}})));
        QVERIFY(ok(app->call("click", {{"name", "btnEntrar"}})));
        QCOMPARE(stack(),
                 (QStringList{QStringLiteral("ViewLogin"), QStringLiteral("ViewHomeUser")}));
        QVERIFY(app->stop());

        // Nothing is typed after this start, so reaching ViewHomeUser depends on what the first
        // run kept.
        startApp();
        QCOMPARE(stack(),
                 (QStringList{QStringLiteral("ViewLogin"), QStringLiteral("ViewHomeUser")}));
        QVERIFY(app->call("state").value("alerts").toArray().isEmpty());
        QVERIFY(app->stop());
    }

    void sairSignsOutForTheNextStartToo()
    {
        startApp();
        QCOMPARE(stack(),
                 (QStringList{QStringLiteral("ViewLogin"), QStringLiteral("ViewHomeUser")}));
        QVERIFY(ok(app->call("click", {{"name", "btnMenu"}})));
        // Polled, because the menu may still be opening when the click is answered.
        QTRY_VERIFY(app->call("state").value("menuOpen").toBool());
        const QJsonObject menu = app->call("list", {{"name", "appMainMenu"}});
        const QJsonArray items = menu.value("items").toArray();
        QCOMPARE(items.size(), 9);
        QCOMPARE(items.last().toObject().value("label").toString(), QStringLiteral("SAIR"));
        // Index 8 is the last of the nine entries, just checked to be SAIR.
        QVERIFY(ok(app->call("clickItem", {{"name", "appMainMenu"}, {"index", 8}})));
        QCOMPARE(stack(), QStringList{QStringLiteral("ViewLogin")});
        QVERIFY(app->stop());

        // A fresh process must stay on the login screen, which shows that signing out also removed
        // what the automatic sign-in used.
        startApp();
        QCOMPARE(stack(), QStringList{QStringLiteral("ViewLogin")});
        const QJsonObject form = app->call("find", {{"name", "btnEntrar"}});
        QVERIFY(form.value("visible").toBool());
        QVERIFY(app->stop());
    }
};

QTEST_GUILESS_MAIN(tst_SigninE2e)
#include "tst_signin_e2e.moc"
