import QtQuick
import Vorlano

// A course's content or assessment: the screen's own bar; the page itself is a web
// surface the window lays over the area below it.
Item {
    id: view

    required property ViewCursoConteudoBehaviour screen
    // The shell's bar gives way to the screen's own.
    readonly property bool actionBarVisible: false

    objectName: "ViewCursoConteudo"

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorPageDefaultBackground
    }

    WebPageBar {
        id: viewNav
        width: parent.width
        styled: view.screen.viewNavStyled
        tituloView: view.screen.tituloView
        onBackClicked: view.screen.btnVoltarFace_clickHandler()
    }
}
