import QtQuick
import Vorlano

// The frame of an alert: a light panel with a drop shadow; half opacity when
// disabled, hidden when closed, fading between the two.
Item {
    id: skin

    property bool closed: false
    readonly property real u: WindowFacts.unit

    objectName: "modalStyle"
    state: (enabled ? "normal" : "disabled") + (closed ? "AndClosed" : "")
    states: [
        State { name: "normal" },
        State { name: "disabled"; PropertyChanges { target: frame; opacity: 0.5 } },
        State { name: "normalAndClosed"; PropertyChanges { target: frame; opacity: 0 } },
        State { name: "disabledAndClosed"; PropertyChanges { target: frame; opacity: 0 } }
    ]
    transitions: Transition { NumberAnimation { property: "opacity"; duration: 150 } }

    Item {
        id: frame
        anchors.fill: parent

        Rectangle {
            // Soft shadow drawn as offset translucent layers of the theme's black.
            anchors.fill: parent
            anchors.topMargin: 4 * skin.u
            anchors.bottomMargin: -8 * skin.u
            anchors.leftMargin: -2 * skin.u
            anchors.rightMargin: -2 * skin.u
            radius: 14 * skin.u
            color: LayoutUtils.colorFooterBorder
            opacity: 0.18
        }
        Rectangle {
            anchors.fill: parent
            radius: 12 * skin.u
            color: LayoutUtils.colorAlertBackground
        }
    }
}
