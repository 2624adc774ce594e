import QtQuick
import Vorlano

// The band over a screen that shows answers kept from an earlier visit because the connection
// failed: the screen's offlineSince text, and room (with `gap` below it) only while there is
// one.
Item {
    id: band

    property string text: ""
    property real gap: 0
    readonly property real u: WindowFacts.unit

    objectName: "offlineBand"
    visible: text.length > 0
    width: parent ? parent.width : 0
    height: visible ? strip.height + gap : 0

    Accessible.role: Accessible.StaticText
    Accessible.name: band.text

    Rectangle {
        id: strip
        width: parent.width
        height: label.implicitHeight
        color: LayoutUtils.colorOfflineBandBackground

        Text {
            id: label
            width: parent.width
            topPadding: 12 * band.u
            bottomPadding: 12 * band.u
            leftPadding: 24 * band.u
            rightPadding: 24 * band.u
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: band.text
            textFormat: Text.PlainText
            color: LayoutUtils.colorOfflineBandFont
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 22 * band.u
        }
    }
}
