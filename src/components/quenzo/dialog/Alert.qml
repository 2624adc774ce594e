import QtQuick
import QtQuick.Controls
import Vorlano

// Draws one open alert as a modal pop-up over the whole window.
Popup {
    id: control

    required property AlertBehaviour alert
    readonly property real u: WindowFacts.unit

    objectName: "alert"
    modal: true
    // Opened, it holds the keyboard and the reader's focus (on its message).
    focus: true
    closePolicy: Popup.NoAutoClose
    visible: alert.opened
    padding: 0
    width: 0.85 * WindowFacts.width
    x: 0.075 * WindowFacts.width
    y: (WindowFacts.height - height) / 2 - 5 * u
    Overlay.modal: Rectangle { color: LayoutUtils.colorAlertModalShade }

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 } }

    background: AlertSkin { closed: !control.alert.opened }

    contentItem: AlertContent {
        alert: control.alert
    }
}
