import QtQuick
import QtQuick.Controls
import Vorlano

// Opens and closes the side menu.
ToolButton {
    id: btnMenu
    objectName: "btnMenu"
    icon.source: LayoutUtils.imageIconButtonMenu
    icon.color: "transparent"
    icon.width: 48 * WindowFacts.unit
    icon.height: 48 * WindowFacts.unit
    containmentMask: TouchReach { control: btnMenu; alignY: 0 }
    FocusFrame { control: btnMenu; shown: btnMenu.visualFocus }
    Accessible.name: "Abrir menu"
    onClicked: VorlanoTarvel.showVerticalMenu()
}
