import QtQuick
import QtMultimedia
import Vorlano

// The open camera scanner, full screen over the app: the camera picture and the
// button that returns to the app.
Rectangle {
    id: page

    readonly property real u: WindowFacts.unit
    readonly property CameraBarcodeScanner scanner: ScannerPage.scanner

    objectName: "scannerPage"
    color: LayoutUtils.colorScannerBackground

    // Taps do not reach the app below; nothing to announce.
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
    }

    VideoOutput {
        id: videoOutput
        objectName: "scannerVideo"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
        Component.onCompleted: if (page.scanner) page.scanner.setVideoOutput(videoOutput)
    }

    SkinDefaultButtonTranslucent {
        id: btnVoltarAoApp
        objectName: "btnVoltarAoApp"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 60 * page.u
        text: page.scanner ? page.scanner.returnLabel : ""
        font.pixelSize: 28 * page.u
        Accessible.name: "voltar ao app"
        onClicked: if (page.scanner) page.scanner.cancel()
    }
}
