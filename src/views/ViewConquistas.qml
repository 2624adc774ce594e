import QtQuick
import QtQuick.Controls
import Vorlano

// Achievements: the performance summary on a scrolling page, with the back-to-top button.
// The shell's own back button leaves it.
ViewBase {
    id: view

    readonly property ViewConquistasBehaviour conquistas: screen as ViewConquistasBehaviour

    objectName: "ViewConquistas"
    titleText: "Conquistas"

    Connections {
        target: view.conquistas
        function onScrollToTopRequested() { scrllr.contentY = 0 }
    }

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorPageDefaultBackground
    }

    Flickable {
        id: scrllr
        objectName: "scrllr"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: page.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: page
            width: scrllr.width
            topPadding: 30 * view.u
            bottomPadding: 36 * view.u

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 120 * view.u
                height: width
                source: LayoutUtils.imageIconMedalEnabled
                fillMode: Image.PreserveAspectFit
            }

            PerformanceSummaryBlock {
                id: grpDesempenho
                x: 30 * view.u
                width: parent.width - 60 * view.u
                labels: view.conquistas.labels
            }

            Item {
                width: parent.width
                height: 130 * view.u

                SkinVoltarAoTopoTranslucent {
                    id: btnVoltarTopo
                    objectName: "btnVoltarTopo"
                    anchors.centerIn: parent
                    text: "VOLTAR AO TOPO"
                    Accessible.name: "voltar ao topo"
                    icon.source: "qrc:/images/icons/icon_voltar_topo.png"
                    icon.width: 30 * view.u
                    icon.height: 30 * view.u
                    font.pixelSize: 20 * view.u
                    font.letterSpacing: 1
                    onClicked: view.conquistas.btnVoltarTopo_clickHandler()
                }
            }
        }
    }
}
