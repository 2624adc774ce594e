// The "remember me" check box skin drawn offscreen: the empty and the ticked
// box in each of the eight states, at half opacity while disabled.
#include "SkinStage.h"

#include "utils/LayoutUtils.h"

#include <QAccessible>
#include <QtQml/QQmlExtensionPlugin>

// Builds the check box skin ticked and empty under each pointer and enabled state, and checks its
// state name, its picture, its opacity and the pixels it really draws. states_data() lays out the
// eight cases; states() brings the control into one of them, grabs a frame and has tickPixels()
// count the tick's colour inside the picture. That count relies on initTestCase() having painted
// the window in the same page colour that tickPixels() blends with. Two shorter tests cover a tap
// on the label and the accessible name.
Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

// Pixels of the tick's orange, drawn at `opacity` over the page, inside the box.
int tickPixels(const QImage &image, const QRect &box, qreal opacity)
{
    const QColor orange = LayoutUtils::colorActionBarDefaultColor();
    const QColor page = LayoutUtils::colorPageLoginBackgroundColor();
    // Ordinary blending of one channel: 200 over a page of 100 at opacity 0.5 gives 150, and at
    // 1.0 it stays 200.
    auto mix = [&](int a, int b) { return int(a * opacity + b * (1 - opacity)); };
    const QColor tick(mix(orange.red(), page.red()), mix(orange.green(), page.green()),
                      mix(orange.blue(), page.blue()));
    int count = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence `<=`.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may be off by up to 23, which leaves room for rounding and smoothed
            // edges.
            if (qAbs(c.red() - tick.red()) < 24 && qAbs(c.green() - tick.green()) < 24 &&
                qAbs(c.blue() - tick.blue()) < 24)
                ++count;
        }
    }
    return count;
}

} // namespace

class tst_CheckBoxSkin : public QObject
{
    Q_OBJECT

    SkinStage stage;

private slots:
    void initTestCase()
    {
        // The box is drawn white for the dark login page.
        stage.window.setColor(LayoutUtils::colorPageLoginBackgroundColor());
        QVERIFY(stage.exposed());
    }

    void states_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("pointer"); // "", "over" or "down"
        QTest::addColumn<QString>("state");
        QTest::addColumn<qreal>("opacity");
        for (bool checked : {false, true}) {
            // Ticked states add a suffix to the plain name: "down" becomes "downAndSelected".
            const QString sel = checked ? QStringLiteral("AndSelected") : QString();
            const char *suffix = checked ? " ticked" : "";
            QTest::newRow(qPrintable(QStringLiteral("up") + QLatin1String(suffix)))
                << true << checked << QString() << QStringLiteral("up") + sel << 1.0;
            QTest::newRow(qPrintable(QStringLiteral("over") + QLatin1String(suffix)))
                << true << checked << QStringLiteral("over") << QStringLiteral("over") + sel << 1.0;
            QTest::newRow(qPrintable(QStringLiteral("down") + QLatin1String(suffix)))
                << true << checked << QStringLiteral("down") << QStringLiteral("down") + sel << 1.0;
            QTest::newRow(qPrintable(QStringLiteral("disabled") + QLatin1String(suffix)))
                << false << checked << QString() << QStringLiteral("disabled") + sel << 0.5;
        }
    }
    void states()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        QFETCH(QString, pointer);
        QFETCH(QString, state);
        QFETCH(qreal, opacity);

        QQuickItem *box = stage.show(
            "SkinCheckBoxLembrar { text: \"Lembrar meus dados\"; hoverEnabled: true; enabled: " +
            QByteArray(enabled ? "true" : "false") +
            "; checked: " + QByteArray(checked ? "true" : "false") + " }");
        QVERIFY(box);
        QQuickItem *picture = box->property("indicator").value<QQuickItem *>();
        QVERIFY(picture);
        const QPoint onBox = picture->mapToScene(QPointF(picture->width() / 2, 2)).toPoint();
        if (!pointer.isEmpty())
            QTest::mouseMove(&stage.window, onBox);
        // The press follows the move above, so a "down" row reaches the box as a hovering pointer
        // first. The button stays held until the end of the test, while everything is measured.
        if (pointer == QLatin1String("down"))
            QTest::mousePress(&stage.window, Qt::LeftButton, {}, onBox);

        QTRY_COMPARE(box->property("skinState").toString(), state);
        // The picture depends on the tick alone; the pointer never changes it.
        QCOMPARE(picture->property("source").toUrl(),
                 checked ? LayoutUtils::imageCheckBoxSelectedUrl()
                         : LayoutUtils::imageCheckBoxNotSelectedUrl());
        QCOMPARE(picture->opacity(), opacity);
        QQuickItem *label = box->property("labelDisplay").value<QQuickItem *>();
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), QStringLiteral("Lembrar meus dados"));
        // The text starts at the label's x plus its left padding, and that point must not lie
        // under the picture. A label at 0 with a padding of 30 clears a picture 24 wide.
        QVERIFY(label->x() + label->property("leftPadding").toReal() >= picture->width());

        // The ticked picture shows its tick, at the state's opacity; the empty one none.
        const QRect area = QRectF(picture->mapToScene(QPointF(0, 0)), picture->size()).toRect();
        // A frame grabbed before the picture has loaded would hold no tick, so a ticked row would
        // fail and an empty one would pass without proving anything.
        QTRY_VERIFY(picture->property("status").toInt() == 1); // Image.Ready
        const int ticks = tickPixels(stage.frame(), area, opacity);
        // A tick needs more than 10 matching pixels, while an empty box may not have even one.
        QVERIFY2(checked ? ticks > 10 : ticks == 0, qPrintable(QString::number(ticks)));

        if (pointer == QLatin1String("down")) {
            // The box toggles on release, not on press, which is why the state above still carried
            // the old tick.
            QTest::mouseRelease(&stage.window, Qt::LeftButton, {}, onBox);
            QTRY_COMPARE(box->property("checked").toBool(), !checked);
        }
    }

    // A tap on the label toggles the box too.
    void labelToggles()
    {
        // Starts ticked, so reading "up" rather than "upAndSelected" after the click proves that
        // the tick has gone.
        QQuickItem *box = stage.show("SkinCheckBoxLembrar { text: \"Lembrar meus dados\"; "
                                     "checked: true }");
        QVERIFY(box);
        QQuickItem *label = box->property("labelDisplay").value<QQuickItem *>();
        // Ten in from the label's right end, well away from the picture.
        const QPoint onLabel =
            label->mapToScene(QPointF(label->width() - 10, label->height() / 2)).toPoint();
        QTest::mouseClick(&stage.window, Qt::LeftButton, {}, onLabel);
        QTRY_COMPARE(box->property("skinState").toString(), QStringLiteral("up"));
    }

    void readOutByItsLabel()
    {
        QAccessible::setActive(true);
        QQuickItem *box = stage.show("SkinCheckBoxLembrar { text: \"Lembrar meus dados\" }");
        QVERIFY(box);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Lembrar meus dados"));
    }
};

QTEST_MAIN(tst_CheckBoxSkin)
#include "tst_check_box_skin.moc"
