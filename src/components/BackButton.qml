import QtQuick
import QtQuick.Controls
import Vorlano

// The back button of the action bar: the theme's back icon; who it goes back to is the
// user's business (onClicked).
ToolButton {
    id: button
    objectName: "btnVoltar"
    icon.source: LayoutUtils.picture(LayoutUtils.getButtonVoltarLogo)
    icon.color: "transparent"
    icon.width: 48 * WindowFacts.unit
    icon.height: 48 * WindowFacts.unit
    // In a bar under a finger's height at the window's top: the area grows downward.
    property real touchShiftY: 0
    containmentMask: TouchReach { control: button; alignY: 0; shiftY: button.touchShiftY }
    Accessible.name: "Voltar"
    FocusFrame { control: button; shown: button.visualFocus }
}
