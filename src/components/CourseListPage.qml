pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlano

// A course list page: the section's search band over the list, on the list's background.
// The children (the screen's empty-list messages, as wide as the page) sit between the
// band and the list. The search text lives in the screen (searchText/searchEdited); a
// search asked for and a tap on a row are handed over (searchRequested, rowClicked).
Rectangle {
    id: page

    property alias bandColor: searchBand.color
    property alias placeholderText: searchBand.placeholderText
    property alias searchText: searchBand.text
    property alias listName: list.listName
    property alias model: list.model
    property alias mine: list.mine
    default property alias messages: messages.data

    signal searchEdited(string text)
    signal searchRequested()
    signal rowClicked(int row)

    anchors.fill: parent

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SearchBand {
            id: searchBand
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            onEdited: (text) => page.searchEdited(text)
            onSearchRequested: page.searchRequested()
        }

        Column {
            id: messages
            Layout.fillWidth: true
        }

        CourseList {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            onRowClicked: (row) => page.rowClicked(row)
        }
    }
}
