import QtQuick
import QtQuick.Controls
import Vorlano

// One newly launched course: its picture, its title and the enrol button. The
// caption and whether the button still shows come from the home screen's rows.
Rectangle {
    id: item

    required property int index
    required property string titulo
    required property url picture
    required property string caption
    required property bool buttonVisible
    readonly property real u: WindowFacts.unit

    signal tituloTapped(int row)
    signal buttonTapped(int row)

    objectName: "lancamento_" + index
    width: 330 * u
    height: 372 * u
    radius: 14 * u
    color: LayoutUtils.colorLaunchCardBackground
    border.width: 1
    border.color: LayoutUtils.colorLaunchCardBorder

    Item {
        id: grpPicture
        x: 1
        y: 1
        width: parent.width - 2
        height: Math.round(width * 0.62)
        clip: true

        Rectangle {
            anchors.fill: parent
            color: LayoutUtils.colorLaunchPictureBackground
        }
        Image {
            id: imgPlaceholder
            anchors.centerIn: parent
            width: parent.width * 0.5
            height: width * 0.625
            source: "qrc:/images/icons/icon_curso_placeholder.png"
            visible: imgCurso.status !== Image.Ready
        }
        Image {
            id: imgCurso
            objectName: "imgCurso"
            anchors.fill: parent
            source: item.picture
            asynchronous: true
            cache: true
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: 480
        }
    }

    Text {
        id: tituloCurso
        objectName: "tituloCurso"
        anchors.top: grpPicture.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 18 * item.u
        text: item.titulo
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: LayoutUtils.colorFontUserMessages
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 23 * item.u
        lineHeight: 1.05

        TapHandler {
            onTapped: item.tituloTapped(item.index)
        }
    }

    Button {
        id: btnInscrevase
        objectName: "btnInscrevase"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 18 * item.u
        height: 54 * item.u
        visible: item.buttonVisible
        enabled: item.buttonVisible
        text: item.caption
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 20 * item.u
        font.letterSpacing: 1.5
        palette.buttonText: LayoutUtils.colorButtonDefaultFont
        background: Rectangle {
            radius: 8 * item.u
            readonly property color base: btnInscrevase.text === "ACESSAR" ? LayoutUtils.colorActionBarCoursesBackground
                                                                           : LayoutUtils.colorHomeBackgroudTopGroup
            color: btnInscrevase.down ? Qt.darker(base, 1.2) : base
        }
        onClicked: item.buttonTapped(item.index)
    }
}
