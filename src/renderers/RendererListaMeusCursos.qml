import QtQuick
import Vorlano

// One of the learner's courses: picture and title in a row; a tap anywhere opens the course.
Item {
    id: item

    required property int index
    required property string titulo
    required property string img
    readonly property real u: WindowFacts.unit

    signal clicked()

    objectName: "meuCursoItem_" + index
    height: 150 * u

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 20 * item.u
        anchors.rightMargin: 20 * item.u
        anchors.topMargin: 8 * item.u
        anchors.bottomMargin: 8 * item.u
        radius: 14 * item.u
        color: tap.pressed ? Qt.darker("#FFFFFF", 1.06) : "#FFFFFF"

        Rectangle {
            id: pictureFrame
            x: 12 * item.u
            anchors.verticalCenter: parent.verticalCenter
            width: 160 * item.u
            height: 110 * item.u
            radius: 10 * item.u
            color: LayoutUtils.colorListMyCoursesBackground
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

        Text {
            id: tituloCurso
            objectName: "tituloCurso"
            anchors.left: pictureFrame.right
            anchors.leftMargin: 20 * item.u
            anchors.right: chevron.left
            anchors.rightMargin: 10 * item.u
            anchors.verticalCenter: parent.verticalCenter
            text: item.titulo
            textFormat: Text.PlainText
            color: LayoutUtils.colorFontUserMessages
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 24 * item.u
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }

        Rectangle {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 14 * item.u
            anchors.verticalCenter: parent.verticalCenter
            width: 40 * item.u
            height: width
            radius: width / 2
            color: LayoutUtils.colorActionBarCoursesBackground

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
