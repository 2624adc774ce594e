pragma ComponentBehavior: Bound
import QtQuick
import Vorlano

// A course list page: the section's search band over the course rows (the catalogue's, or
// the learner's own: mine). The children (the screen's empty-list messages, as wide as the
// page) sit between the band and the list. The search text lives in the screen
// (searchText/searchEdited); a search asked for and a tap on a row are handed over
// (searchRequested, rowClicked).
ListPage {
    id: page

    property alias bandColor: searchBand.color
    property alias placeholderText: searchBand.placeholderText
    property alias searchText: searchBand.text
    property bool mine: false
    default property alias messages: messages.data
    readonly property real u: WindowFacts.unit

    signal searchEdited(string text)
    signal searchRequested()
    signal rowClicked(int row)

    reuseItems: true
    listTopMargin: 10 * u
    listBottomMargin: 10 * u
    delegate: mine ? myRow : catalogueRow

    SearchBand {
        id: searchBand
        width: parent.width
        onEdited: (text) => page.searchEdited(text)
        onSearchRequested: page.searchRequested()
    }

    Column {
        id: messages
        width: parent.width
    }

    Component {
        id: catalogueRow
        RendererListaCursos {
            width: ListView.view.width
            onClicked: page.rowClicked(index)
        }
    }
    Component {
        id: myRow
        RendererListaMeusCursos {
            width: ListView.view.width
            onClicked: page.rowClicked(index)
        }
    }
}
