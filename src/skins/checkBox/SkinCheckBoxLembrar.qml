import QtQuick
import QtQuick.Templates as T
import Vorlano

// The "remember me" check box: an empty or a ticked box beside the label, at
// half opacity while disabled. The label is part of the control, so tapping
// it toggles the box too.
T.CheckBox {
    id: control

    readonly property real u: WindowFacts.unit
    property real boxSize: 36 * u
    property color labelColor: LayoutUtils.colorFontDarkPages
    // One of "up", "over", "down", "disabled", each with "AndSelected" when ticked.
    readonly property string skinState: tracker.current
    readonly property string reportedState: (!enabled ? "disabled" : down ? "down" : hovered ? "over" : "up")
                                            + (checked ? "AndSelected" : "")
    readonly property bool ticked: skinState.endsWith("AndSelected")
    readonly property real stateOpacity: skinState.startsWith("disabled") ? 0.5 : 1
    readonly property Text labelDisplay: contentItem as Text

    QtObject {
        id: tracker
        property string current: "up"
    }
    Component.onCompleted: tracker.current = Qt.binding(() => control.reportedState)

    Accessible.role: Accessible.CheckBox
    Accessible.name: text

    containmentMask: TouchReach { control: control }
    FocusFrame { control: control; shown: control.visualFocus }

    padding: 0
    spacing: 14 * u
    font.family: "RobotoRegular"
    font.pixelSize: 22 * u
    implicitWidth: leftPadding + rightPadding + implicitContentWidth
    implicitHeight: Math.max(boxSize, implicitContentHeight + topPadding + bottomPadding)

    indicator: Image {
        objectName: "checkDisplay"
        x: control.leftPadding
        y: Math.round((control.height - height) / 2)
        width: control.boxSize
        height: control.boxSize
        sourceSize.width: control.boxSize
        sourceSize.height: control.boxSize
        fillMode: Image.PreserveAspectFit
        source: control.ticked ? LayoutUtils.imageCheckBoxSelected : LayoutUtils.imageCheckBoxNotSelected
        opacity: control.stateOpacity
    }

    contentItem: Text {
        objectName: "labelDisplay"
        leftPadding: control.boxSize + (control.text !== "" ? control.spacing : 0)
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.labelColor
        opacity: control.stateOpacity
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
