import QtQuick
import Vorlano

// One side menu entry: icon and label from the left in the menu's own colours (the entry
// background, the selected one for the last tapped entry, light labels), a separator line
// under it; read out by its label. The menu button skin stays for whatever else wears it.
SkinButtonBase {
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
    content: "horizontalGroup"
    cornerRadius: 0
    leftPadding: 24 * u
    spacing: 24 * u
    font.pixelSize: 24 * u
    font.letterSpacing: 1
    fillNormal: selected ? LayoutUtils.colorVerticalMenuSelectedBackground
                         : LayoutUtils.colorVerticalMenuBackground
    fillDown: LayoutUtils.colorVerticalMenuSelectedBackground
    fillDisabled: LayoutUtils.colorVerticalMenuBackground
    buttonFontColor: LayoutUtils.colorFontDarkPages
    Accessible.selected: selected

    onClicked: item.tapped(item.viewKey)

    Rectangle {
        objectName: "menuSeparator"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(1, Math.round(2 * item.u))
        color: LayoutUtils.colorVerticalMenuButtonBorder
    }
}
