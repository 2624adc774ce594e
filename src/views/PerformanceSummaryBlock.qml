pragma ComponentBehavior: Bound
import QtQuick
import Vorlano

// The performance summary: level, coins and certificates with the way to the next level,
// what the learner practised and the learner's courses. The figures come from the screen's
// summary (the same on the home and achievements screens), drawn as the server sent them.
Column {
    id: block

    required property PerformanceSummary summary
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

        Picture {
            id: imgPolygon
            objectName: "imgPolygon"
            x: parent.width - width * 0.7
            y: -height * 0.25
            width: 210 * block.u
            height: width
            source: "qrc:/images/home/polygon.png"
        }
        Picture {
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
                iconName: "imgNivel2"
                picture: "nivel"
                labelName: "lblNivel"
                text: block.summary.lblNivel
                caption: "seu nível"
            }
            Figure {
                width: grpFiguras.cell
                iconName: "imgTarvelCoins"
                picture: "tarvel_coins"
                labelName: "lblTarvelCoins"
                text: block.summary.lblTarvelCoins
                caption: "moedas"
            }
            Figure {
                width: grpFiguras.cell
                iconName: "imgCertificados"
                picture: "certificados"
                labelName: "lblQtdCertificados"
                text: block.summary.lblQtdCertificados
                caption: "certificados"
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

            Picture {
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
                // Flows: a long figure from the server wraps to the next line instead of
                // running past the inset.
                Flow {
                    width: parent.width
                    spacing: 6 * block.u
                    SummaryText { id: lblFaltam011; objectName: "lblFaltam011"; text: "Faltam" }
                    SummaryText {
                        id: lblFaltam012
                        objectName: "lblFaltam012"
                        text: block.summary.lblFaltam012
                        font.family: "RobotoBold"
                        font.bold: true
                    }
                    SummaryText { id: lblFaltam013; objectName: "lblFaltam013"; text: "pontos" }
                }
                Flow {
                    width: parent.width
                    spacing: 6 * block.u
                    SummaryText { id: lblFaltam02; objectName: "lblFaltam02"; text: "para você chegar ao" }
                    SummaryText { id: lblFaltam031; objectName: "lblFaltam031"; text: "nível" }
                    SummaryText {
                        id: lblFaltam032
                        objectName: "lblFaltam032"
                        text: block.summary.lblFaltam032
                        font.family: "RobotoBold"
                        font.bold: true
                    }
                }
            }
        }
    }

    Row {
        id: groups
        width: parent.width
        spacing: 14 * block.u
        readonly property real half: (width - spacing) / 2

        // What the learner has practised, and the learner's courses.
        StatGroup {
            width: groups.half
            headingName: "lblDesempenho2"
            heading: "Aprendizado"
            color: LayoutUtils.colorHomeBackgroudBottonLeftGroup
            Stat {
                iconName: "imgExercicios"
                picture: "exercicios"
                labelName: "lblExercicios"
                text: block.summary.lblExercicios
            }
            Stat {
                iconName: "imgAulasFinalizadas"
                picture: "aulas_finalizadas"
                labelName: "lblAulasFinalizadas"
                text: block.summary.lblAulasFinalizadas
            }
            Stat {
                iconName: "imgCertificacoes"
                picture: "certificacoes"
                labelName: "lblCertificados"
                text: block.summary.lblCertificados
            }
        }
        StatGroup {
            width: groups.half
            headingName: "lblDesempenho3"
            heading: "Cursos"
            color: LayoutUtils.colorHomeBackgroudBottonRightGroup
            Stat {
                iconName: "imgCursosIniciados"
                picture: "cursos_iniciados"
                labelName: "lblCursosIniciados"
                text: block.summary.lblCursosIniciados
            }
            Stat {
                iconName: "imgCursosCompletos"
                picture: "cursos_completos"
                labelName: "lblCursosCompletos"
                text: block.summary.lblCursosCompletos
            }
        }
    }

    component BlockHeading: Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        width: parent.width
        color: LayoutUtils.colorFontDarkPages
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 24 * WindowFacts.unit
        font.letterSpacing: 0.5
    }

    component SummaryText: Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        // Never wider than its line: what does not fit ends in an ellipsis.
        width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: LayoutUtils.colorFontDarkPages
        font.family: "RobotoRegular"
        font.pixelSize: 20 * WindowFacts.unit
    }

    // An icon over its figure and the figure's caption (iconName and labelName: the names of
    // the icon and of the figure's label; picture: the icon's file).
    component Figure: Column {
        id: figure

        property alias iconName: icon.objectName
        property string picture
        property alias labelName: figureText.objectName
        property alias text: figureText.text
        property alias caption: caption.text

        spacing: 10 * WindowFacts.unit

        Picture {
            id: icon
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64 * WindowFacts.unit
            height: width
            source: "qrc:/images/home/" + figure.picture + ".png"
        }
        FigureText {
            id: figureText
            anchors.horizontalCenter: parent.horizontalCenter
        }
        FigureCaption { id: caption }
    }

    component FigureCaption: Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
        elide: Text.ElideRight
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: -6 * WindowFacts.unit
        color: LayoutUtils.colorHomeFigureCaption
        font.family: "RobotoRegular"
        font.pixelSize: 18 * WindowFacts.unit
    }

    component FigureText: Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: LayoutUtils.colorFontDarkPages
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 26 * WindowFacts.unit
    }

    // A coloured group under its heading, its stats (Stat) one under the other.
    component StatGroup: Rectangle {
        property alias headingName: heading.objectName
        property alias heading: heading.text
        default property alias stats: statRows.data

        height: 330 * WindowFacts.unit
        radius: 16 * WindowFacts.unit

        Column {
            id: statRows
            x: 22 * WindowFacts.unit
            y: 22 * WindowFacts.unit
            width: parent.width - 44 * WindowFacts.unit
            spacing: 18 * WindowFacts.unit

            BlockHeading { id: heading }
        }
    }

    // An icon beside a stat's label (iconName and labelName: their names; picture: the
    // icon's file).
    component Stat: Row {
        id: stat

        property alias iconName: statIcon.objectName
        property string picture
        property alias labelName: statText.objectName
        property alias text: statText.text

        width: parent.width
        spacing: 12 * WindowFacts.unit

        StatIcon {
            id: statIcon
            source: "qrc:/images/home/" + stat.picture + ".png"
        }
        StatText { id: statText }
    }

    component StatIcon: Picture {
        width: 46 * WindowFacts.unit
        height: width
        anchors.verticalCenter: parent.verticalCenter
    }

    // The block's pictures are decoded off the GUI thread; the layout sizes their places.
    component Picture: Image {
        asynchronous: true
    }

    component StatText: Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        textFormat: Text.PlainText
        width: parent.width - 58 * WindowFacts.unit
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        color: LayoutUtils.colorFontDarkPages
        font.family: "RobotoRegular"
        font.pixelSize: 20 * WindowFacts.unit
    }
}
