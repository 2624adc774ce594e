import QtQuick

// The three background rectangles of a button skin; only the one of the
// current state is shown.
Item {
    id: parts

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
        visible: parts.skinState === "up" || parts.skinState === "over"
        radius: parts.radius
        color: parts.fillNormal
        border.width: parts.borderWidth
        border.color: parts.borderColor
    }
    Rectangle {
        id: downRectangle
        objectName: "bgRectDown"
        anchors.fill: parent
        visible: parts.skinState === "down"
        radius: parts.radius
        color: parts.fillDown
        border.width: parts.borderWidth
        border.color: parts.borderColor
    }
    Rectangle {
        id: disabledRectangle
        objectName: "bgRectDisabled"
        anchors.fill: parent
        visible: parts.skinState === "disabled"
        radius: parts.radius
        color: parts.fillDisabled
        border.width: parts.borderWidth
        border.color: parts.borderColor
    }
}
