import QtQuick
import Vorlano

// One learning track: its name and description, how many courses it holds and where the
// learner stands in it; a tap anywhere opens the track.
Item {
    id: item

    required property int index
    required property string trail_name
    required property string trail_desc
    required property string numCursosText
    required property string statusText
    readonly property real u: WindowFacts.unit

    signal tapped(int row)

    objectName: "trilhaItem_" + index
    height: card.height + 16 * u
    Accessible.role: Accessible.Button
    Accessible.name: "abrir trilha " + trail_name

    Rectangle {
        id: card
        x: 20 * item.u
        y: 8 * item.u
        width: item.width - 40 * item.u
        height: Math.max(body.height, badge.height) + 40 * item.u
        radius: 14 * item.u
        color: tap.pressed ? Qt.darker(LayoutUtils.colorTrackCardBackground, 1.06)
                           : LayoutUtils.colorTrackCardBackground

        Rectangle {
            id: badge
            x: 18 * item.u
            y: 20 * item.u
            width: 72 * item.u
            height: width
            radius: width / 2
            color: LayoutUtils.colorActionBarCoursesBackground

            Image {
                anchors.centerIn: parent
                width: 40 * item.u
                height: width
                source: LayoutUtils.imageIconTrilha
                sourceSize.width: 64
                sourceSize.height: 64
            }
        }

        Column {
            id: body
            anchors.left: badge.right
            anchors.leftMargin: 18 * item.u
            anchors.right: parent.right
            anchors.rightMargin: 20 * item.u
            y: 20 * item.u
            spacing: 8 * item.u

            Text {
                id: trilhaNome
                objectName: "trilhaNome"
                width: parent.width
                text: item.trail_name
                textFormat: Text.PlainText
                color: LayoutUtils.colorFontUserMessages
                font.family: "RobotoBold"
                font.bold: true
                font.pixelSize: 26 * item.u
                wrapMode: Text.Wrap
            }
            Text {
                id: trilhaDesc
                objectName: "trilhaDesc"
                width: parent.width
                visible: text !== ""
                text: item.trail_desc
                textFormat: Text.PlainText
                color: LayoutUtils.colorInputTextFont
                font.family: "RobotoRegular"
                font.pixelSize: 21 * item.u
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
            }
            Flow {
                width: parent.width
                spacing: 12 * item.u

                Text {
                    id: numCursos
                    objectName: "numCursos"
                    visible: text !== ""
                    width: Math.min(implicitWidth, body.width)
                    height: statusTrilha.height
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    text: item.numCursosText
                    textFormat: Text.PlainText
                    color: LayoutUtils.colorTrackContentCourse
                    font.family: "RobotoBold"
                    font.bold: true
                    font.pixelSize: 20 * item.u
                }
                Rectangle {
                    visible: statusTrilha.text !== ""
                    width: Math.min(statusTrilha.implicitWidth, body.width)
                    height: statusTrilha.height
                    radius: height / 2
                    color: LayoutUtils.colorTrackStatusBackground

                    Text {
                        id: statusTrilha
                        objectName: "statusTrilha"
                        width: parent.width
                        leftPadding: 14 * item.u
                        rightPadding: 14 * item.u
                        topPadding: 4 * item.u
                        bottomPadding: 4 * item.u
                        text: item.statusText
                        textFormat: Text.PlainText
                        color: LayoutUtils.colorFontUserMessages
                        font.family: "RobotoRegular"
                        font.pixelSize: 19 * item.u
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    TapHandler {
        id: tap
        onTapped: item.tapped(item.index)
    }
}
