// Gestures and lists of the inspector on the signed-in screens of the real app,
// against the reference academy server.
#include "AppCase.h"

#include <QJsonArray>
#include <QtTest>

using namespace Qt::StringLiterals;

// The slots run in the order they are declared and share one app process, so each test starts on
// the screen the one before it left. clickItemTapsAMenuEntry ends on ViewCursos, and
// clickItemScrollsToALaterRow reads listaCursos there without navigating first.
class tst_inspector_flow : public QObject, public AppCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menuOpensByTapAndClosesBySwipe();
    void clickItemTapsAMenuEntry();
    void clickItemScrollsToALaterRow();
    void cleanupTestCase();
};

void tst_inspector_flow::initTestCase()
{
    QVERIFY(startServer());
    QVERIFY(startApp());
    QVERIFY(signIn());
    QCOMPARE(stack().last(), u"ViewHomeUser"_s);
}

void tst_inspector_flow::menuOpensByTapAndClosesBySwipe()
{
    QVERIFY(click(u"btnMenu"_s));
    QVERIFY(menuOpen());
    QVERIFY(idle());
    // Checks an item of the menu itself as well as the menuOpen() state, so the flag and what is
    // shown must agree.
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
    QVERIFY(openMenuEntry(u"cursos"_s));
    QCOMPARE(stack().last(), u"ViewCursos"_s);
    QVERIFY(!menuOpen());
}

void tst_inspector_flow::clickItemScrollsToALaterRow()
{
    const QJsonObject rows = call(u"list"_s, {{u"name"_s, u"listaCursos"_s}});
    QVERIFY(ok(rows));
    const QJsonArray items = rows.value(u"items"_s).toArray();
    QCOMPARE(rows.value(u"count"_s).toInt(), items.size());
    // A shorter list could show its last row without scrolling, and the tap below would then prove
    // nothing about scrolling.
    QVERIFY2(items.size() > 8, "the demo catalogue should not fit on one screen");
    const int last = int(items.size()) - 1;
    // Read before the tap: the detail screen's title is compared with it afterwards, which shows
    // that the tap landed on the intended row and not on a neighbour.
    const QString title = items.at(last).toObject().value(u"titulo"_s).toString();
    QVERIFY(!title.isEmpty());

    QVERIFY(clickItem(u"listaCursos"_s, last));
    QVERIFY(idle());
    QCOMPARE(stack().last(), u"ViewCurso"_s);
    QCOMPARE(call(u"find"_s, {{u"name"_s, u"tituloCurso"_s}}).value(u"text"_s).toString(), title);

    QVERIFY(ok(call(u"back"_s)));
    QVERIFY(idle());
    QCOMPARE(stack().last(), u"ViewCursos"_s);
}

void tst_inspector_flow::cleanupTestCase()
{
    stopApp();
}

QTEST_GUILESS_MAIN(tst_inspector_flow)
#include "tst_inspector_flow.moc"
