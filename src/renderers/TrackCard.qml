import QtQuick
import Vorlano

// The card a track list row is drawn on: a round badge with its icon at the left and the
// row's texts stacked beside it (body). The card darkens while pressed; where the tap
// lands is the row's business.
Rectangle {
    id: card

    property bool pressed: false
    property color badgeColor
    property url badgeIcon
    property alias badgeName: badge.objectName
    // Left of the badge, its size and its icon's; inset is the room above and below.
    property real badgeX: 18 * u
    property real badgeSize: 72 * u
    property real iconSize: 40 * u
    property real inset: 20 * u
    property alias bodySpacing: body.spacing
    property alias body: body.data
    readonly property real bodyWidth: body.width
    readonly property real u: WindowFacts.unit

    x: 20 * u
    y: 8 * u
    width: parent.width - 40 * u
    height: Math.max(body.height, badge.height) + 2 * inset
    radius: 14 * u
    color: pressed ? Qt.darker(LayoutUtils.colorTrackCardBackground, 1.06)
                   : LayoutUtils.colorTrackCardBackground

    Rectangle {
        id: badge
        x: card.badgeX
        y: card.inset
        width: card.badgeSize
        height: width
        radius: width / 2
        color: card.badgeColor

        Image {
            anchors.centerIn: parent
            width: card.iconSize
            height: width
            source: card.badgeIcon
            sourceSize.width: 64
            sourceSize.height: 64
        }
    }

    Column {
        id: body
        anchors.left: badge.right
        anchors.leftMargin: 18 * card.u
        anchors.right: parent.right
        anchors.rightMargin: 20 * card.u
        y: card.inset
    }
}
