import QtQuick

// The three background rectangles of a button skin; only the one of the
// current state is shown.
Item {
    property string skinState: "disabled"
    property color fillNormal: "transparent"
    property color fillDown: "transparent"
    property color fillDisabled: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 0

    readonly property Rectangle normal: normalRectangle
    readonly property Rectangle pressed: downRectangle
    readonly property Rectangle disabled: disabledRectangle

    Rectangle {
        id: normalRectangle
        objectName: "bgRect"
        anchors.fill: parent
        visible: parent.skinState === "up" || parent.skinState === "over"
        radius: parent.radius
        color: parent.fillNormal
        border.width: parent.borderWidth
        border.color: parent.borderColor
    }
    Rectangle {
        id: downRectangle
        objectName: "bgRectDown"
        anchors.fill: parent
        visible: parent.skinState === "down"
        radius: parent.radius
        color: parent.fillDown
        border.width: parent.borderWidth
        border.color: parent.borderColor
    }
    Rectangle {
        id: disabledRectangle
        objectName: "bgRectDisabled"
        anchors.fill: parent
        visible: parent.skinState === "disabled"
        radius: parent.radius
        color: parent.fillDisabled
        border.width: parent.borderWidth
        border.color: parent.borderColor
    }
}
