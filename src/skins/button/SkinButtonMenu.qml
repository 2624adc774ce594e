import QtQuick
import Vorlano

// A side menu entry: icon and label side by side from the left, on the action
// bar's button colour with the menu's border.
SkinButtonBase {
    function getActionBarButtonColor() {
        return LayoutUtils.colorActionBarDefaultButton;
    }
    function getColorMenuButtonBorder() {
        return LayoutUtils.colorVerticalMenuButtonBorder;
    }

    content: "horizontalGroup"
    cornerRadius: 0
    borderWidth: Math.max(1, Math.round(2 * u))
    borderColor: getColorMenuButtonBorder()
    fillNormal: getActionBarButtonColor()
    fillDown: Qt.darker(getActionBarButtonColor(), 1.25)
    fillDisabled: Qt.lighter(getActionBarButtonColor(), 1.3)
    buttonFontColor: LayoutUtils.colorVerticalMenuButtonFont
    leftPadding: 24 * u
}
