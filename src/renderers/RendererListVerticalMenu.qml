import QtQuick
import QtQuick.Controls
import Vorlano

// One side menu entry: icon and label on the theme's entry colour, a separator under it.
ItemDelegate {
    id: item

    // Entry fields by role; `icon` would clash with the button's own property.
    required property var model
    required property int index
    // The menu's last tapped entry: drawn selected until another is tapped.
    property bool selected: false
    readonly property string label: model.label
    readonly property string iconPath: model.icon
    readonly property string viewKey: model.viewKey
    readonly property real u: WindowFacts.unit

    signal tapped(string viewKey)

    objectName: "menuItem_" + viewKey
    height: Math.max(60 * u, 96 * u)
    padding: 0
    highlighted: false
    Accessible.name: label
    Accessible.selected: selected

    background: Rectangle {
        color: item.down || item.selected ? LayoutUtils.colorVerticalMenuSelectedBackground
                                          : LayoutUtils.colorVerticalMenuBackground
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Qt.rgba(1, 1, 1, 0.12)
        }
    }

    contentItem: Row {
        leftPadding: 30 * item.u
        spacing: 24 * item.u
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 44 * item.u
            height: width
            source: LayoutUtils.picture(item.iconPath)
            sourceSize.width: 64
            sourceSize.height: 64
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.label
            color: LayoutUtils.colorFontDarkPages
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 24 * item.u
            font.letterSpacing: 1
        }
    }

    onClicked: item.tapped(item.viewKey)
}
