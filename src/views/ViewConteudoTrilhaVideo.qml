import QtQuick
import Vorlano

// A track video: the shell's bar stays, the screen's own bar under it; the page is a web
// surface the window lays over the window from the top band down.
ViewBase {
    id: view

    readonly property ViewConteudoTrilhaVideoBehaviour video:
        screen as ViewConteudoTrilhaVideoBehaviour

    objectName: "ViewConteudoTrilhaVideo"
    titleText: "Trilhas"

    PageBackground {}

    WebPageBar {
        id: viewNav
        width: parent.width
        styled: view.video ? view.video.viewNavStyled : false
        backAction: BackAction {
            objectName: "btnVoltarFace"
            // Under the app's bar, whose back button's area reaches into this bar.
            text: "Voltar do vídeo"
            touchShiftY: LayoutUtils.minimumTouchSize - 65 * WindowFacts.unit
            onTriggered: view.video?.btnVoltarFace_clickHandler()
        }
        navigationTitle: "Vídeo"
        navigationTitleName: "idView"
    }

    // Where the page would be: why it is not there.
    FailedPageMessage {
        anchors.top: viewNav.bottom
        width: parent.width
        failure: view.video ? view.video.pageFailure : null
        onRetry: view.video?.btnTentarNovamente_clickHandler()
    }
}
