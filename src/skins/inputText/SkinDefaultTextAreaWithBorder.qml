import QtQuick
import QtQuick.Templates as T
import Vorlano

// The bordered input skin over several lines (the support form's message): the same fill,
// frame, font and prompt colours as SkinDefaultTextInputWithBorder; the text wraps, and
// the box grows with it from its minimum height.
T.TextArea {
    id: control

    property real minimumHeight: 220 * u
    property color contentBackgroundColor: LayoutUtils.colorInputTextBackground
    readonly property real contentBackgroundAlpha: 0.8
    readonly property real u: WindowFacts.unit
    readonly property Item frame: background ? background.children[1] ?? null : null
    readonly property Text promptDisplay: prompt

    // Read out by its prompt, as the one-line inputs are.
    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText
    Accessible.description: placeholderText
    containmentMask: TouchReach { control: control }
    FocusFrame { control: control; shown: control.activeFocus }

    implicitWidth: 300 * u
    implicitHeight: Math.max(minimumHeight, contentHeight + topPadding + bottomPadding)
    padding: 22 * u
    font.family: "RobotoRegular"
    font.pixelSize: 24 * u
    color: LayoutUtils.colorInputTextFont
    placeholderTextColor: LayoutUtils.colorInputTextPlaceholder
    selectionColor: LayoutUtils.colorActionBarDefault
    selectedTextColor: LayoutUtils.colorInputTextSelectedFont
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText

    Text {
        id: prompt
        objectName: "promptDisplay"
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.placeholderTextColor
        wrapMode: Text.Wrap
        visible: control.length === 0 && control.preeditText === ""
    }

    background: SkinInputBackground {
        fillColor: control.contentBackgroundColor
        fillAlpha: control.contentBackgroundAlpha
        framed: true
        focused: control.activeFocus
    }
}
