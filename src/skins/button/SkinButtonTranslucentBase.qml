import QtQuick
import Vorlano

// The translucent buttons: the action bar's button colour, more opaque while
// pressed, faint while disabled. They have no background accessors of their own.
SkinButtonBase {
    readonly property color bgFill: bgRect.color

    function getActionBarButtonColor() {
        return LayoutUtils.colorActionBarDefaultButton;
    }
    function translucent(alpha) {
        const c = getActionBarButtonColor();
        return Qt.rgba(c.r, c.g, c.b, alpha);
    }

    fillNormal: translucent(0.75)
    fillDown: translucent(0.95)
    fillDisabled: translucent(0.35)
    buttonFontColor: LayoutUtils.colorButtonDefaultFont
}
