import QtQuick
import Vorlano

// The fill and the frame every input skin draws: the fill at 0.8 of its colour, square
// corners; the frame, where the skin has one, in the theme's border colour, the action
// bar's colour while the input has the focus.
Item {
    id: parts

    property color fillColor: LayoutUtils.colorInputTextBackground
    property real fillAlpha: 0.8
    property bool framed: false
    property bool focused: false
    readonly property real u: WindowFacts.unit

    Rectangle {
        anchors.fill: parent
        radius: 0
        color: Qt.rgba(parts.fillColor.r, parts.fillColor.g, parts.fillColor.b, parts.fillAlpha)
    }
    Rectangle {
        objectName: "frame"
        width: parts.framed ? parent.width : 0
        height: parts.framed ? parent.height : 0
        visible: parts.framed
        color: "transparent"
        radius: 0
        border.width: Math.max(1, Math.round(2 * parts.u))
        border.color: parts.focused ? LayoutUtils.colorActionBarDefault : LayoutUtils.colorInputTextBorder
    }
}
