pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vorlano

// A scrolling list of course rows: the catalogue's rows, or the learner's own (mine).
// A tap on a row says which (rowClicked).
ScrollView {
    id: scrllr

    property alias model: list.model
    property alias listName: list.objectName
    property bool mine: false
    readonly property real u: WindowFacts.unit

    signal rowClicked(int row)

    objectName: "scrllr"

    ListView {
        id: list
        clip: true
        reuseItems: true
        topMargin: 10 * scrllr.u
        bottomMargin: 10 * scrllr.u
        boundsBehavior: Flickable.StopAtBounds
        delegate: scrllr.mine ? myRow : catalogueRow
    }

    Component {
        id: catalogueRow
        RendererListaCursos {
            width: list.width
            onClicked: scrllr.rowClicked(index)
        }
    }
    Component {
        id: myRow
        RendererListaMeusCursos {
            width: list.width
            onClicked: scrllr.rowClicked(index)
        }
    }
}
