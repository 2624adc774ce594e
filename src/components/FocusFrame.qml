import QtQuick
import Vorlano

// The keyboard's mark on the focused control: a dark ring inside a light one, just outside
// the control, so one of them stands out on any page, dark or light.
Rectangle {
    id: frame

    required property Item control
    property bool shown: false
    property real cornerRadius: 0

    x: -4
    y: -4
    width: control.width + 8
    height: control.height + 8
    z: 100
    visible: shown
    radius: cornerRadius + 4
    color: "transparent"
    border.width: 2
    border.color: LayoutUtils.colorFocusFrameHalo

    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: frame.cornerRadius + 2
        color: "transparent"
        border.width: 2
        border.color: LayoutUtils.colorFocusFrame
    }
}
