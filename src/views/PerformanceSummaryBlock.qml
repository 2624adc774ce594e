import QtQuick
import Vorlano

// The performance summary: level, coins and certificates with the way to the next level,
// what the learner practised and the learner's courses. The figures come from the screen's
// labels (the same on the home and achievements screens), drawn as the server sent them.
Column {
    id: block

    // Label name -> text, as the screen's summary holds them.
    required property var labels
    readonly property real u: WindowFacts.unit

    topPadding: 34 * block.u
    spacing: 14 * block.u

    PageHeading {
        id: lblDesempenho1
        objectName: "lblDesempenho1"
        text: "Meu desempenho"
    }

    // Level, coins and certificates, and the way to the next level.
    Rectangle {
        id: grpTop
        width: parent.width
        height: 350 * block.u
        radius: 16 * block.u
        color: LayoutUtils.colorHomeBackgroudTopGroup
        clip: true

        Image {
            id: imgPolygon
            objectName: "imgPolygon"
            x: parent.width - width * 0.7
            y: -height * 0.25
            width: 210 * block.u
            height: width
            source: "qrc:/images/home/polygon.png"
        }
        Image {
            id: imgQuadrado
            objectName: "imgQuadrado"
            x: -width * 0.3
            y: parent.height - height * 0.6
            width: 120 * block.u
            height: width
            rotation: 18
            source: "qrc:/images/home/quadrado.png"
        }

        Row {
            id: grpFiguras
            x: 24 * block.u
            y: 26 * block.u
            width: parent.width - 48 * block.u
            readonly property real cell: width / 3

            Figure {
                width: grpFiguras.cell
                Image {
                    id: imgNivel2
                    objectName: "imgNivel2"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64 * block.u
                    height: width
                    source: "qrc:/images/home/nivel.png"
                }
                FigureText {
                    id: lblNivel
                    objectName: "lblNivel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: block.labels.lblNivel
                }
                FigureCaption { text: "seu nível" }
            }
            Figure {
                width: grpFiguras.cell
                Image {
                    id: imgTarvelCoins
                    objectName: "imgTarvelCoins"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64 * block.u
                    height: width
                    source: "qrc:/images/home/tarvel_coins.png"
                }
                FigureText {
                    id: lblTarvelCoins
                    objectName: "lblTarvelCoins"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: block.labels.lblTarvelCoins
                }
                FigureCaption { text: "moedas" }
            }
            Figure {
                width: grpFiguras.cell
                Image {
                    id: imgCertificados
                    objectName: "imgCertificados"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64 * block.u
                    height: width
                    source: "qrc:/images/home/certificados.png"
                }
                FigureText {
                    id: lblQtdCertificados
                    objectName: "lblQtdCertificados"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: block.labels.lblQtdCertificados
                }
                FigureCaption { text: "certificados" }
            }
        }

        Rectangle {
            id: grpFaltam
            x: 24 * block.u
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24 * block.u
            width: parent.width - 48 * block.u
            height: 112 * block.u
            radius: 12 * block.u
            color: LayoutUtils.colorHomeSummaryInset

            Image {
                id: imgDiamante
                objectName: "imgDiamante"
                x: 18 * block.u
                anchors.verticalCenter: parent.verticalCenter
                width: 66 * block.u
                height: width
                source: "qrc:/images/home/diamante.png"
            }
            Column {
                anchors.left: imgDiamante.right
                anchors.leftMargin: 18 * block.u
                anchors.right: parent.right
                anchors.rightMargin: 14 * block.u
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2 * block.u
                Row {
                    spacing: 6 * block.u
                    SummaryText { id: lblFaltam011; objectName: "lblFaltam011"; text: "Faltam" }
                    SummaryText {
                        id: lblFaltam012
                        objectName: "lblFaltam012"
                        text: block.labels.lblFaltam012
                        font.family: "RobotoBold"
                        font.bold: true
                    }
                    SummaryText { id: lblFaltam013; objectName: "lblFaltam013"; text: "pontos" }
                }
                Row {
                    spacing: 6 * block.u
                    SummaryText { id: lblFaltam02; objectName: "lblFaltam02"; text: "para você chegar ao" }
                    SummaryText { id: lblFaltam031; objectName: "lblFaltam031"; text: "nível" }
                    SummaryText {
                        id: lblFaltam032
                        objectName: "lblFaltam032"
                        text: block.labels.lblFaltam032
                        font.family: "RobotoBold"
                        font.bold: true
                    }
                }
            }
        }
    }

    Row {
        width: parent.width
        spacing: 14 * block.u
        readonly property real half: (width - spacing) / 2

        // What the learner has practised.
        Rectangle {
            id: grpBottonLeft
            width: parent.half
            height: 330 * block.u
            radius: 16 * block.u
            color: LayoutUtils.colorHomeBackgroudBottonLeftGroup

            Column {
                x: 22 * block.u
                y: 22 * block.u
                width: parent.width - 44 * block.u
                spacing: 18 * block.u
                BlockHeading { id: lblDesempenho2; objectName: "lblDesempenho2"; text: "Aprendizado" }
                Stat {
                    StatIcon { id: imgExercicios; objectName: "imgExercicios"; source: "qrc:/images/home/exercicios.png" }
                    StatText { id: lblExercicios; objectName: "lblExercicios"; text: block.labels.lblExercicios }
                }
                Stat {
                    StatIcon { id: imgAulasFinalizadas; objectName: "imgAulasFinalizadas"; source: "qrc:/images/home/aulas_finalizadas.png" }
                    StatText { id: lblAulasFinalizadas; objectName: "lblAulasFinalizadas"; text: block.labels.lblAulasFinalizadas }
                }
                Stat {
                    StatIcon { id: imgCertificacoes; objectName: "imgCertificacoes"; source: "qrc:/images/home/certificacoes.png" }
                    StatText { id: lblCertificados; objectName: "lblCertificados"; text: block.labels.lblCertificados }
                }
            }
        }

        // The learner's courses.
        Rectangle {
            id: grpBottonRight
            width: parent.half
            height: 330 * block.u
            radius: 16 * block.u
            color: LayoutUtils.colorHomeBackgroudBottonRightGroup

            Column {
                x: 22 * block.u
                y: 22 * block.u
                width: parent.width - 44 * block.u
                spacing: 18 * block.u
                BlockHeading { id: lblDesempenho3; objectName: "lblDesempenho3"; text: "Cursos" }
                Stat {
                    StatIcon { id: imgCursosIniciados; objectName: "imgCursosIniciados"; source: "qrc:/images/home/cursos_iniciados.png" }
                    StatText { id: lblCursosIniciados; objectName: "lblCursosIniciados"; text: block.labels.lblCursosIniciados }
                }
                Stat {
                    StatIcon { id: imgCursosCompletos; objectName: "imgCursosCompletos"; source: "qrc:/images/home/cursos_completos.png" }
                    StatText { id: lblCursosCompletos; objectName: "lblCursosCompletos"; text: block.labels.lblCursosCompletos }
                }
            }
        }
    }

    component BlockHeading: Text {
        width: parent.width
        color: LayoutUtils.colorFontDarkPages
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 24 * WindowFacts.unit
        font.letterSpacing: 0.5
    }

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
