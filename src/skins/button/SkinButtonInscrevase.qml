import QtQuick
import Vorlano

// The white enrolment button, label only. A white label would vanish on the
// white fill, so the label takes the default button's dark blue, and white
// again on the dark pressed and disabled fills.
SkinButtonBase {
    readonly property color buttonBackgroundColor: LayoutUtils.colorButtonInscrevaseBackground
    readonly property color buttonBackgroundColorDown: LayoutUtils.colorButtonInscrevaseBackgroundDown
    readonly property color buttonBackgroundColorDisabled: LayoutUtils.colorButtonDefaultDisabled
    readonly property color bgFill: bgRect.color

    content: "label"
    fillNormal: buttonBackgroundColor
    fillDown: buttonBackgroundColorDown
    fillDisabled: buttonBackgroundColorDisabled
    buttonFontColor: LayoutUtils.colorButtonDefault
    buttonFontColorDown: LayoutUtils.colorButtonDefaultFont
    buttonFontColorDisabled: LayoutUtils.colorButtonDefaultFont
}
