// Gestures and lists of the inspector on the signed-in screens of the real app,
// against the reference academy server.
#include "AppCase.h"

#include <QJsonArray>
#include <QtTest>

using namespace Qt::StringLiterals;

// Drives the running app through AppCase commands and checks the replies: the side menu by tap and
// swipe, list rows by index, and the QR scanner by its scan and cancel commands. Qt Test runs the
// slots in declaration order on one server, one app and one sign-in, so each starts on the screen
// the previous one left. The row test in particular needs ViewCursos, which the menu entry test
// opens.
class tst_inspector_flow : public QObject, public AppCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menuOpensByTapAndClosesBySwipe();
    void clickItemTapsAMenuEntry();
    void clickItemScrollsToALaterRow();
    void scanOpensTheScannedPage();
    void scanCancelLeavesTheQrScreen();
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
    // The reply's count and its array must agree, because the array size gives the index to tap.
    QCOMPARE(rows.value(u"count"_s).toInt(), items.size());
    QVERIFY2(items.size() > 8, "the demo catalogue should not fit on one screen");
    // Rows count from zero: with 9 items, the fewest the check above lets through, the last is row
    // 8.
    const int last = int(items.size()) - 1;
    const QString title = items.at(last).toObject().value(u"titulo"_s).toString();
    // A missing field also reads as an empty string, so an empty title would make the comparison
    // after the tap prove nothing.
    QVERIFY(!title.isEmpty());

    QVERIFY(clickItem(u"listaCursos"_s, last));
    QVERIFY(idle());
    QCOMPARE(stack().last(), u"ViewCurso"_s);
    QCOMPARE(call(u"find"_s, {{u"name"_s, u"tituloCurso"_s}}).value(u"text"_s).toString(), title);

    QVERIFY(ok(call(u"back"_s)));
    QVERIFY(idle());
    QCOMPARE(stack().last(), u"ViewCursos"_s);
}

// The page attached now, or an empty object.
static QJsonObject attachedPage(const QJsonObject &web)
{
    // A reply without surfaces gives an empty array, so the loop is skipped and the empty object
    // returned.
    for (const QJsonValue &surface : web.value(u"surfaces"_s).toArray())
        if (surface.toObject().value(u"attached"_s).toBool())
            return surface.toObject();
    return {};
}

// Under the inspector the scanner opens without a camera; its reads are the scan command's.
// Several codes in one run, each on a QR code screen of its own.
void tst_inspector_flow::scanOpensTheScannedPage()
{
    // Two different addresses that must both end on a page with the same title.
    const QStringList codes = {m_server.baseUrl() + u"index.php"_s, m_server.baseUrl()};
    for (const QString &code : codes) {
        QVERIFY(openMenuEntry(u"QR"_s));
        QCOMPARE(top(), u"viewQrCode"_s);
        // The scanner's own page, with its way back to the app.
        QTRY_VERIFY(find(u"btnVoltarAoApp"_s).value(u"visible"_s).toBool());
        QCOMPARE(text(u"btnVoltarAoApp"_s), u"Voltar ao App"_s);
        const QJsonObject scanned = call(u"scan"_s, {{u"text"_s, code}});
        QVERIFY2(ok(scanned), qPrintable(scanned.value(u"error"_s).toString()));
        // Both conditions are polled together: the address can match while the page is still
        // loading, and the title is read only once afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(attachedPage(call(u"web"_s)).value(u"url"_s).toString() == code &&
                                     !attachedPage(call(u"web"_s)).value(u"loading"_s).toBool(),
                                 30000);
        QVERIFY(!find(u"btnVoltarAoApp"_s).value(u"visible"_s).toBool());
        QCOMPARE(attachedPage(call(u"web"_s)).value(u"title"_s).toString(),
                 u"Início - Academia Vorlano"_s);
        // Read once: the scanner has closed.
        QCOMPARE(call(u"scan"_s, {{u"text"_s, code}}).value(u"ok"_s), QJsonValue(false));

        QVERIFY(ok(call(u"back"_s)));
        QVERIFY(idle());
        QVERIFY(top() != u"viewQrCode"_s);
        // Polled, as the page may leave the window after the screen has closed; the next code
        // starts with none attached.
        QTRY_VERIFY(attachedPage(call(u"web"_s)).isEmpty());
    }
}

void tst_inspector_flow::scanCancelLeavesTheQrScreen()
{
    // Kept whole, so the comparison after the cancel catches a screen too many as well as one too
    // few.
    const QStringList before = stack();
    QVERIFY(openMenuEntry(u"QR"_s));
    QCOMPARE(top(), u"viewQrCode"_s);
    QTRY_VERIFY(find(u"btnVoltarAoApp"_s).value(u"visible"_s).toBool());
    QVERIFY(ok(call(u"scanCancel"_s)));
    QVERIFY(idle());
    QCOMPARE(stack(), before);
    QCOMPARE(call(u"scanCancel"_s).value(u"ok"_s), QJsonValue(false));
    QVERIFY(attachedPage(call(u"web"_s)).isEmpty());
}

void tst_inspector_flow::cleanupTestCase()
{
    stopApp();
}

QTEST_GUILESS_MAIN(tst_inspector_flow)
#include "tst_inspector_flow.moc"
