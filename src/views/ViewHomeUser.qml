import QtQuick
import Vorlano

// The home page: featured slideshow, course search, newly launched courses and
// the performance summary, one vertically scrolling page.
ViewBase {
    id: view

    readonly property ViewHomeUserBehaviour home: screen as ViewHomeUserBehaviour

    // The home title takes the action bar's navigation area; the menu button stays.
    backAction: null
    navigationContent: Component {
        Text {
            id: lblTitulo
            objectName: "lblTitulo"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            leftPadding: 18 * WindowFacts.unit
            text: "Início"
            // The home has no bar title: its reading starts here.
            Component.onCompleted: forceActiveFocus()
            color: LayoutUtils.colorFontDarkPages
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 30 * WindowFacts.unit
        }
    }

    objectName: "ViewHomeUser"

    Connections {
        target: view.home
        function onScrollToTopRequested() { scrllr.contentY = 0 }
    }

    ScrollingPage {
        id: scrllr
        bottomPadding: 36 * view.u

        OfflineBand { text: view.home.offlineSince }
        Slideshow {
            id: sldHome
            objectName: "sldHome"
            width: parent.width
            // Half its width, but never more than half the window's height: turned, the
            // banner leaves room for the search under it.
            height: Math.round(Math.min(width * 0.5, WindowFacts.height * 0.5))
        }

        // Course search.
        Column {
            id: grpBuscar
            x: 30 * view.u
            width: parent.width - 60 * view.u
            topPadding: 26 * view.u
            spacing: 12 * view.u

            PageHeading {
                id: lblBuscarCursos
                objectName: "lblBuscarCursos"
                text: "Buscar cursos"
            }
            Row {
                id: searchRow
                width: parent.width
                spacing: 12 * view.u

                SkinDefaultTextInputWithBorder {
                    id: cursoBuscar
                    objectName: "cursoBuscar"
                    width: parent.width - btnBuscar.width - searchRow.spacing
                    paddingLeft: 22 * view.u
                    paddingTop: 20 * view.u
                    paddingBottom: 20 * view.u
                    fontSize: 23 * view.u
                    placeholderText: "Nome ou tema do curso"
                    text: view.home.cursoBuscar
                    onTextChanged: view.home.cursoBuscar = text
                    onAccepted: view.home.btnBuscar_clickHandler()
                }
                SkinButtonBuscar {
                    id: btnBuscar
                    objectName: "btnBuscar"
                    anchors.verticalCenter: parent.verticalCenter
                    width: cursoBuscar.height
                    height: cursoBuscar.height
                    text: "Buscar"
                    icon.source: "qrc:/images/icons/icon_buscar.png"
                    icon.width: 30 * view.u
                    icon.height: 30 * view.u
                    onClicked: view.home.btnBuscar_clickHandler()
                }
            }
        }

        // Newly launched courses.
        Column {
            width: parent.width
            topPadding: 34 * view.u
            spacing: 14 * view.u

            PageHeading {
                id: lblLancamentos
                objectName: "lblLancamentos"
                x: 30 * view.u
                text: "Lançamentos"
            }
            ListView {
                id: listaLancamentos
                objectName: "listaLancamentos"
                width: parent.width
                height: 376 * view.u
                orientation: ListView.Horizontal
                leftMargin: 30 * view.u
                rightMargin: 30 * view.u
                spacing: 20 * view.u
                boundsBehavior: Flickable.StopAtBounds
                model: view.home.listaLancamentos
                delegate: RendererListaLancamentos {
                    onTituloTapped: (row) => view.home.tituloCurso_clickHandler(row)
                    onButtonTapped: (row) => view.home.btnInscrevase_clickHandler(row)
                }
            }
        }

        // Performance summary.
        PerformanceSummaryBlock {
            id: grpDesempenho
            x: 30 * view.u
            width: parent.width - 60 * view.u
            summary: view.home.summary
        }

        BackToTopButton {
            sidePadding: 26 * view.u
            onClicked: view.home.btnVoltarTopo_clickHandler()
        }
    }
}
