pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorlano

// One learning track: its name as the heading, then its courses, videos and assessments in
// the server's order, or the empty-list notice. The shell's own back button leaves it.
Item {
    id: view

    required property ViewTrilhaBehaviour screen
    readonly property real u: WindowFacts.unit
    readonly property string titleText: "Trilha"

    objectName: "ViewTrilha"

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
            text: view.screen.lblTitulo
            textFormat: Text.PlainText
            color: LayoutUtils.colorFontUserMessages
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 30 * view.u
            wrapMode: Text.Wrap
        }

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 40 * view.u
            Layout.preferredWidth: 180 * view.u
            Layout.preferredHeight: 180 * view.u
            visible: lblListaDeConteudosTrilhaVazia.visible
            source: "qrc:/images/misc/empty_list.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 240
        }
        Text {
            id: lblListaDeConteudosTrilhaVazia
            objectName: "lblListaDeConteudosTrilhaVazia"
            Layout.fillWidth: true
            visible: view.screen.lblListaDeConteudosTrilhaVazia.visible
            topPadding: 24 * view.u
            bottomPadding: 40 * view.u
            leftPadding: 30 * view.u
            rightPadding: 30 * view.u
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.screen.lblListaDeConteudosTrilhaVazia.text
            color: LayoutUtils.colorFontUserMessages
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 26 * view.u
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
                model: view.screen.listaConteudosTrilha
                topMargin: 6 * view.u
                bottomMargin: 12 * view.u
                boundsBehavior: Flickable.StopAtBounds
                delegate: RendererListaConteudosTrilha {
                    width: listaConteudosTrilha.width
                    onTapped: (row) => view.screen.listaConteudosTrilha_changeHandler(row)
                }
            }
        }
    }
}
