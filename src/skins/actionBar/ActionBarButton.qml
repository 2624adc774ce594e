import QtQuick
import QtQuick.Controls
import Vorlano

// How the action bar draws one of the page's actions.
ToolButton {
    id: button
    required property BarAction barAction
    objectName: barAction.objectName
    visible: barAction.shown
    width: visible ? implicitWidth : 0
    enabled: barAction.enabled
    icon.source: barAction.icon.source
    icon.color: "transparent"
    icon.width: 48 * WindowFacts.unit
    icon.height: 48 * WindowFacts.unit
    containmentMask: TouchReach { control: button; alignY: 0; shiftY: button.barAction.touchShiftY }
    FocusFrame { control: button; shown: button.visualFocus }
    Accessible.name: barAction.text
    onClicked: barAction.trigger()
}
