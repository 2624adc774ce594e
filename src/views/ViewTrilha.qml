pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorlano

// One learning track: its name as the heading, then its courses, videos and assessments in
// the server's order, or the empty-list notice. The shell's own back button leaves it.
ViewBase {
    id: view

    readonly property ViewTrilhaBehaviour trilha: screen as ViewTrilhaBehaviour

    objectName: "ViewTrilha"
    titleText: "Trilha"

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorListTracksBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Text {
            id: lblTitulo
            objectName: "lblTitulo"
            Layout.fillWidth: true
            topPadding: 26 * view.u
            bottomPadding: 10 * view.u
            leftPadding: 30 * view.u
            rightPadding: 30 * view.u
            text: view.trilha.lblTitulo
            textFormat: Text.PlainText
            color: LayoutUtils.colorFontDarkPages
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 30 * view.u
            wrapMode: Text.Wrap
            // A long name must leave room for the contents.
            maximumLineCount: 3
            elide: Text.ElideRight
        }

        EmptyListMessage {
            labelName: "lblListaDeConteudosTrilhaVazia"
            Layout.fillWidth: true
            control: view.trilha.lblListaDeConteudosTrilhaVazia
        }

        ScrollView {
            id: scrllr
            objectName: "scrllr"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: listaConteudosTrilha
                objectName: "listaConteudosTrilha"
                clip: true
                model: view.trilha.listaConteudosTrilha
                topMargin: 6 * view.u
                bottomMargin: 12 * view.u
                boundsBehavior: Flickable.StopAtBounds
                delegate: RendererListaConteudosTrilha {
                    width: listaConteudosTrilha.width
                    onTapped: (row) => view.trilha.listaConteudosTrilha_changeHandler(row)
                }
            }
        }
    }
}
