import QtQuick
import Vorlano

// The QR code screen: the app's bar with only the title and the back button; the
// scanner and the page behind a code are drawn by the window over this view.
ViewBase {
    id: view

    readonly property ViewQrCodeBehaviour qrCode: screen as ViewQrCodeBehaviour

    objectName: "viewQrCode"
    titleText: "QR Code"
    backAction: null
    menuAction: null
    actions: [
        BackAction {
            objectName: "btnVoltarFace"
            onTriggered: view.qrCode?.btnVoltarFace_clickHandler()
        }
    ]

    PageBackground {}

    // Where the page would be: why it is not there.
    FailedPageMessage {
        width: parent.width
        failure: view.qrCode ? view.qrCode.pageFailure : null
        onRetry: view.qrCode?.btnTentarNovamente_clickHandler()
    }
}
