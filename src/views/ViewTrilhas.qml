pragma ComponentBehavior: Bound
import QtQuick
import Vorlano

// The learning tracks: one card per track, or the empty-list notice. The shell's own back
// button leaves it.
ViewBase {
    id: view

    readonly property ViewTrilhasBehaviour trilhas: screen as ViewTrilhasBehaviour

    objectName: "ViewTrilhas"
    titleText: "Trilhas"

    ListPage {
        color: LayoutUtils.colorListTracksBackground
        listName: "listaTrilhas"
        model: view.trilhas.listaTrilhas
        listTopMargin: 12 * view.u
        listBottomMargin: 12 * view.u
        delegate: RendererListaTrilhas {
            width: ListView.view.width
            onTapped: (row) => view.trilhas.listaTrilhas_changeHandler(row)
        }

        OfflineBand { text: view.trilhas.offlineSince }
        EmptyListMessage {
            labelName: "lblListaDeTrilhasVazia"
            width: parent.width
            control: view.trilhas.lblListaDeTrilhasVazia
        }
    }
}
