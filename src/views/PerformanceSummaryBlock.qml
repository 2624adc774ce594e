pragma ComponentBehavior: Bound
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

            Repeater {
                // The icon's and the figure's names, the picture and the caption.
                model: [
                    { icon: "imgNivel2", picture: "nivel", label: "lblNivel", caption: "seu nível" },
                    { icon: "imgTarvelCoins", picture: "tarvel_coins", label: "lblTarvelCoins", caption: "moedas" },
                    { icon: "imgCertificados", picture: "certificados", label: "lblQtdCertificados", caption: "certificados" }
                ]
                Figure {
                    id: figure
                    required property var modelData
                    width: grpFiguras.cell
                    Picture {
                        objectName: figure.modelData.icon
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 64 * block.u
                        height: width
                        source: "qrc:/images/home/" + figure.modelData.picture + ".png"
                    }
                    FigureText {
                        objectName: figure.modelData.label
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: block.labels[figure.modelData.label]
                    }
                    FigureCaption { text: figure.modelData.caption }
                }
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
                        text: block.labels.lblFaltam012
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
                        text: block.labels.lblFaltam032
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
            labels: block.labels
            headingName: "lblDesempenho2"
            heading: "Aprendizado"
            color: LayoutUtils.colorHomeBackgroudBottonLeftGroup
            stats: [
                { icon: "imgExercicios", picture: "exercicios", label: "lblExercicios" },
                { icon: "imgAulasFinalizadas", picture: "aulas_finalizadas", label: "lblAulasFinalizadas" },
                { icon: "imgCertificacoes", picture: "certificacoes", label: "lblCertificados" }
            ]
        }
        StatGroup {
            width: groups.half
            labels: block.labels
            headingName: "lblDesempenho3"
            heading: "Cursos"
            color: LayoutUtils.colorHomeBackgroudBottonRightGroup
            stats: [
                { icon: "imgCursosIniciados", picture: "cursos_iniciados", label: "lblCursosIniciados" },
                { icon: "imgCursosCompletos", picture: "cursos_completos", label: "lblCursosCompletos" }
            ]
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

    // An icon over its figure.
    component Figure: Column {
        spacing: 10 * WindowFacts.unit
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

    // A coloured group under its heading: an icon beside each stat's label (stats: the
    // icon's and the label's names, and the picture).
    component StatGroup: Rectangle {
        id: group

        required property var labels
        property alias headingName: heading.objectName
        property alias heading: heading.text
        property alias stats: statRows.model

        height: 330 * WindowFacts.unit
        radius: 16 * WindowFacts.unit

        Column {
            x: 22 * WindowFacts.unit
            y: 22 * WindowFacts.unit
            width: parent.width - 44 * WindowFacts.unit
            spacing: 18 * WindowFacts.unit

            BlockHeading { id: heading }
            Repeater {
                id: statRows
                Row {
                    id: stat
                    required property var modelData
                    width: parent.width
                    spacing: 12 * WindowFacts.unit
                    StatIcon {
                        objectName: stat.modelData.icon
                        source: "qrc:/images/home/" + stat.modelData.picture + ".png"
                    }
                    StatText {
                        objectName: stat.modelData.label
                        text: group.labels[stat.modelData.label]
                    }
                }
            }
        }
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
