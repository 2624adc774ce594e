import QtQuick
import Vorlano

// A track video: the shell's bar stays, the screen's own bar under it; the page is a
// web surface the window lays over the window from the top band down.
Item {
    id: view

    required property ViewConteudoTrilhaVideoBehaviour screen
    readonly property string titleText: "Trilhas"

    objectName: "ViewConteudoTrilhaVideo"

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorPageDefaultBackground
    }

    WebPageBar {
        id: viewNav
        width: parent.width
        styled: view.screen.viewNavStyled
        idView: "Vídeo"
        onBackClicked: view.screen.btnVoltarFace_clickHandler()
    }
}
