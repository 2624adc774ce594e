import QtQuick
import Vorlano

// The light blue buttons (slideshow, start screen): label and icon; each skin
// sets its size limits. The normal fill is not published.
SkinButtonBase {
    readonly property color buttonBackgroundColor: LayoutUtils.colorButtonCyanBackground
    readonly property color buttonBackgroundColorDown: LayoutUtils.colorButtonCyanBackgroundDown
    readonly property color buttonBackgroundColorDisabled: LayoutUtils.colorButtonCyanBackgroundDisabled

    fillNormal: buttonBackgroundColor
    fillDown: buttonBackgroundColorDown
    fillDisabled: buttonBackgroundColorDisabled
    buttonFontColor: LayoutUtils.colorButtonDefaultFont
}
