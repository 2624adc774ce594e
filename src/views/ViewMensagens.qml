import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorlano

// Messages: the notice for an empty list and the list of the learner's messages, one open at
// a time. The shell's own back button leaves it.
ViewBase {
    id: view

    readonly property ViewMensagensBehaviour mensagens: screen as ViewMensagensBehaviour

    objectName: "ViewMensagens"
    titleText: "Mensagens"

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorMyMessagensBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OfflineBand { text: view.mensagens.offlineSince; Layout.fillWidth: true }
        EmptyListMessage {
            labelName: "lblMensagem2"
            Layout.fillWidth: true
            control: view.mensagens.lblMensagem2
        }

        ListView {
            id: listaMensagens
            objectName: "listaMensagens"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: view.mensagens.listaMensagens
            topMargin: 12 * view.u
            bottomMargin: 12 * view.u
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
            delegate: RendererListaMensagens {
                width: ListView.view.width
                onTapped: (row) => view.mensagens.listaMensagens_changeHandler(row)
                onExcluirTapped: (row) => view.mensagens.btnExcluir_clickHandler(row)
            }
        }
    }
}
