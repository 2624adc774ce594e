import QtQuick
import Vorlano

// One course in a list: picture on the left, the title (and, where the list shows it, a
// two-line description) on a white card, and the section's round chevron. A tap anywhere
// opens the course. Fixed height and plain items, so a long list scrolls on reused
// delegates. The catalogue and my courses set their sizes and colours.
Item {
    id: item

    required property int index
    required property string titulo
    required property string descricao
    // Only what the picture rule allows; empty shows the placeholder.
    required property url picture

    property bool showDescricao: true
    property color accent
    property color cardColor
    property color pictureColor
    property real pictureWidth
    property real pictureHeight
    property real cardMargin
    property int titleLines: 2
    readonly property real u: WindowFacts.unit

    signal clicked()

    Accessible.role: Accessible.Button
    Accessible.name: titulo
    Accessible.onPressAction: item.clicked()

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.leftMargin: 20 * item.u
        anchors.rightMargin: 20 * item.u
        anchors.topMargin: item.cardMargin
        anchors.bottomMargin: item.cardMargin
        radius: 14 * item.u
        color: tap.pressed ? Qt.darker(item.cardColor, 1.06) : item.cardColor

        Rectangle {
            id: pictureFrame
            x: (item.showDescricao ? 14 : 12) * item.u
            anchors.verticalCenter: parent.verticalCenter
            width: item.pictureWidth
            height: item.pictureHeight
            radius: 10 * item.u
            color: item.pictureColor
            clip: true

            CoursePicture {
                id: imgCurso
                source: item.picture
                sourceSize.width: Math.ceil(width)
                sourceSize.height: Math.ceil(height)
            }
            // Made only for a picture that cannot be had: most rows never need it.
            Loader {
                anchors.fill: parent
                active: imgCurso.status === Image.Error || imgCurso.status === Image.Null
                sourceComponent: Image {
                    source: "qrc:/images/icons/icon_curso_placeholder.png"
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: 160
                    sourceSize.height: 100
                }
            }
        }

        Column {
            anchors.left: pictureFrame.right
            anchors.leftMargin: (item.showDescricao ? 18 : 20) * item.u
            anchors.right: chevron.left
            anchors.rightMargin: 10 * item.u
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6 * item.u

            Text {
                id: tituloCurso
                objectName: "tituloCurso"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                text: item.titulo
                textFormat: Text.PlainText
                color: LayoutUtils.colorFontUserMessages
                font.family: "RobotoBold"
                font.bold: true
                font.pixelSize: 24 * item.u
                wrapMode: Text.Wrap
                maximumLineCount: item.titleLines
                elide: Text.ElideRight
            }
            Text {
                id: lblDescricao
                objectName: "lblDescricao"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                visible: item.showDescricao
                width: parent.width
                text: item.descricao
                textFormat: Text.PlainText
                color: LayoutUtils.colorFontCourseRowDescription
                font.family: "RobotoRegular"
                font.pixelSize: 19 * item.u
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        Rectangle {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 14 * item.u
            anchors.verticalCenter: parent.verticalCenter
            width: 40 * item.u
            height: width
            radius: width / 2
            color: item.accent

            Image {
                anchors.centerIn: parent
                width: 24 * item.u
                height: width
                source: LayoutUtils.getImageIr()
                sourceSize.width: 48
                sourceSize.height: 48
            }
        }
    }

    TapHandler {
        id: tap
        onTapped: item.clicked()
    }
}
