import QtQuick
import Vorlano

// The light blue buttons (slideshow, start screen): label and icon; each skin
// sets its size limits. The normal fill is not published.
SkinButtonBase {
    readonly property color buttonBackgroundColor: "#31C9FD"
    readonly property color buttonBackgroundColorDown: "#1794E3"
    readonly property color buttonBackgroundColorDisabled: "#1794E3"

    fillNormal: buttonBackgroundColor
    fillDown: buttonBackgroundColorDown
    fillDisabled: buttonBackgroundColorDisabled
    buttonFontColor: "#FFFFFF"
}
