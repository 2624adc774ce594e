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

    TrackCard {
        id: card
        pressed: tap.pressed
        badgeColor: LayoutUtils.colorActionBarCoursesBackground
        badgeIcon: LayoutUtils.imageIconTrilha
        bodySpacing: 8 * item.u

        body: [
            Text {
                id: trilhaNome
                objectName: "trilhaNome"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                text: item.trail_name
                textFormat: Text.PlainText
                color: LayoutUtils.colorFontUserMessages
                font.family: "RobotoBold"
                font.bold: true
                font.pixelSize: 26 * item.u
                wrapMode: Text.Wrap
            },
            Text {
                id: trilhaDesc
                objectName: "trilhaDesc"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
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
            },
            Flow {
                width: parent.width
                spacing: 12 * item.u

                Text {
                    id: numCursos
                    objectName: "numCursos"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    visible: text !== ""
                    width: Math.min(implicitWidth, card.bodyWidth)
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
                    width: Math.min(statusTrilha.implicitWidth, card.bodyWidth)
                    height: statusTrilha.height
                    radius: height / 2
                    color: LayoutUtils.colorTrackStatusBackground

                    Text {
                        id: statusTrilha
                        objectName: "statusTrilha"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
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
        ]
    }

    TapHandler {
        id: tap
        onTapped: item.tapped(item.index)
    }
}
