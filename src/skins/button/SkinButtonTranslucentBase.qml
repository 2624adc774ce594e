import QtQuick
import Vorlano

// The translucent buttons: the action bar's button colour, more opaque while
// pressed, faint while disabled. They have no background accessors of their own.
SkinButtonBase {
    readonly property color bgFill: bgRect.color

    function getActionBarButtonColor(): color {
        return LayoutUtils.colorActionBarDefaultButton;
    }
    function translucent(alpha: real): color {
        const c = getActionBarButtonColor();
        return Qt.rgba(c.r, c.g, c.b, alpha);
    }

    fillNormal: translucent(0.8)
    fillDown: translucent(1.0)
    fillDisabled: translucent(0.4)
    buttonFontColor: LayoutUtils.colorButtonDefaultFont
}
