import QtQuick
import Vorlano

// The app's default button: the theme's button colours, label and icon.
SkinButtonBase {
    readonly property color buttonBackgroundColor: LayoutUtils.colorButtonDefault
    readonly property color buttonBackgroundColorDown: LayoutUtils.colorButtonDefaultDown
    readonly property color buttonBackgroundColorDisabled: LayoutUtils.colorButtonDefaultDisabled
    readonly property color bgFill: bgRect.color

    fillNormal: buttonBackgroundColor
    fillDown: buttonBackgroundColorDown
    fillDisabled: buttonBackgroundColorDisabled
    buttonFontColor: LayoutUtils.colorButtonDefaultFont
    // The pressed fill is white like the label: the label takes the normal fill.
    buttonFontColorDown: LayoutUtils.colorButtonDefault
}
