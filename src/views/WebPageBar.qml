import QtQuick
import QtQuick.Controls
import Vorlano

// The inner action bar (viewNav) of the screens that show a web page: the back button
// btnVoltarFace, and the title in the skin's label or in idView beside the button.
// Until the screen styles it, the bar is a plain band that still offers the button.
Item {
    id: bar

    property bool styled: true
    property string tituloView: ""
    property string idView: ""
    readonly property real u: WindowFacts.unit

    signal backClicked()

    objectName: "viewNav"
    implicitHeight: 65 * u

    Component {
        id: navigation
        Row {
            spacing: 12 * bar.u
            height: bar.height

            ToolButton {
                id: btnVoltarFace
                objectName: "btnVoltarFace"
                anchors.verticalCenter: parent.verticalCenter
                icon.source: LayoutUtils.picture(LayoutUtils.getButtonVoltarLogo)
                icon.color: "transparent"
                icon.width: 48 * bar.u
                icon.height: 48 * bar.u
                Accessible.name: "voltar"
                onClicked: bar.backClicked()
            }
            Text {
                id: idView
                objectName: "idView"
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.idView !== ""
                text: bar.idView
                color: LayoutUtils.colorFontDarkPages
                font.family: "RobotoBold"
                font.bold: true
                font.pixelSize: 28 * bar.u
            }
        }
    }

    Component {
        id: styledBar
        SkinActionBarDefault {
            titleText: bar.tituloView
            navigationContent: navigation
        }
    }

    Component {
        id: plainBar
        Item {
            Loader {
                x: 6 * bar.u
                height: parent.height
                sourceComponent: navigation
            }
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: bar.styled ? styledBar : plainBar
    }
}
