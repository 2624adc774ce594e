// The button skins drawn offscreen: one rectangle per state, the colours of
// each skin, the size limits, and what each shows of its button.
#include "Pixels.h"
#include "SkinStage.h"

#include "utils/LayoutUtils.h"

#include <QAccessible>
#include <QtQml/QQmlExtensionPlugin>

// Builds every button skin from a QML snippet, drives it with mouse events and property changes,
// and compares its parts, colours, sizes and accessible name with tables of expected values. A row
// names a skin, button() writes the snippet, the stage builds it, and part() and shownRectangles()
// look inside the result. The tests share one stage, and so one window and one pointer, which is
// why a test that presses the mouse also releases it. Each test starts from its own show() and
// keeps no control from the one before.
Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

// Feeds skinRows() and contentOfLabelSkins_data(). A skin added here gets those tests by itself,
// but its colours and size limits need rows of their own in partsAndColours_data() and
// sizeLimits_data().
const QStringList kSkins = {QStringLiteral("SkinDefaultButton"),
                            QStringLiteral("SkinDefaultButtonRosa"),
                            QStringLiteral("SkinButtonRosa"),
                            QStringLiteral("SkinButtonEntrarLogin"),
                            QStringLiteral("SkinButtonInscrevase"),
                            QStringLiteral("SkinButtonConheca"),
                            QStringLiteral("SkinButtonProx"),
                            QStringLiteral("SkinButtonViewInicial3"),
                            QStringLiteral("SkinButtonViewInicial4"),
                            QStringLiteral("SkinButtonTranslucentDefault"),
                            QStringLiteral("SkinDefaultButtonTranslucent"),
                            QStringLiteral("SkinDefaultButtonTranslucentFontBlack"),
                            QStringLiteral("SkinVoltarAoTopoTranslucent"),
                            QStringLiteral("SkinButtonBuscar"),
                            QStringLiteral("SkinButtonMenu")};

// The word ENTRAR is also the expected answer in contentOfLabelSkins() and readOutByTheirLabel(),
// so it has to change in all three places together.
const QByteArray kLabelAndIcon = "text: \"ENTRAR\"; icon.source: LayoutUtils.getImageIr(); "
                                 "icon.width: 24; icon.height: 24";

// button("SkinButtonRosa", "width: 300") gives `SkinButtonRosa { hoverEnabled: true; text:
// "ENTRAR"; ...; width: 300 }`. Passing `content` replaces the label and the icon altogether. A
// property may stand in `content` or in `extra` but not in both, because QML refuses to set one
// twice. Hover is switched on explicitly so that the "over" state can be reached whatever the
// platform's default.
QByteArray button(const QString &skin, const QByteArray &extra = {},
                  const QByteArray &content = kLabelAndIcon)
{
    return skin.toUtf8() + " { hoverEnabled: true; " + content + "; " + extra + " }";
}

// Gives null both when the skin has no such property and when the property holds no item, so a
// null answer means the part is absent.
QQuickItem *part(QQuickItem *control, const char *name)
{
    return control->property(name).value<QQuickItem *>();
}

// The names come back in a fixed order, so comparing with a list of one proves at once that this
// rectangle shows and that the others do not.
QStringList shownRectangles(QQuickItem *control)
{
    QStringList shown;
    for (const char *name : {"bgRect", "bgRectDown", "bgRectDisabled"}) {
        if (QQuickItem *rect = part(control, name); rect && rect->isVisible())
            shown << QLatin1String(name);
    }
    return shown;
}

// Far enough apart to read one on the other.
bool readable(QColor label, QColor fill)
{
    // Squared distance in RGB, set against 80 * 80 = 6400 to avoid a root. White on 0xBA1653
    // differs by 69, 233 and 172, which gives 88634 and passes; white on white gives 0 and fails.
    // Alpha is not counted.
    const int dr = label.red() - fill.red(), dg = label.green() - fill.green(),
              db = label.blue() - fill.blue();
    return dr * dr + dg * dg + db * db > 80 * 80;
}

const ColourNear near{6};

} // namespace

class tst_ButtonSkins : public QObject
{
    Q_OBJECT

    SkinStage stage;

    // Rows are named after the skin, so a failure names the skin at fault.
    void skinRows()
    {
        QTest::addColumn<QString>("skin");
        for (const QString &skin : kSkins)
            QTest::newRow(qPrintable(skin)) << skin;
    }

private slots:
    // When this check fails, Qt Test runs none of the other tests: mouse events and grabs need a
    // window that is on screen.
    void initTestCase() { QVERIFY(stage.exposed()); }

    void disabledShowsOnlyItsRectangle_data() { skinRows(); }
    void disabledShowsOnlyItsRectangle()
    {
        QFETCH(QString, skin);
        // Built disabled, then taken through up, over and down on the same control, so the changes
        // between states are tested as well as the states.
        QQuickItem *b = stage.show(button(skin, "enabled: false"));
        QVERIFY(b);
        QCOMPARE(b->property("skinState").toString(), QStringLiteral("disabled"));
        QCOMPARE(shownRectangles(b), QStringList{QStringLiteral("bgRectDisabled")});

        b->setProperty("enabled", true);
        QCOMPARE(b->property("skinState").toString(), QStringLiteral("up"));
        QCOMPARE(shownRectangles(b), QStringList{QStringLiteral("bgRect")});

        // Hovering keeps the normal rectangle; pressing swaps it for the pressed one.
        const QPoint centre = stage.centre(b);
        QTest::mouseMove(&stage.window, centre);
        // Polled, because the item may learn of the pointer a little after the move has been sent.
        QTRY_COMPARE(b->property("skinState").toString(), QStringLiteral("over"));
        QCOMPARE(shownRectangles(b), QStringList{QStringLiteral("bgRect")});
        QTest::mousePress(&stage.window, Qt::LeftButton, {}, centre);
        QCOMPARE(b->property("skinState").toString(), QStringLiteral("down"));
        QCOMPARE(shownRectangles(b), QStringList{QStringLiteral("bgRectDown")});
        QTest::mouseRelease(&stage.window, Qt::LeftButton, {}, centre);
        // The pointer still lies on the button after the release, but "up" and "over" share the
        // normal rectangle, so the check holds in either state.
        QCOMPARE(shownRectangles(b), QStringList{QStringLiteral("bgRect")});

        // The label and the icon lie in front of whichever rectangle shows.
        QQuickItem *background = b->property("background").value<QQuickItem *>();
        QQuickItem *content = b->property("contentItem").value<QQuickItem *>();
        // Among siblings the higher z is drawn in front, and at equal z the later child. Both
        // checks are needed: the first allows a tie and the second settles it.
        QVERIFY(background->z() <= content->z());
        QVERIFY(b->childItems().indexOf(background) < b->childItems().indexOf(content));
    }

    // What each skin shows, its parts, and its colours in the three states.
    void partsAndColours_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("fillPart");
        QTest::addColumn<QColor>("normal"); // invalid: translucent action bar green
        QTest::addColumn<QColor>("down");
        QTest::addColumn<QColor>("disabled");
        QTest::addColumn<QColor>("font");

        const QColor theme = LayoutUtils::colorButtonDefaultColor();
        const QColor themeDown = LayoutUtils::colorButtonDefaultDownColor();
        const QColor themeDisabled = LayoutUtils::colorButtonDefaultDisabledColor();
        const QColor themeFont = LayoutUtils::colorButtonDefaultFontColor();
        // `none` stays a default QColor, which is invalid. partsAndColours() takes it as "no fixed
        // colour" and checks a rule in its place.
        const QColor white(0xFFFFFF), cyan(0x31C9FD), cyanDown(0x1794E3), none;
        for (const char *s : {"SkinDefaultButton", "SkinDefaultButtonRosa"})
            QTest::newRow(s) << QString::fromLatin1(s) << true << true << true << theme << themeDown
                             << themeDisabled << themeFont;
        for (const char *s : {"SkinButtonRosa", "SkinButtonEntrarLogin"})
            QTest::newRow(s) << QString::fromLatin1(s) << true << false << true << QColor(0xBA1653)
                             << themeDown << themeDisabled << white;
        // White on white would hide the label: it takes the default button's blue.
        QTest::newRow("SkinButtonInscrevase")
            << QStringLiteral("SkinButtonInscrevase") << true << false << true << white
            << QColor(0x0B3154) << themeDisabled << theme;
        for (const char *s : {"SkinButtonConheca", "SkinButtonProx", "SkinButtonViewInicial3",
                              "SkinButtonViewInicial4"})
            QTest::newRow(s) << QString::fromLatin1(s) << true << true << false << cyan << cyanDown
                             << cyanDown << white;
        for (const char *s : {"SkinButtonTranslucentDefault", "SkinDefaultButtonTranslucent",
                              "SkinVoltarAoTopoTranslucent"})
            QTest::newRow(s) << QString::fromLatin1(s) << true << true << true << none << none
                             << none << themeFont;
        QTest::newRow("SkinDefaultButtonTranslucentFontBlack")
            << QStringLiteral("SkinDefaultButtonTranslucentFontBlack") << true << true << true
            << none << none << none << white;
        QTest::newRow("SkinButtonBuscar") << QStringLiteral("SkinButtonBuscar") << false << true
                                          << true << none << none << none << white;
        // The menu has a fixed normal colour only. Its other two are left invalid, and the test
        // asks no more of them than that they are not fully transparent.
        QTest::newRow("SkinButtonMenu") << QStringLiteral("SkinButtonMenu") << true << true << false
                                        << LayoutUtils::colorActionBarDefaultButtonColor()
                                        << QColor() << QColor() << QColor(0x3A3D41);
    }
    void partsAndColours()
    {
        QFETCH(QString, skin);
        QFETCH(bool, label);
        QFETCH(bool, icon);
        QFETCH(bool, fillPart);
        QFETCH(QColor, normal);
        QFETCH(QColor, down);
        QFETCH(QColor, disabled);
        QFETCH(QColor, font);

        QQuickItem *b = stage.show(button(skin));
        QVERIFY(b);
        QCOMPARE(part(b, "labelDisplay") != nullptr, label);
        QCOMPARE(part(b, "iconDisplay") != nullptr, icon);
        if (icon)
            QVERIFY(part(b, "iconDisplay")->isVisible());
        // Asks the meta-object whether the property exists, since reading a missing property would
        // give only an invalid value and no error.
        QCOMPARE(b->metaObject()->indexOfProperty("bgFill") >= 0, fillPart);
        QCOMPARE(b->property("buttonFontColor").value<QColor>(), font);

        auto fillOf = [&](const char *name) {
            return part(b, name)->property("color").value<QColor>();
        };
        const QColor green = LayoutUtils::colorActionBarDefaultButtonColor();
        const QList<std::pair<const char *, QColor>> rects = {
            {"bgRect", normal}, {"bgRectDown", down}, {"bgRectDisabled", disabled}};
        // Each rectangle takes one of three paths. SkinButtonRosa has 0xBA1653 in its row, so its
        // normal fill must equal that. The menu's invalid entries need just some alpha.
        // SkinButtonBuscar has no fixed colours, so all three of its fills must be partly
        // transparent and have the action bar button's red, green and blue.
        for (const auto &[name, expected] : rects) {
            const QColor fill = fillOf(name);
            if (expected.isValid()) {
                QCOMPARE(fill, expected);
            } else if (skin == QLatin1String("SkinButtonMenu")) {
                QVERIFY2(fill.alpha() > 0, name); // its own fill, drawn
            } else {
                QVERIFY2(fill.alpha() > 0 && fill.alpha() < 255, name);
                // rgb() reports the colour as opaque, so alpha drops out of this comparison; the
                // line before has already tested it.
                QCOMPARE(fill.rgb(), green.rgb());
            }
        }
        // `bgFill` has to follow the normal rectangle, also in the skins whose fill is
        // translucent.
        if (fillPart)
            QCOMPARE(b->property("bgFill").value<QColor>(), fillOf("bgRect"));
        // `border` is an object of its own inside the rectangle, so its colour takes two reads.
        if (skin == QLatin1String("SkinButtonMenu"))
            QCOMPARE(part(b, "bgRect")
                         ->property("border")
                         .value<QObject *>()
                         ->property("color")
                         .value<QColor>(),
                     LayoutUtils::colorVerticalMenuButtonBorderColor());
        // The translucent skins and the menu read the action bar's button colour.
        if (b->metaObject()->indexOfMethod("getActionBarButtonColor()") >= 0) {
            QVariant answer;
            // A function written in QML without a return type hands its result back as a QVariant,
            // so the return argument must be one too.
            QVERIFY(QMetaObject::invokeMethod(b, "getActionBarButtonColor",
                                              Q_RETURN_ARG(QVariant, answer)));
            QCOMPARE(answer.value<QColor>(), green);
        } else {
            // A skin without the function must have a fixed normal colour in its row. An invalid
            // normal colour is thus accepted only where the skin can name the action bar's colour
            // itself.
            QVERIFY(normal.isValid());
        }
    }

    // No label vanishes into its own rectangle, in any state.
    void labelsReadable_data() { skinRows(); }
    void labelsReadable()
    {
        QFETCH(QString, skin);
        QQuickItem *b = stage.show(button(skin));
        QVERIFY(b);
        QQuickItem *label = part(b, "labelDisplay");
        // Skips rather than fails: SkinButtonBuscar is expected to have no label, as its row in
        // partsAndColours_data() says.
        if (!label)
            QSKIP("no label");
        // A failed QVERIFY2 returns from the lambda only. The row is marked as failed, but the
        // test goes on, so the mouse is still released and the remaining states are still checked.
        // Both colours are read again at each call, as either may change with the state.
        auto check = [&](const char *rect) {
            const QColor text = label->property("color").value<QColor>();
            const QColor fill = part(b, rect)->property("color").value<QColor>();
            QVERIFY2(readable(text, fill),
                     qPrintable(QStringLiteral("%1: %2 on %3")
                                    .arg(QLatin1String(rect), text.name(), fill.name())));
        };
        check("bgRect");
        const QPoint centre = stage.centre(b);
        QTest::mousePress(&stage.window, Qt::LeftButton, {}, centre);
        check("bgRectDown");
        QTest::mouseRelease(&stage.window, Qt::LeftButton, {}, centre);
        // Disabled only after the release, so that the press has ended before the last state is
        // read.
        b->setProperty("enabled", false);
        check("bgRectDisabled");
    }

    void rosaPressedTurnsToTheThemeColour()
    {
        QQuickItem *b = stage.show(button(QStringLiteral("SkinButtonRosa"), "width: 300"));
        QVERIFY(b);
        // A point of the background clear of the label and the rounded corner.
        const QPoint probe = b->mapToScene(QPointF(20, b->height() / 2)).toPoint();
        // Each call draws and grabs a new frame, so the colour is that of the button's state at
        // that moment.
        auto drawn = [&] { return stage.frame().pixelColor(probe); };
        QVERIFY2(near(drawn(), QColor(0xBA1653)), qPrintable(drawn().name()));

        // The button is held down across the grab; after a release the normal colour would be
        // back.
        QTest::mousePress(&stage.window, Qt::LeftButton, {}, stage.centre(b));
        QVERIFY2(near(drawn(), LayoutUtils::colorButtonDefaultDownColor()),
                 qPrintable(drawn().name()));
        QTest::mouseRelease(&stage.window, Qt::LeftButton, {}, stage.centre(b));
        QVERIFY2(near(drawn(), QColor(0xBA1653)), qPrintable(drawn().name()));
    }

    void sizeLimits_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<qreal>("minWidth");
        QTest::addColumn<qreal>("maxHeight");
        QTest::addColumn<qreal>("fixed"); // 0: not of one height
        // `big` asks for far more room than the limits allow, which tests the maximum height.
        // `tiny` has no label, no icon and no padding, so only the skin's own minimum can keep it
        // wide.
        const QByteArray big = "text: \"ENTRAR\"; font.pixelSize: 90; icon.width: 120; "
                               "icon.height: 120; icon.source: LayoutUtils.getImageIr()";
        const QByteArray tiny = "padding: 0";
        QTest::newRow("Prox big") << QStringLiteral("SkinButtonProx") << big << 30.0 << 30.0 << 0.0;
        QTest::newRow("Prox empty")
            << QStringLiteral("SkinButtonProx") << tiny << 30.0 << 30.0 << 0.0;
        QTest::newRow("Conheca big")
            << QStringLiteral("SkinButtonConheca") << big << 60.0 << 70.0 << 0.0;
        QTest::newRow("Conheca empty")
            << QStringLiteral("SkinButtonConheca") << tiny << 60.0 << 70.0 << 0.0;
        QTest::newRow("ViewInicial3 big")
            << QStringLiteral("SkinButtonViewInicial3") << big << 60.0 << 85.0 << 0.0;
        QTest::newRow("ViewInicial4 empty")
            << QStringLiteral("SkinButtonViewInicial4") << tiny << 60.0 << 85.0 << 0.0;
        // These skins have one height, so both the maximum and `fixed` are 50. Their minimum width
        // of 0 leaves the width unchecked.
        for (const char *s :
             {"SkinButtonRosa", "SkinButtonEntrarLogin", "SkinDefaultButtonTranslucentFontBlack"}) {
            QTest::newRow(qPrintable(QLatin1String(s) + QLatin1String(" big")))
                << QString::fromLatin1(s) << big << 0.0 << 50.0 << 50.0;
            QTest::newRow(qPrintable(QLatin1String(s) + QLatin1String(" empty")))
                << QString::fromLatin1(s) << tiny << 0.0 << 50.0 << 50.0;
        }
    }
    void sizeLimits()
    {
        QFETCH(QString, skin);
        QFETCH(QByteArray, settings);
        QFETCH(qreal, minWidth);
        QFETCH(qreal, maxHeight);
        QFETCH(qreal, fixed);
        const qreal u = SkinStage::unit();

        QQuickItem *b = stage.show(button(skin, {}, settings));
        QVERIFY(b);
        // The limits in the rows are multiples of the unit. At a unit of 1.5, SkinButtonConheca
        // may be up to 105 high and must be at least 90 wide; the 0.01 absorbs rounding in the
        // floating-point sizes.
        QVERIFY2(b->height() <= maxHeight * u + 0.01, qPrintable(QString::number(b->height())));
        QVERIFY2(b->width() >= minWidth * u - 0.01, qPrintable(QString::number(b->width())));
        if (fixed > 0)
            QCOMPARE(b->height(), fixed * u);

        // A layout that offers more room keeps to the limits too.
        QQuickItem *layout = stage.show("ColumnLayout { width: 4; height: 300; " +
                                        button(skin, "Layout.fillHeight: true", settings) + " }");
        QVERIFY(layout);
        QQuickItem *inLayout = layout->childItems().constFirst();
        // A layout sizes its children some time after they are created, so the test waits for a
        // real height before it measures.
        QTRY_VERIFY(inLayout->height() > 0);
        QVERIFY2(inLayout->height() <= maxHeight * u + 0.01,
                 qPrintable(QString::number(inLayout->height())));
        QVERIFY2(inLayout->width() >= minWidth * u - 0.01,
                 qPrintable(QString::number(inLayout->width())));
    }

    void buscarShowsNoText_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("BUSCAR") << QStringLiteral("BUSCAR");
        QTest::newRow("empty") << QString();
        QTest::newRow("long") << QStringLiteral("buscar cursos de liderança e comunicação");
    }
    void buscarShowsNoText()
    {
        QFETCH(QString, label);
        QQuickItem *b = stage.show(button(QStringLiteral("SkinButtonBuscar")));
        QVERIFY(b);
        // Set on the finished button, so a skin that starts to draw its text when the label
        // changes is caught too. The empty row shows that the icon does not depend on a label.
        b->setProperty("text", label);
        QCOMPARE(SkinStage::shownTexts(b), QStringList());
        QQuickItem *icon = part(b, "iconDisplay");
        QVERIFY(icon && icon->isVisible() && icon->width() > 0);
        // The label still names the button for screen readers.
        QCOMPARE(b->property("text").toString(), label);
        b->setProperty("text", QStringLiteral("outro"));
        QCOMPARE(SkinStage::shownTexts(b), QStringList());
    }

    // Label-only skins ignore an icon the button carries; the others show both.
    void contentOfLabelSkins_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("showsLabel");
        for (const QString &skin : kSkins)
            QTest::newRow(qPrintable(skin)) << skin << (skin != QLatin1String("SkinButtonBuscar"));
    }
    void contentOfLabelSkins()
    {
        QFETCH(QString, skin);
        QFETCH(bool, showsLabel);
        QQuickItem *b = stage.show(button(skin, "width: 320; height: 60"));
        QVERIFY(b);
        // The whole list is compared, so a label drawn twice fails just as a missing one does.
        QCOMPARE(SkinStage::shownTexts(b),
                 showsLabel ? QStringList{QStringLiteral("ENTRAR")} : QStringList());
    }

    // A screen reader hears a button of any skin by its label, shown or not (the search
    // skin shows none); a name the screen gives wins.
    void readOutByTheirLabel_data() { skinRows(); }
    void readOutByTheirLabel()
    {
        QFETCH(QString, skin);
        // Switched on before the control is built, so that it comes up with accessibility already
        // active.
        QAccessible::setActive(true);
        QQuickItem *b = stage.show(button(skin));
        QVERIFY(b);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("ENTRAR"));
        // The name must follow a later change of the label, not keep the text the button was built
        // with.
        b->setProperty("text", QStringLiteral("Buscar"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Buscar"));

        // The snippet still carries the label ENTRAR, so hearing "Próximo" proves that the
        // explicit name wins.
        QQuickItem *named = stage.show(button(skin, "Accessible.name: \"Próximo\""));
        QVERIFY(named);
        // The first interface belonged to the button that the second show() destroyed, so it has
        // to be asked for again.
        iface = QAccessible::queryAccessibleInterface(named);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Próximo"));
    }
};

// The application object is created before the test object. The order matters, because the stage
// opens its window while the test object is being constructed.
QTEST_MAIN(tst_ButtonSkins)
#include "tst_button_skins.moc"
