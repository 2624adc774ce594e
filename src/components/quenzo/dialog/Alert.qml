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
    closePolicy: Popup.NoAutoClose
    visible: alert.opened
    padding: 0
    width: 0.85 * WindowFacts.width
    x: 0.075 * WindowFacts.width
    y: (WindowFacts.height - height) / 2 - 5 * u
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 } }

    background: AlertSkin { closed: !control.alert.opened }

    contentItem: Column {
        id: body
        // The kind is the dialog's visual state.
        state: control.alert.kind
        states: [
            State { name: "Information" },
            State { name: "Confirmation" }
        ]
        spacing: 0

        Item {
            width: parent.width
            height: Math.min(messageText.implicitHeight + 60 * control.u,
                             control.alert.alertMaxHeight - buttons.height)

            Flickable {
                id: scrllr
                objectName: "scrllr"
                anchors.fill: parent
                anchors.margins: 30 * control.u
                contentHeight: messageText.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    visible: scrllr.contentHeight > scrllr.height + 1
                    policy: ScrollBar.AlwaysOn
                }

                Label {
                    id: messageText
                    objectName: "lblMensagem"
                    width: scrllr.width
                    text: control.alert.message
                    wrapMode: Text.Wrap
                    color: LayoutUtils.colorFontLightPages
                    font.family: "RobotoRegular"
                    font.pixelSize: 26 * control.u
                    lineHeight: 1.15
                }
            }

            // The further tappable group: a small close mark in the corner.
            AbstractButton {
                id: btnFechar
                objectName: "btnFechar"
                anchors.top: parent.top
                anchors.right: parent.right
                width: 44 * control.u
                height: width
                contentItem: Text {
                    text: "×"
                    color: "#8A8A8A"
                    font.pixelSize: 30 * control.u
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: control.alert.close(false)
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Qt.rgba(0, 0, 0, 0.12)
        }

        Row {
            id: buttons
            width: parent.width
            height: 84 * control.u

            AlertButton {
                id: btnOk
                objectName: "btnOk"
                visible: body.state === "Information"
                width: parent.width
                text: "OK"
                accent: true
                onClicked: control.alert.close(false)
            }
            AlertButton {
                id: btnCancelar
                objectName: "btnCancelar"
                visible: body.state === "Confirmation"
                width: parent.width / 2
                text: "CANCELAR"
                onClicked: control.alert.close(false)
            }
            AlertButton {
                id: btnConfirmar
                objectName: "btnConfirmar"
                visible: body.state === "Confirmation"
                width: parent.width / 2
                text: "SIM"
                accent: true
                onClicked: control.alert.close(true)
            }
        }
    }

    component AlertButton: AbstractButton {
        property bool accent: false
        height: parent.height
        contentItem: Text {
            text: parent.text
            color: parent.accent ? LayoutUtils.colorActionBarDefault : "#5A5A5A"
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 24 * control.u
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: parent.down ? Qt.rgba(0, 0, 0, 0.08) : "transparent"
        }
    }
}
