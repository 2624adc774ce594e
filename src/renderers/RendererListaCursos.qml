import QtQuick
import Vorlano

// One catalogue course: picture on the left, title and a two-line description on a white card.
// Fixed height and plain items, so a long list scrolls on reused delegates.
Item {
    id: item

    required property int index
    required property string titulo
    required property string descricao
    required property string img
    readonly property real u: WindowFacts.unit

    signal clicked()

    objectName: "cursoItem_" + index
    height: 200 * u

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.leftMargin: 20 * item.u
        anchors.rightMargin: 20 * item.u
        anchors.topMargin: 10 * item.u
        anchors.bottomMargin: 10 * item.u
        radius: 14 * item.u
        color: tap.pressed ? Qt.darker(LayoutUtils.colorListCatalogCoursesWhiteBackground, 1.06)
                           : LayoutUtils.colorListCatalogCoursesWhiteBackground

        Rectangle {
            id: pictureFrame
            x: 14 * item.u
            anchors.verticalCenter: parent.verticalCenter
            width: 210 * item.u
            height: 150 * item.u
            radius: 10 * item.u
            color: LayoutUtils.colorCatalogCourseItemBackground
            clip: true

            Image {
                id: imgCurso
                objectName: "imgCurso"
                anchors.fill: parent
                source: item.img
                asynchronous: true
                cache: true
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: Math.ceil(width)
                sourceSize.height: Math.ceil(height)
            }
            // Made only for a picture that cannot be had: most rows never need it.
            Loader {
                anchors.fill: parent
                active: imgCurso.status === Image.Error || item.img === ""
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
            anchors.leftMargin: 18 * item.u
            anchors.right: chevron.left
            anchors.rightMargin: 10 * item.u
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6 * item.u

            Text {
                id: tituloCurso
                objectName: "tituloCurso"
                width: parent.width
                text: item.titulo
                textFormat: Text.PlainText
                color: LayoutUtils.colorFontUserMessages
                font.family: "RobotoBold"
                font.bold: true
                font.pixelSize: 24 * item.u
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                id: lblDescricao
                objectName: "lblDescricao"
                width: parent.width
                text: item.descricao
                textFormat: Text.PlainText
                color: "#6B6B6B"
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
            color: LayoutUtils.colorActionBarCatalogBackground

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
