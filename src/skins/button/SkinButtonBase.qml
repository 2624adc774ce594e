import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vorlano

// The body every button skin shares: a normal, a pressed and a disabled
// rectangle, exactly one shown, chosen by the state the button reports; the
// label and the icon always lie in front of it. A skin only sets the fills,
// what it shows and its size limits.
T.Button {
    id: control

    // What the skin shows: "labelAndIcon", "label", "icon", "verticalGroup"
    // (icon above label) or "horizontalGroup" (icon then label, from the left).
    property string content: "labelAndIcon"
    property color buttonFontColor: LayoutUtils.colorButtonDefaultFont
    // The label while pressed and while disabled; skins whose fill there is
    // their label colour change it.
    property color buttonFontColorDown: buttonFontColor
    property color buttonFontColorDisabled: buttonFontColor
    // Fills of the three rectangles; each skin publishes them through its accessors.
    property color fillNormal: "transparent"
    property color fillDown: "transparent"
    property color fillDisabled: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real cornerRadius: 10 * u
    // Size limits; a skin of one fixed height sets fixedHeight.
    property real minimumWidth: 0
    property real maximumHeight: Infinity
    property real fixedHeight: -1

    readonly property real u: WindowFacts.unit
    readonly property SkinButtonBackground backgroundParts: background as SkinButtonBackground
    readonly property SkinButtonContent contentParts: contentItem as SkinButtonContent
    readonly property Rectangle bgRect: backgroundParts ? backgroundParts.normal : null
    readonly property Rectangle bgRectDown: backgroundParts ? backgroundParts.pressed : null
    readonly property Rectangle bgRectDisabled: backgroundParts ? backgroundParts.disabled : null
    readonly property color bgFillDown: fillDown
    readonly property color bgFillDisabled: fillDisabled
    readonly property Text labelDisplay: contentParts ? contentParts.label : null
    readonly property Image iconDisplay: contentParts ? contentParts.icon : null

    // "up", "over", "down" or "disabled"; "disabled" until the button is complete.
    readonly property string skinState: tracker.current
    readonly property string reportedState: !enabled ? "disabled" : down ? "down" : hovered ? "over" : "up"

    QtObject {
        id: tracker
        property string current: "disabled"
    }
    Component.onCompleted: tracker.current = Qt.binding(() => control.reportedState)

    // Read out as its label; an icon-only button names what it does instead.
    Accessible.role: Accessible.Button
    Accessible.name: text

    // A finger's reach around whatever the skin draws.
    containmentMask: TouchReach { control: control }
    // From the keyboard: Enter presses it as Space does; the focused button is framed.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    FocusFrame { control: control; shown: control.visualFocus; cornerRadius: control.cornerRadius }

    padding: 12 * u
    spacing: 10 * u
    font.family: "RobotoBold"
    font.bold: true
    font.pixelSize: 22 * u

    // Math.max of two values at a time: of three, the ahead-of-time compiler leaves it
    // to the interpreter.
    implicitWidth: Math.max(minimumWidth, Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                                   implicitContentWidth + leftPadding + rightPadding))
    implicitHeight: fixedHeight >= 0 ? fixedHeight
                                     : Math.min(maximumHeight,
                                                Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                                         implicitContentHeight + topPadding + bottomPadding))
    Layout.minimumWidth: minimumWidth
    Layout.minimumHeight: fixedHeight >= 0 ? fixedHeight : 0
    Layout.maximumHeight: fixedHeight >= 0 ? fixedHeight : maximumHeight

    background: SkinButtonBackground {
        skinState: control.skinState
        fillNormal: control.fillNormal
        fillDown: control.fillDown
        fillDisabled: control.fillDisabled
        borderColor: control.borderColor
        borderWidth: control.borderWidth
        radius: control.cornerRadius
    }

    contentItem: SkinButtonContent {
        content: control.content
        text: control.text
        font: control.font
        labelColor: control.skinState === "down" ? control.buttonFontColorDown
                    : control.skinState === "disabled" ? control.buttonFontColorDisabled
                    : control.buttonFontColor
        iconSource: control.icon.source
        iconWidth: control.icon.width > 0 ? control.icon.width : 30 * control.u
        iconHeight: control.icon.height
        spacing: control.spacing
    }
}
