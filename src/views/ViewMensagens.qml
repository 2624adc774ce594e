import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorlano

// Messages: the notice for an empty list and the list of the learner's messages, one open at
// a time. The shell's own back button leaves it.
Item {
    id: view

    required property ViewMensagensBehaviour screen
    readonly property real u: WindowFacts.unit
    readonly property string titleText: "Mensagens"

    objectName: "ViewMensagens"

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorMyMessagensBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 50 * view.u
            Layout.preferredWidth: 180 * view.u
            Layout.preferredHeight: 180 * view.u
            visible: lblMensagem2.visible
            source: "qrc:/images/misc/empty_list.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 240
        }
        Text {
            id: lblMensagem2
            objectName: "lblMensagem2"
            Layout.fillWidth: true
            visible: view.screen.lblMensagem2.visible
            topPadding: 24 * view.u
            bottomPadding: 40 * view.u
            leftPadding: 30 * view.u
            rightPadding: 30 * view.u
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.screen.lblMensagem2.text
            color: LayoutUtils.colorFontDarkPages
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 26 * view.u
        }

        ListView {
            id: listaMensagens
            objectName: "listaMensagens"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: view.screen.listaMensagens
            topMargin: 12 * view.u
            bottomMargin: 12 * view.u
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
            delegate: RendererListaMensagens {
                width: ListView.view.width
                onTapped: (row) => view.screen.listaMensagens_changeHandler(row)
                onExcluirTapped: (row) => view.screen.btnExcluir_clickHandler(row)
            }
        }
    }
}
