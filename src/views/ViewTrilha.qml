pragma ComponentBehavior: Bound
import QtQuick
import Vorlano

// One learning track: its name as the heading, then its courses, videos and assessments in
// the server's order, or the empty-list notice. The shell's own back button leaves it.
ViewBase {
    id: view

    readonly property ViewTrilhaBehaviour trilha: screen as ViewTrilhaBehaviour

    objectName: "ViewTrilha"
    titleText: "Trilha"

    ListPage {
        color: LayoutUtils.colorListTracksBackground
        listName: "listaConteudosTrilha"
        model: view.trilha.listaConteudosTrilha
        listTopMargin: 6 * view.u
        listBottomMargin: 12 * view.u
        delegate: RendererListaConteudosTrilha {
            width: ListView.view.width
            onTapped: (row) => view.trilha.listaConteudosTrilha_changeHandler(row)
        }

        OfflineBand { text: view.trilha.offlineSince }
        Text {
            id: lblTitulo
            objectName: "lblTitulo"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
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
            width: parent.width
            control: view.trilha.lblListaDeConteudosTrilhaVazia
        }
    }
}
