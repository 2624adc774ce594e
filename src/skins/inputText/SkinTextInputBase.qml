import QtQuick
import QtQuick.Templates as T
import Vorlano

// The flat single-line text input: square corners, a translucent fill, the text
// centred vertically. Typed text starts at the left edge; the prompt is indented
// by paddingLeft. The height is measured on the sample "Wj" so an empty input
// is as tall as a filled one.
T.TextField {
    id: control

    // Styles the skin reads; the right padding is always 0.
    property real paddingLeft: 0
    property real paddingTop: 0
    property real paddingBottom: 0
    property real fontSize: 24 * u
    property color contentBackgroundColor: LayoutUtils.colorInputTextBackground
    readonly property real contentBackgroundAlpha: 0.8
    // Whether the frame is stretched over the control; otherwise it stays 0 by 0.
    property bool framed: false
    // Room past the last character for the cursor, added to a limited input's width.
    readonly property real textWidthPadding: 5 * u
    // Taken from the running platform, not from the build's platform flags.
    property bool isIOS: Qt.platform.os === "ios"
    // On iOS, true while the soft keyboard is up for this input.
    // (iOS opens the keyboard whenever an input takes the focus).
    readonly property bool editing: isIOS && activeFocus

    readonly property real u: WindowFacts.unit
    readonly property bool lengthLimited: maximumLength > 0 && maximumLength < 32767
    readonly property real textHeight: sample.height
    readonly property real textTop: Math.round(0.5 * (height - paddingTop - paddingBottom - textHeight)) + paddingTop
    readonly property real displayHeight: editing ? textHeight : textHeight + paddingBottom
    readonly property Item frame: background ? background.children[1] ?? null : null
    readonly property Text promptDisplay: prompt

    TextMetrics {
        id: sample
        font: control.font
        text: "Wj"
    }

    // Whether the prompt is drawn. A masked input under a label of its own still needs
    // its prompt: the toolkit withholds a password field's name and reads the prompt
    // out as its description instead.
    property bool showsPrompt: true

    // Read out by its prompt; a screen names an input without one. The toolkit reads
    // the prompt as the description only when assistive technology comes on later.
    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText
    Accessible.description: placeholderText

    containmentMask: TouchReach { control: control }
    // Typing goes here: framed as the focused buttons are.
    FocusFrame { control: control; shown: control.activeFocus }

    implicitWidth: lengthLimited ? Math.max(1, fontSize - 2) * maximumLength + paddingLeft + textWidthPadding
                                 : 300 * u
    implicitHeight: paddingTop + textHeight + paddingBottom

    leftPadding: 0
    rightPadding: 0
    topPadding: textTop
    bottomPadding: Math.max(0, height - textTop - displayHeight)

    font.family: "RobotoRegular"
    font.pixelSize: fontSize
    color: LayoutUtils.colorInputTextFont
    placeholderTextColor: LayoutUtils.colorInputTextPlaceholder
    selectionColor: LayoutUtils.colorActionBarDefault
    selectedTextColor: LayoutUtils.colorInputTextSelectedFont
    verticalAlignment: TextInput.AlignTop

    Text {
        id: prompt
        objectName: "promptDisplay"
        x: control.paddingLeft
        y: control.textTop
        width: control.width - control.paddingLeft
        height: control.displayHeight
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.placeholderTextColor
        elide: Text.ElideRight
        visible: control.showsPrompt && control.length === 0 && control.preeditText === ""
    }

    background: SkinInputBackground {
        fillColor: control.contentBackgroundColor
        fillAlpha: control.contentBackgroundAlpha
        framed: control.framed
        focused: control.activeFocus
    }
}
