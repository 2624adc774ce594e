import QtQuick
import Vorlano

// The pink button of one height, label only (sign-in and other main actions).
SkinButtonBase {
    readonly property color buttonBackgroundColor: LayoutUtils.colorButtonRosaBackground
    readonly property color buttonBackgroundColorDown: LayoutUtils.colorButtonDefaultDown
    readonly property color buttonBackgroundColorDisabled: LayoutUtils.colorButtonDefaultDisabled
    readonly property color bgFill: bgRect.color

    content: "label"
    fixedHeight: 50 * u
    fillNormal: buttonBackgroundColor
    fillDown: buttonBackgroundColorDown
    fillDisabled: buttonBackgroundColorDisabled
    buttonFontColor: LayoutUtils.colorButtonDefaultFont
    // The pressed fill is white like the label: the label turns pink instead.
    buttonFontColorDown: buttonBackgroundColor
}
