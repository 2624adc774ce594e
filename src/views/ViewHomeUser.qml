import QtQuick
import QtQuick.Controls
import Vorlano

// The home page: featured slideshow, course search, newly launched courses and
// the performance summary, one vertically scrolling page.
ViewBase {
    id: view

    readonly property ViewHomeUserBehaviour home: screen as ViewHomeUserBehaviour
    readonly property var labels: home.labels

    // The home title takes the action bar's navigation area; the menu button stays.
    navigationContent: Component {
        Text {
            id: lblTitulo
            objectName: "lblTitulo"
            leftPadding: 18 * WindowFacts.unit
            text: "Início"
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
            bottomPadding: 36 * view.u

            Slideshow {
                id: sldHome
                objectName: "sldHome"
                width: parent.width
                height: Math.round(width * 0.5)
            }

            // Course search.
            Column {
                id: grpBuscar
                x: 30 * view.u
                width: parent.width - 60 * view.u
                topPadding: 26 * view.u
                spacing: 12 * view.u

                Heading {
                    id: lblBuscarCursos
                    objectName: "lblBuscarCursos"
                    text: "Buscar cursos"
                }
                Row {
                    width: parent.width
                    spacing: 12 * view.u

                    SkinDefaultTextInputWithBorder {
                        id: cursoBuscar
                        objectName: "cursoBuscar"
                        width: parent.width - btnBuscar.width - parent.spacing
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

                Heading {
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
            Column {
                id: grpDesempenho
                x: 30 * view.u
                width: parent.width - 60 * view.u
                topPadding: 34 * view.u
                spacing: 14 * view.u

                Heading {
                    id: lblDesempenho1
                    objectName: "lblDesempenho1"
                    text: "Meu desempenho"
                }

                // Level, coins and certificates, and the way to the next level.
                Rectangle {
                    id: grpTop
                    width: parent.width
                    height: 350 * view.u
                    radius: 16 * view.u
                    color: LayoutUtils.colorHomeBackgroudTopGroup
                    clip: true

                    Image {
                        id: imgPolygon
                        objectName: "imgPolygon"
                        x: parent.width - width * 0.7
                        y: -height * 0.25
                        width: 210 * view.u
                        height: width
                        source: "qrc:/images/home/polygon.png"
                    }
                    Image {
                        id: imgQuadrado
                        objectName: "imgQuadrado"
                        x: -width * 0.3
                        y: parent.height - height * 0.6
                        width: 120 * view.u
                        height: width
                        rotation: 18
                        source: "qrc:/images/home/quadrado.png"
                    }

                    Row {
                        id: grpFiguras
                        x: 24 * view.u
                        y: 26 * view.u
                        width: parent.width - 48 * view.u
                        readonly property real cell: width / 3

                        Figure {
                            width: grpFiguras.cell
                            Image {
                                id: imgNivel2
                                objectName: "imgNivel2"
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 64 * view.u
                                height: width
                                source: "qrc:/images/home/nivel.png"
                            }
                            FigureText {
                                id: lblNivel
                                objectName: "lblNivel"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: view.labels.lblNivel
                            }
                            FigureCaption { text: "seu nível" }
                        }
                        Figure {
                            width: grpFiguras.cell
                            Image {
                                id: imgTarvelCoins
                                objectName: "imgTarvelCoins"
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 64 * view.u
                                height: width
                                source: "qrc:/images/home/tarvel_coins.png"
                            }
                            FigureText {
                                id: lblTarvelCoins
                                objectName: "lblTarvelCoins"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: view.labels.lblTarvelCoins
                            }
                            FigureCaption { text: "moedas" }
                        }
                        Figure {
                            width: grpFiguras.cell
                            Image {
                                id: imgCertificados
                                objectName: "imgCertificados"
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 64 * view.u
                                height: width
                                source: "qrc:/images/home/certificados.png"
                            }
                            FigureText {
                                id: lblQtdCertificados
                                objectName: "lblQtdCertificados"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: view.labels.lblQtdCertificados
                            }
                            FigureCaption { text: "certificados" }
                        }
                    }

                    Rectangle {
                        id: grpFaltam
                        x: 24 * view.u
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 24 * view.u
                        width: parent.width - 48 * view.u
                        height: 112 * view.u
                        radius: 12 * view.u
                        color: LayoutUtils.colorHomeSummaryInset

                        Image {
                            id: imgDiamante
                            objectName: "imgDiamante"
                            x: 18 * view.u
                            anchors.verticalCenter: parent.verticalCenter
                            width: 66 * view.u
                            height: width
                            source: "qrc:/images/home/diamante.png"
                        }
                        Column {
                            anchors.left: imgDiamante.right
                            anchors.leftMargin: 18 * view.u
                            anchors.right: parent.right
                            anchors.rightMargin: 14 * view.u
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2 * view.u
                            Row {
                                spacing: 6 * view.u
                                SummaryText { id: lblFaltam011; objectName: "lblFaltam011"; text: "Faltam" }
                                SummaryText {
                                    id: lblFaltam012
                                    objectName: "lblFaltam012"
                                    text: view.labels.lblFaltam012
                                    font.family: "RobotoBold"
                                    font.bold: true
                                }
                                SummaryText { id: lblFaltam013; objectName: "lblFaltam013"; text: "pontos" }
                            }
                            Row {
                                spacing: 6 * view.u
                                SummaryText { id: lblFaltam02; objectName: "lblFaltam02"; text: "para você chegar ao" }
                                SummaryText { id: lblFaltam031; objectName: "lblFaltam031"; text: "nível" }
                                SummaryText {
                                    id: lblFaltam032
                                    objectName: "lblFaltam032"
                                    text: view.labels.lblFaltam032
                                    font.family: "RobotoBold"
                                    font.bold: true
                                }
                            }
                        }
                    }
                }

                Row {
                    width: parent.width
                    spacing: 14 * view.u
                    readonly property real half: (width - spacing) / 2

                    // What the learner has practised.
                    Rectangle {
                        id: grpBottonLeft
                        width: parent.half
                        height: 330 * view.u
                        radius: 16 * view.u
                        color: LayoutUtils.colorHomeBackgroudBottonLeftGroup

                        Column {
                            x: 22 * view.u
                            y: 22 * view.u
                            width: parent.width - 44 * view.u
                            spacing: 18 * view.u
                            BlockHeading { id: lblDesempenho2; objectName: "lblDesempenho2"; text: "Aprendizado" }
                            Stat {
                                StatIcon { id: imgExercicios; objectName: "imgExercicios"; source: "qrc:/images/home/exercicios.png" }
                                StatText { id: lblExercicios; objectName: "lblExercicios"; text: view.labels.lblExercicios }
                            }
                            Stat {
                                StatIcon { id: imgAulasFinalizadas; objectName: "imgAulasFinalizadas"; source: "qrc:/images/home/aulas_finalizadas.png" }
                                StatText { id: lblAulasFinalizadas; objectName: "lblAulasFinalizadas"; text: view.labels.lblAulasFinalizadas }
                            }
                            Stat {
                                StatIcon { id: imgCertificacoes; objectName: "imgCertificacoes"; source: "qrc:/images/home/certificacoes.png" }
                                StatText { id: lblCertificados; objectName: "lblCertificados"; text: view.labels.lblCertificados }
                            }
                        }
                    }

                    // The learner's courses.
                    Rectangle {
                        id: grpBottonRight
                        width: parent.half
                        height: 330 * view.u
                        radius: 16 * view.u
                        color: LayoutUtils.colorHomeBackgroudBottonRightGroup

                        Column {
                            x: 22 * view.u
                            y: 22 * view.u
                            width: parent.width - 44 * view.u
                            spacing: 18 * view.u
                            BlockHeading { id: lblDesempenho3; objectName: "lblDesempenho3"; text: "Cursos" }
                            Stat {
                                StatIcon { id: imgCursosIniciados; objectName: "imgCursosIniciados"; source: "qrc:/images/home/cursos_iniciados.png" }
                                StatText { id: lblCursosIniciados; objectName: "lblCursosIniciados"; text: view.labels.lblCursosIniciados }
                            }
                            Stat {
                                StatIcon { id: imgCursosCompletos; objectName: "imgCursosCompletos"; source: "qrc:/images/home/cursos_completos.png" }
                                StatText { id: lblCursosCompletos; objectName: "lblCursosCompletos"; text: view.labels.lblCursosCompletos }
                            }
                        }
                    }
                }
            }

            Item {
                width: parent.width
                height: 130 * view.u

                SkinVoltarAoTopoTranslucent {
                    id: btnVoltarTopo
                    objectName: "btnVoltarTopo"
                    anchors.centerIn: parent
                    leftPadding: 26 * view.u
                    rightPadding: 26 * view.u
                    text: "VOLTAR AO TOPO"
                    icon.source: "qrc:/images/icons/icon_voltar_topo.png"
                    icon.width: 30 * view.u
                    icon.height: 30 * view.u
                    font.pixelSize: 20 * view.u
                    font.letterSpacing: 1
                    onClicked: view.home.btnVoltarTopo_clickHandler()
                }
            }
        }
    }

    component Heading: Text {
        color: LayoutUtils.colorFontUserMessages
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 28 * WindowFacts.unit
    }

    component BlockHeading: Text {
        width: parent.width
        color: LayoutUtils.colorFontDarkPages
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 24 * WindowFacts.unit
        font.letterSpacing: 0.5
    }

    // The summary's texts carry the site's figures.
    component SummaryText: Text {
        textFormat: Text.PlainText
        color: LayoutUtils.colorFontDarkPages
        font.family: "RobotoRegular"
        font.pixelSize: 20 * WindowFacts.unit
    }

    // An icon over its figure.
    component Figure: Column {
        spacing: 10 * WindowFacts.unit
    }

    component FigureCaption: Text {
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: -6 * WindowFacts.unit
        color: LayoutUtils.colorHomeFigureCaption
        font.family: "RobotoRegular"
        font.pixelSize: 18 * WindowFacts.unit
    }

    component FigureText: Text {
        textFormat: Text.PlainText
        color: LayoutUtils.colorFontDarkPages
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 26 * WindowFacts.unit
    }

    // An icon beside its label.
    component Stat: Row {
        width: parent.width
        spacing: 12 * WindowFacts.unit
    }

    component StatIcon: Image {
        width: 46 * WindowFacts.unit
        height: width
        anchors.verticalCenter: parent.verticalCenter
    }

    component StatText: Text {
        textFormat: Text.PlainText
        width: parent.width - 58 * WindowFacts.unit
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        color: LayoutUtils.colorFontDarkPages
        font.family: "RobotoRegular"
        font.pixelSize: 20 * WindowFacts.unit
    }
}
