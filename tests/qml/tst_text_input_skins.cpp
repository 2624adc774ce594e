// The text input skins drawn offscreen: measuring on "Wj" and on the length
// limit, the text and the prompt placed apart, the translucent fill, the frame.
#include "SkinStage.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QtQml/QQmlExtensionPlugin>

// The macro refers to the plugin's static instance; without that reference the linker could drop
// it and the skins' QML types would not be found.
Q_IMPORT_QML_PLUGIN(VorlanoPlugin)

namespace {

// Rows run from y0 up to but not including y1. An empty range gives 255, which reads as white, so
// it never counts as ink.
int darkest(const QImage &image, int x, int y0, int y1)
{
    int best = 255;
    for (int y = y0; y < y1; ++y)
        best = qMin(best, qGray(image.pixel(x, y)));
    return best;
}

// The first column from the left, in [x0, x1), with a dark pixel between y0 and y1.
int firstInkColumn(const QImage &image, int x0, int x1, int y0, int y1)
{
    for (int x = x0; x < x1; ++x) {
        // Only a solid stroke counts: black covering half a pixel over white gives about 127 and
        // is passed over, so faint antialiasing at a glyph's edge does not move the result.
        if (darkest(image, x, y0, y1) < 120)
            return x;
    }
    // Lower than any column in the window, so a drawing without ink fails the callers' lower bound
    // instead of passing as column 0.
    return -1;
}

} // namespace

// All tests share one stage. Each builds a QML snippet, has the stage show it, and then compares
// the control's properties, its geometry or the pixels of a grabbed frame with values worked out
// here.
class tst_TextInputSkins : public QObject
{
    Q_OBJECT

    SkinStage stage;

private slots:
    // Qt Test runs this first and skips every other test if it fails, so no pixel is read from a
    // window that never appeared.
    void initTestCase() { QVERIFY(stage.exposed()); }

    void measuredWidth_data()
    {
        // charsWidth is the part owed to the length limit alone; the left padding and the skin's
        // own padding are added in the test.
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("maxChars"); // 0: no limit
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("paddingLeft");
        QTest::addColumn<qreal>("charsWidth"); // -1: the default width
        // 10 characters at size 24 count 22 each, which makes 220. With the left padding of 8 the
        // control should be 228 wide plus its textWidthPadding.
        QTest::newRow("10 at 24") << QStringLiteral("SkinDefaultTextInput") << 10 << 24 << 8
                                  << 220.0;
        QTest::newRow("10 at 24, framed")
            << QStringLiteral("SkinDefaultTextInputWithBorder") << 10 << 24 << 8 << 220.0;
        // At font size 2 each character still takes 1, so 7 characters give 7 and the width does
        // not collapse to nothing.
        QTest::newRow("tiny font counts 1 a character")
            << QStringLiteral("SkinDefaultTextInput") << 7 << 2 << 0 << 7.0;
        QTest::newRow("no limit") << QStringLiteral("SkinDefaultTextInput") << 0 << 24 << 8 << -1.0;
    }
    void measuredWidth()
    {
        QFETCH(QString, skin);
        QFETCH(int, maxChars);
        QFETCH(int, fontSize);
        QFETCH(int, paddingLeft);
        QFETCH(qreal, charsWidth);
        QByteArray qml = skin.toUtf8() + " { fontSize: " + QByteArray::number(fontSize) +
                         "; paddingLeft: " + QByteArray::number(paddingLeft);
        // The property is left out, not set to 0, when a row has no limit: a TextInput with
        // maximumLength 0 would accept no characters at all.
        if (maxChars > 0)
            qml += "; maximumLength: " + QByteArray::number(maxChars);
        QQuickItem *input = stage.show(qml + " }");
        QVERIFY(input);
        // Read from the control because each skin may have its own value. A missing property would
        // convert to 0, and the check below keeps that from slipping into the expected sum.
        const qreal padding = input->property("textWidthPadding").toReal();
        QVERIFY(padding > 0);
        // Without a limit the width is 300 scaled by the stage's unit, and neither padding is
        // added to it.
        if (charsWidth < 0)
            QCOMPARE(input->width(), 300 * SkinStage::unit());
        else
            QCOMPARE(input->width(), charsWidth + paddingLeft + padding);
    }

    // Measured on "Wj", so typing does not change the height.
    void measuredHeight_data()
    {
        // The rows differ in how far their glyphs reach above and below the line, yet all of them
        // expect the same height.
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("flat letters") << QStringLiteral("ace");
        QTest::newRow("tall letters") << QStringLiteral("Ájgy|");
    }
    void measuredHeight()
    {
        QFETCH(QString, text);
        QQuickItem *input = stage.show("SkinDefaultTextInput { fontSize: 30; paddingTop: 6; "
                                       "paddingBottom: 4 }");
        QVERIFY(input);
        input->setProperty("text", text);
        // The font is taken back from the control, so the sample is measured with the font in use
        // and not with one rebuilt from fontSize.
        const QFont font = input->property("font").value<QFont>();
        const qreal sample = QFontMetricsF(font).boundingRect(QStringLiteral("Wj")).height();
        // The expected height is top padding 6, the sample and bottom padding 4. A difference
        // below one pixel is allowed for rounding.
        QVERIFY(qAbs(input->height() - (6 + sample + 4)) < 1.0);
    }

    void promptIndentedTextNot_data()
    {
        // A height of 0 leaves the property unset, so that row checks the height the skin chooses
        // by itself.
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("height");
        QTest::newRow("flat, natural height") << QStringLiteral("SkinDefaultTextInput") << 0;
        QTest::newRow("flat, tall") << QStringLiteral("SkinDefaultTextInput") << 91;
        QTest::newRow("framed, tall") << QStringLiteral("SkinDefaultTextInputWithBorder") << 90;
    }
    void promptIndentedTextNot()
    {
        QFETCH(QString, skin);
        QFETCH(int, height);
        const int paddingLeft = 40;
        // Text and prompt are black on a white fill so that firstInkColumn can find either of them
        // by darkness alone.
        QByteArray qml = skin.toUtf8() +
                         " { width: 300; fontSize: 28; paddingLeft: 40; paddingTop: 5; "
                         "paddingBottom: 3; placeholderText: \"Usuário\"; color: \"black\"; "
                         "placeholderTextColor: \"black\"; contentBackgroundColor: \"white\"";
        if (height > 0)
            qml += "; height: " + QByteArray::number(height);
        QQuickItem *input = stage.show(qml + " }");
        QVERIFY(input);
        QQuickItem *prompt = input->property("promptDisplay").value<QQuickItem *>();
        QVERIFY(prompt && prompt->isVisible());

        // Text top: half the room left by the text, rounded, below paddingTop.
        const qreal textHeight = input->property("textHeight").toReal();
        // With a height of 91 and a text height of 34, the room left is 91 - 5 - 3 - 34 = 49; half
        // is 24.5, rounded to 25, and the top lies at 30.
        const qreal top = qRound(0.5 * (input->height() - 5 - 3 - textHeight)) + 5;
        QCOMPARE(prompt->y(), top);
        QCOMPARE(input->property("topPadding").toReal(), top);
        QCOMPARE(prompt->x(), qreal(paddingLeft));
        // The prompt gives up the left padding from its width, so it ends at the control's right
        // edge: 300 - 40 = 260.
        QCOMPARE(prompt->width(), input->width() - paddingLeft);

        // Scene coordinates serve directly as pixel positions in the grabbed frame, so this counts
        // on one image pixel per scene unit.
        const QPointF origin = input->mapToScene(QPointF(0, 0));
        const int x0 = int(origin.x()), y0 = int(origin.y() + top),
                  y1 = int(origin.y() + top + textHeight);
        const int promptInk = firstInkColumn(stage.frame(), x0, x0 + 200, y0, y1);
        // The prompt's ink must start 40 to 47 pixels from the control's left edge. The 8 pixels
        // leave room for the blank space in front of the first glyph.
        QVERIFY2(promptInk >= x0 + paddingLeft && promptInk < x0 + paddingLeft + 8,
                 qPrintable(QString::number(promptInk - x0)));

        input->setProperty("text", QStringLiteral("Wanda"));
        // Waiting for the prompt to go makes sure that the ink found in the next frame belongs to
        // the typed text.
        QTRY_VERIFY(!prompt->isVisible());
        const int textInk = firstInkColumn(stage.frame(), x0, x0 + 200, y0, y1);
        // The typed text must start within the first 8 pixels although paddingLeft is 40: that
        // padding moves the prompt and not the text.
        QVERIFY2(textInk >= x0 && textInk < x0 + 8, qPrintable(QString::number(textInk - x0)));
    }

    // The fill is contentBackgroundColor at 0.8, whatever the screen asks.
    void translucentFill()
    {
        QQuickItem *input = stage.show("SkinDefaultTextInput { width: 200; height: 60; "
                                       "contentBackgroundColor: \"black\" }");
        QVERIFY(input);
        QCOMPARE(input->property("contentBackgroundAlpha").toReal(), 0.8);
        // The control has neither text nor prompt, so this point shows nothing but the fill.
        const QPoint inside = input->mapToScene(QPointF(150, 30)).toPoint();
        const int gray = qGray(stage.frame().pixel(inside)); // black at 0.8 over white
        // One fifth of white remains, 0.2 * 255 = 51. An opaque fill would give 0 and a missing
        // one 255, both far outside the tolerance of 4.
        QVERIFY2(qAbs(gray - 51) <= 4, qPrintable(QString::number(gray)));
    }

    void frameAfterResize_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("framed");
        QTest::newRow("flat") << QStringLiteral("SkinDefaultTextInput") << false;
        QTest::newRow("framed") << QStringLiteral("SkinDefaultTextInputWithBorder") << true;
    }
    void frameAfterResize()
    {
        QFETCH(QString, skin);
        QFETCH(bool, framed);
        QQuickItem *input = stage.show(skin.toUtf8() + " { width: 120; height: 40; "
                                                       "contentBackgroundColor: \"white\" }");
        QVERIFY(input);
        // Both skins expose a frame item; in the flat one it exists but keeps a size of zero.
        QQuickItem *frame = input->property("frame").value<QQuickItem *>();
        QVERIFY(frame);
        // The control first keeps its size, then grows, then shrinks below where it began, so a
        // frame that only follows growth is caught.
        for (const QSizeF size : {QSizeF(120, 40), QSizeF(360, 90), QSizeF(80, 30)}) {
            input->setSize(size);
            if (framed) {
                // Retried because the frame may take its new size a little after the control does.
                QTRY_COMPARE(frame->size(), size);
                QVERIFY(frame->isVisible());
            } else {
                QCOMPARE(frame->size(), QSizeF(0, 0));
            }
            // The control's edge: the frame's colour, or the white fill over white.
            const QImage image = stage.frame();
            // The last column and row lie at size - 1: a control 120 wide covers columns 0 to 119,
            // and 120 would already be outside it.
            const QPoint left = input->mapToScene(QPointF(0, size.height() / 2)).toPoint();
            const QPoint right =
                input->mapToScene(QPointF(size.width() - 1, size.height() / 2)).toPoint();
            const QPoint bottom =
                input->mapToScene(QPointF(size.width() / 2, size.height() - 1)).toPoint();
            for (const QPoint p : {left, right, bottom}) {
                const int gray = qGray(image.pixel(p));
                // The two limits leave a gap from 245 to 250, so a pixel that is neither clearly
                // frame nor clearly white fails for both skins.
                QVERIFY2(framed ? gray < 245 : gray > 250, qPrintable(QString::number(gray)));
            }
        }
    }

    // On iOS the display drops the bottom padding while the keyboard is up.
    void iosEditingFlag_data()
    {
        QTest::addColumn<bool>("ios");
        QTest::newRow("iOS") << true;
        QTest::newRow("not iOS") << false;
    }
    void iosEditingFlag()
    {
        QFETCH(bool, ios);
        QQuickItem *input = stage.show("SkinDefaultTextInput { width: 200; paddingBottom: 10; "
                                       "placeholderText: \"Senha\" }");
        QVERIFY(input);
        // The flag is set by hand, so both rows run the same way on whatever platform the tests
        // are built for.
        input->setProperty("isIOS", ios);
        QQuickItem *prompt = input->property("promptDisplay").value<QQuickItem *>();
        const qreal textHeight = input->property("textHeight").toReal();
        QCOMPARE(input->property("editing").toBool(), false);
        // The 10 is the paddingBottom given above; without focus it is part of the prompt's height
        // in both rows.
        QCOMPARE(prompt->height(), textHeight + 10);

        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        // Focus alone does not set editing: it turns true only together with isIOS.
        QCOMPARE(input->property("editing").toBool(), ios);
        QCOMPARE(prompt->height(), ios ? textHeight : textHeight + 10);

        // Giving up focus must bring the bottom padding back, so the change is shown to work in
        // both directions.
        input->setFocus(false);
        QTRY_VERIFY(!input->hasActiveFocus());
        QCOMPARE(input->property("editing").toBool(), false);
        QCOMPARE(prompt->height(), textHeight + 10);
    }

    // An input is read out by its prompt. Masked, the toolkit withholds the name and reads
    // the prompt as the description, so a masked input under its own label keeps a prompt
    // that is not drawn.
    void readOutByItsPrompt_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("masked");
        QTest::addColumn<bool>("promptShown");
        QTest::newRow("plain") << QByteArray() << false << true;
        QTest::newRow("masked") << QByteArray("echoMode: TextInput.Password") << true << true;
        QTest::newRow("masked, labelled above")
            << QByteArray("echoMode: TextInput.Password; showsPrompt: false") << true << false;
    }
    void readOutByItsPrompt()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, masked);
        QFETCH(bool, promptShown);
        // Accessibility is normally switched on by an assistive tool, and none runs here. It is
        // set before the control is created, so the control is built with it active.
        QAccessible::setActive(true);
        QQuickItem *input = stage.show("SkinDefaultTextInput { width: 300; "
                                       "placeholderText: \"Senha\"; " +
                                       settings + " }");
        QVERIFY(input);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(input);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->state().passwordEdit, masked);
        QCOMPARE(masked ? iface->text(QAccessible::Description) : iface->text(QAccessible::Name),
                 QStringLiteral("Senha"));
        // In the labelled row the prompt is hidden while the description checked above still
        // carries its text.
        QCOMPARE(input->property("promptDisplay").value<QQuickItem *>()->isVisible(), promptShown);
    }
};

// The Q_OBJECT class is defined in this source and not in a header, so its moc output has to be
// included after it.
QTEST_MAIN(tst_TextInputSkins)
#include "tst_text_input_skins.moc"
