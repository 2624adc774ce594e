// Gestures and lists of the inspector on the signed-in screens of the real app,
// against the reference academy server.
#include "AcademyServerProcess.h"
#include "InspectorClient.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class tst_inspector_flow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menuOpensByTapAndClosesBySwipe();
    void clickItemTapsAMenuEntry();
    void clickItemScrollsToALaterRow();
    void cleanupTestCase();

private:
    static bool ok(const QJsonObject &reply) { return InspectorClient::isOk(reply); }
    QJsonObject call(const QString &cmd, const QJsonObject &fields = {})
    {
        return m_app.call(cmd, fields);
    }
    QJsonArray stack() { return call(u"stack"_s).value(u"stack"_s).toArray(); }
    bool menuOpen() { return call(u"state"_s).value(u"menuOpen"_s).toBool(); }
    bool idle() { return ok(call(u"waitIdle"_s, {{u"timeoutMs"_s, 20000}})); }

    QTemporaryDir m_home;
    AcademyServerProcess m_server;
    InspectorClient m_app;
};

void tst_inspector_flow::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_server.start(QStringLiteral(VORLANO_SERVER),
                           {u"--db"_s, m_home.filePath(u"academy.db"_s), u"--quiet"_s}));
    QProcessEnvironment env = InspectorClient::homeEnvironment(m_home);
    QVERIFY2(m_app.start(QStringLiteral(VORLANO_APP), {u"--base-url"_s, m_server.baseUrl()}, env),
             qPrintable(m_app.errorString()));

    QVERIFY(idle());
    QVERIFY(ok(call(u"setText"_s, {{u"name"_s, u"userName"_s}, {u"text"_s, u"ana.souza"_s}})));
    QVERIFY(ok(call(u"setText"_s, {{u"name"_s, u"password"_s}, {u"text"_s, u"academia2026"_s}})));
    QVERIFY(ok(call(u"click"_s, {{u"name"_s, u"btnEntrar"_s}})));
    QVERIFY(idle());
    QCOMPARE(stack().last().toString(), u"ViewHomeUser"_s);
}

void tst_inspector_flow::menuOpensByTapAndClosesBySwipe()
{
    QVERIFY(ok(call(u"click"_s, {{u"name"_s, u"btnMenu"_s}})));
    QVERIFY(menuOpen());
    QVERIFY(idle());
    QCOMPARE(call(u"find"_s, {{u"name"_s, u"btnMenuLateral"_s}}).value(u"visible"_s).toBool(),
             true);

    QVERIFY(ok(call(u"swipe"_s, {{u"name"_s, u"grpMenu"_s}, {u"direction"_s, u"left"_s}})));
    QVERIFY(!menuOpen());
    QVERIFY(idle());
    QCOMPARE(call(u"find"_s, {{u"name"_s, u"btnMenuLateral"_s}}).value(u"visible"_s).toBool(),
             false);
}

void tst_inspector_flow::clickItemTapsAMenuEntry()
{
    QVERIFY(ok(call(u"click"_s, {{u"name"_s, u"btnMenu"_s}})));
    QVERIFY(idle());
    const QJsonArray entries =
        call(u"list"_s, {{u"name"_s, u"appMainMenu"_s}}).value(u"items"_s).toArray();
    int cursos = -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).toObject().value(u"viewKey"_s).toString() == u"cursos"_s)
            cursos = i;
    QVERIFY(cursos >= 0);

    QVERIFY(ok(call(u"clickItem"_s, {{u"name"_s, u"appMainMenu"_s}, {u"index"_s, cursos}})));
    QVERIFY(idle());
    QCOMPARE(stack().last().toString(), u"ViewCursos"_s);
    QVERIFY(!menuOpen());
}

void tst_inspector_flow::clickItemScrollsToALaterRow()
{
    const QJsonObject rows = call(u"list"_s, {{u"name"_s, u"listaCursos"_s}});
    QVERIFY(ok(rows));
    const QJsonArray items = rows.value(u"items"_s).toArray();
    QCOMPARE(rows.value(u"count"_s).toInt(), items.size());
    QVERIFY2(items.size() > 8, "the demo catalogue should not fit on one screen");
    const int last = int(items.size()) - 1;
    const QString title = items.at(last).toObject().value(u"titulo"_s).toString();
    QVERIFY(!title.isEmpty());

    QVERIFY(ok(call(u"clickItem"_s, {{u"name"_s, u"listaCursos"_s}, {u"index"_s, last}})));
    QVERIFY(idle());
    QCOMPARE(stack().last().toString(), u"ViewCurso"_s);
    QCOMPARE(call(u"find"_s, {{u"name"_s, u"tituloCurso"_s}}).value(u"text"_s).toString(), title);

    QVERIFY(ok(call(u"back"_s)));
    QVERIFY(idle());
    QCOMPARE(stack().last().toString(), u"ViewCursos"_s);
}

void tst_inspector_flow::cleanupTestCase()
{
    QVERIFY(m_app.stop());
}

QTEST_GUILESS_MAIN(tst_inspector_flow)
#include "tst_inspector_flow.moc"
