import QtQuick
import QtQuick.Controls
import Vorlano

// The QR code screen: the app's bar with only the title and the back button; the
// scanner and the page behind a code are drawn by the window over this view.
Item {
    id: view

    required property ViewQrCodeBehaviour screen
    readonly property real u: WindowFacts.unit
    readonly property string titleText: "QR Code"
    readonly property Component navigationContent: null
    readonly property Component actionContent: backButton

    objectName: "viewQrCode"

    Component {
        id: backButton
        ToolButton {
            id: btnVoltarFace
            objectName: "btnVoltarFace"
            icon.source: LayoutUtils.picture(LayoutUtils.getButtonVoltarLogo)
            icon.color: "transparent"
            icon.width: 48 * view.u
            icon.height: 48 * view.u
            Accessible.name: "voltar"
            onClicked: view.screen.btnVoltarFace_clickHandler()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorPageDefaultBackground
    }
}
