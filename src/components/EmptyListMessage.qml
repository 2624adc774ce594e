import QtQuick
import Vorlano

// The empty-list illustration over a message of the screen; shown, and taking room, only
// while the screen's control says so. The label keeps the control's name (labelName).
Column {
    id: message

    required property CatalogueControl control
    property alias labelName: label.objectName
    readonly property real u: WindowFacts.unit

    visible: control.visible
    topPadding: 50 * u

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 180 * message.u
        height: 180 * message.u
        source: "qrc:/images/misc/empty_list.png"
        fillMode: Image.PreserveAspectFit
        sourceSize.width: 240
    }
    Text {
        id: label
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        width: parent.width
        topPadding: 24 * message.u
        bottomPadding: 40 * message.u
        leftPadding: 30 * message.u
        rightPadding: 30 * message.u
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: message.control.text
        textFormat: Text.PlainText
        color: LayoutUtils.colorFontUserMessages
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 26 * message.u
    }
}
