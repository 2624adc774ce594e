import QtQuick
import Vorlano

// One frequently asked question on its own plain opaque background: the question, and in
// the "selected" state a spacer and the answer under it. No selection highlight.
Rectangle {
    id: item

    required property int index
    required property string title
    required property string desc
    // Whether this is the list's open row: the screen decides.
    required property bool selected
    readonly property real u: WindowFacts.unit

    signal tapped(int row)

    objectName: "pergunta_" + index
    // A closed question stays tall enough for a finger.
    height: Math.max(LayoutUtils.minimumTouchSize, column.implicitHeight + 2 * column.y)
    color: LayoutUtils.colorListMyCoursesWhiteBackground
    state: selected ? "selected" : "normal"

    states: [
        State {
            name: "normal"
        },
        State {
            name: "selected"
            PropertyChanges { target: spacer; visible: true }
            PropertyChanges { target: lblDesc; visible: true }
        }
    ]

    MouseArea {
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: item.title
        onClicked: item.tapped(item.index)
    }

    Column {
        id: column
        x: 24 * item.u
        y: 20 * item.u
        width: parent.width - 48 * item.u

        Text {
            id: lblTitle
            objectName: "lblTitle"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            text: item.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: LayoutUtils.colorFontUserMessages
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 22 * item.u
        }
        Item {
            id: spacer
            visible: false
            width: parent.width
            height: 12 * item.u
        }
        Text {
            id: lblDesc
            objectName: "lblDesc"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            visible: false
            width: parent.width
            text: item.desc
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: LayoutUtils.colorInputTextFont
            font.family: "RobotoRegular"
            font.pixelSize: 20 * item.u
            lineHeight: 1.1
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: LayoutUtils.colorLaunchCardBorder
    }
}
