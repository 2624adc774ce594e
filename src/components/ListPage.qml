import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A page of one scrolling list (scrllr) on the list's background; the children (a heading,
// a search band, the empty-list messages) stack above it, as wide as the page. Rows come
// from the model through the delegate.
Rectangle {
    id: page

    default property alias header: header.data
    property alias listName: list.objectName
    property alias model: list.model
    property alias delegate: list.delegate
    property alias reuseItems: list.reuseItems
    property alias listTopMargin: list.topMargin
    property alias listBottomMargin: list.bottomMargin

    anchors.fill: parent

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Column {
            id: header
            Layout.fillWidth: true
        }

        ScrollView {
            id: scrllr
            objectName: "scrllr"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                clip: true
                boundsBehavior: Flickable.StopAtBounds
            }
        }
    }
}
