import QtQuick
import QtQuick.Controls
import Vorlano

// The inside of an alert: the message in its scroller, a close mark and the
// buttons of the dialog's kind.
Column {
    id: content

    required property AlertBehaviour alert
    readonly property real u: WindowFacts.unit

    // The kind is the dialog's visual state.
    state: content.alert.kind
    states: [
        State { name: "Information" },
        State { name: "Confirmation" }
    ]
    spacing: 0

    Item {
        width: parent.width
        height: Math.min(messageText.implicitHeight + 60 * content.u,
                         content.alert.alertMaxHeight - buttons.height)

        Flickable {
            id: scrllr
            objectName: "scrllr"
            anchors.fill: parent
            anchors.margins: 30 * content.u
            // Clear of the close mark in the corner, so a long message never runs under it.
            anchors.rightMargin: 50 * content.u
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
                focus: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: scrllr.width
                text: content.alert.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: LayoutUtils.colorFontLightPages
                font.family: "RobotoRegular"
                font.pixelSize: 26 * content.u
                lineHeight: 1.15
            }
        }

        // The further tappable group: a small close mark in the corner.
        AbstractButton {
            id: btnFechar
            objectName: "btnFechar"
            anchors.top: parent.top
            anchors.right: parent.right
            width: 44 * content.u
            height: width
            Accessible.name: "Fechar"
            containmentMask: TouchReach { control: btnFechar }
            contentItem: Text {
                text: "×"
                color: LayoutUtils.colorAlertCloseMark
                font.pixelSize: 30 * content.u
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: content.alert.close(false)
        }
    }

    Rectangle {
        width: parent.width
        height: 1
        color: LayoutUtils.colorAlertDivider
    }

    Row {
        id: buttons
        width: parent.width
        height: 84 * content.u

        AlertButton {
            id: btnOk
            objectName: "btnOk"
            visible: content.state === "Information"
            width: parent.width
            text: "OK"
            accent: true
            onClicked: content.alert.close(false)
        }
        AlertButton {
            id: btnCancelar
            objectName: "btnCancelar"
            visible: content.state === "Confirmation"
            width: parent.width / 2
            text: "CANCELAR"
            onClicked: content.alert.close(false)
        }
        AlertButton {
            id: btnConfirmar
            objectName: "btnConfirmar"
            visible: content.state === "Confirmation"
            width: parent.width / 2
            text: "SIM"
            accent: true
            onClicked: content.alert.close(true)
        }
    }

    component AlertButton: AbstractButton {
        id: button
        property bool accent: false
        height: 84 * WindowFacts.unit
        Accessible.role: Accessible.Button
        Accessible.name: text
        focusPolicy: Qt.StrongFocus
        Keys.onReturnPressed: button.clicked()
        Keys.onEnterPressed: button.clicked()
        FocusFrame { control: button; shown: button.visualFocus }
        contentItem: Text {
            text: button.text
            color: button.accent ? LayoutUtils.colorActionBarDefault : LayoutUtils.colorAlertButtonFont
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 24 * WindowFacts.unit
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: button.down ? LayoutUtils.colorAlertButtonDown : LayoutUtils.colorAlertButtonBackground
        }
    }
}
