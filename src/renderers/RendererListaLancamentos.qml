import QtQuick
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
            Accessible.ignored: true
            anchors.centerIn: parent
            width: parent.width * 0.5
            height: width * 0.625
            source: "qrc:/images/icons/icon_curso_placeholder.png"
            // Off the GUI thread too: the home opens under the fading splash, and a row's
            // picture may come before it is needed at all.
            asynchronous: true
            visible: imgCurso.status !== Image.Ready
        }
        CoursePicture {
            id: imgCurso
            Accessible.ignored: true
            source: item.picture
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

        // The title opens the course: read out as a button named by it.
        Accessible.role: Accessible.Button
        Accessible.name: item.titulo
        Accessible.onPressAction: item.tituloTapped(item.index)
        containmentMask: TouchReach { control: tituloCurso }

        TapHandler {
            onTapped: item.tituloTapped(item.index)
        }
    }

    SkinButtonInscrevase {
        id: btnInscrevase
        objectName: "btnInscrevase"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 18 * item.u
        height: 54 * item.u
        visible: item.buttonVisible
        enabled: item.buttonVisible
        // A thin frame keeps the white button apart from the white card.
        borderWidth: 2 * u
        borderColor: LayoutUtils.colorButtonDefault
        text: item.caption
        // Every card has this button: the reader says which course it enrols in.
        Accessible.name: "inscrever-se em " + item.titulo
        font.pixelSize: 20 * item.u
        font.letterSpacing: 1.5
        onClicked: item.buttonTapped(item.index)
    }
}
