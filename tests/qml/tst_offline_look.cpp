// The offline band drawn offscreen: every screen that shows kept answers draws it at its top, in
// the theme's colours, with the screen's text; a screen with live answers draws none.
#include "LastKnownFixture.h"
#include "Pixels.h"
#include "ScreenLook.h"

#include "components/quenzo/dialog/Alert.h"
#include "utils/LayoutUtils.h"
#include "vorlano_tarvel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Each kind of screen is opened twice: first with a live answer, which is stored, then with the
// connection dropped, so that the stored answer shows under the band. The second opening depends
// on the first one's writes being finished. The kinds come from the fixture, one data row each.
Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

using namespace lastknown;

class tst_OfflineLook : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenLook> look;

    // A screen of this kind that is already current is popped first, so the push makes a new one
    // that asks the server again. Alerts are closed because they would cover or dim the pixels
    // checked later.
    bool reopen(const Kind &kind)
    {
        ScreenStack *stack = vorlano_tarvel::instance()->mainvn();
        if (stack->current() && stack->current()->kind() == kind.screen)
            stack->pop();
        if (!look->settle() || !look->push(kind.screen, kind.data))
            return false;
        for (Alert *alert : vorlano_tarvel::instance()->openAlerts())
            alert->close(false);
        return QTest::qWaitFor([] { return vorlano_tarvel::instance()->openAlerts().isEmpty(); }) &&
               look->settle();
    }

private slots:
    void initTestCase()
    {
        look = std::make_unique<ScreenLook>();
        QVERIFY(look->start());
    }
    void cleanupTestCase() { look.reset(); }

    void bandOverKeptAnswers_data() { addKindRows(); }
    void bandOverKeptAnswers()
    {
        QFETCH(QString, kind);
        const Kind k = kinds().value(kind);
        look->server().setAnswer(k.action, k.answer(QStringLiteral("visto")));
        QVERIFY(reopen(k));
        QVERIFY(!look->item(QStringLiteral("offlineBand")));
        // Without this wait the second opening could come before the answer is stored.
        look->lastKnown().waitForWrites();

        look->server().setReply(k.action, FakeAcademy::dropped());
        QVERIFY(reopen(k));
        QQuickItem *band = look->item(QStringLiteral("offlineBand"));
        QVERIFY(band);
        QVERIFY(band->property("text").toString().startsWith(u"Sem conexão — dados de "));
        const QPointF topLeft = band->mapToScene({0, 0});
        QVERIFY(band->height() > 10);
        QCOMPARE(band->width(), look->window()->width());
        // Near the top of the page, under the action bar (and the catalogue's search band).
        QVERIFY2(topLeft.y() < look->window()->height() / 4,
                 qPrintable(QString::number(topLeft.y())));

        const QImage frame = look->frame(QStringLiteral("offline-") + k.screen);
        const qreal dpr = frame.devicePixelRatio();
        // Four units inside the band's top left corner, scaled to image pixels: a band at y 56
        // with ratio 2 is read at (8, 120).
        const QColor middle = frame.pixelColor(int(4 * dpr), int((topLeft.y() + 4) * dpr));
        QVERIFY2(colourNear(middle, LayoutUtils::colorOfflineBandBackgroundColor(), 8),
                 qPrintable(middle.name()));
    }
};

QTEST_MAIN(tst_OfflineLook)
#include "tst_offline_look.moc"
