import QtQuick
import Vorlano

// One side menu entry: the menu button skin, icon and label from the left; read out by
// its label.
SkinButtonMenu {
    id: item

    // Entry fields by role; `icon` would clash with the button's own property.
    required property var model
    required property int index
    // The menu's last tapped entry: drawn selected until another is tapped.
    property bool selected: false
    readonly property string label: model.label
    readonly property string iconPath: model.icon
    readonly property string viewKey: model.viewKey

    signal tapped(string viewKey)

    objectName: "menuItem_" + viewKey
    height: 96 * u
    text: label
    icon.source: LayoutUtils.picture(iconPath)
    icon.width: 44 * u
    icon.height: 44 * u
    spacing: 24 * u
    font.pixelSize: 24 * u
    font.letterSpacing: 1
    Accessible.selected: selected
    // The last tapped entry keeps the skin's pressed fill.
    fillNormal: selected ? fillDown : getActionBarButtonColor()

    onClicked: item.tapped(item.viewKey)
}
