import QtQuick
import Vorlano

// The inner action bar (viewNav) of the screens that show a web page: the screen's back
// button btnVoltarFace (its navigation) and the title. Until the screen styles it, the
// bar is a plain band that still offers the button.
Item {
    id: bar

    property bool styled: true
    property string tituloView: ""
    property Component navigation: null

    objectName: "viewNav"
    implicitHeight: 65 * WindowFacts.unit

    SkinActionBarDefault {
        anchors.fill: parent
        visible: bar.styled
        titleText: bar.tituloView
        navigationContent: bar.styled ? bar.navigation : null
    }

    Loader {
        x: 6 * WindowFacts.unit
        anchors.verticalCenter: parent.verticalCenter
        active: !bar.styled
        sourceComponent: bar.navigation
    }
}
