import QtQuick
import QtQuick.Controls
import Vorlano

// A screen's page that scrolls vertically over the page background: the children stack in
// one column as wide as the page. The view keeps it as scrllr, so a back-to-top sets
// contentY.
Flickable {
    id: scrllr

    default property alias content: page.data
    property alias topPadding: page.topPadding
    property alias bottomPadding: page.bottomPadding
    property alias spacing: page.spacing
    // The indicator shows while the page moves; a page without one turns it off.
    property bool indicator: true

    objectName: "scrllr"
    anchors.fill: parent
    clip: true
    contentWidth: width
    contentHeight: page.height
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator {
        visible: scrllr.indicator
    }

    // Behind the content and still while it scrolls.
    PageBackground {
        parent: scrllr
        z: -1
    }

    Column {
        id: page
        width: scrllr.width
    }
}
