import QtQuick
import Vorlano

// The back-to-top button at the foot of a scrolling page, centred in its own band; what it
// scrolls is the screen's business (clicked).
Item {
    id: band

    // Room beside the label, and the name read out (the label unless a screen says more).
    property real sidePadding: 12 * u
    property string accessibleName: btnVoltarTopo.text
    readonly property real u: WindowFacts.unit

    signal clicked()

    width: parent.width
    height: 130 * u

    SkinVoltarAoTopoTranslucent {
        id: btnVoltarTopo
        objectName: "btnVoltarTopo"
        anchors.centerIn: parent
        leftPadding: band.sidePadding
        rightPadding: band.sidePadding
        text: "VOLTAR AO TOPO"
        Accessible.name: band.accessibleName
        icon.source: "qrc:/images/icons/icon_voltar_topo.png"
        icon.width: 30 * band.u
        icon.height: 30 * band.u
        font.pixelSize: 20 * band.u
        font.letterSpacing: 1
        onClicked: band.clicked()
    }
}
