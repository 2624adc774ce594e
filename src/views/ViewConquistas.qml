import QtQuick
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

    ScrollingPage {
        id: scrllr
        topPadding: offlineBand.visible ? 0 : 30 * view.u
        bottomPadding: 36 * view.u

        OfflineBand { id: offlineBand; text: view.conquistas.offlineSince; gap: 30 * view.u }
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
            summary: view.conquistas.summary
        }

        BackToTopButton {
            accessibleName: "voltar ao topo"
            onClicked: view.conquistas.btnVoltarTopo_clickHandler()
        }
    }
}
