import QtQuick
import Vorlano

// A course's content or assessment: the screen's own bar in place of the shell's; the
// page itself is a web surface the window lays over the area below it.
ViewBase {
    id: view

    readonly property ViewCursoConteudoBehaviour conteudo: screen as ViewCursoConteudoBehaviour

    objectName: "ViewCursoConteudo"
    actionBarVisible: false

    PageBackground {}

    WebPageBar {
        id: viewNav
        width: parent.width
        styled: view.conteudo ? view.conteudo.viewNavStyled : false
        tituloView: view.conteudo ? view.conteudo.tituloView : ""
        backAction: BackAction {
            objectName: "btnVoltarFace"
            onTriggered: view.conteudo?.btnVoltarFace_clickHandler()
        }
    }

    // Where the page would be: why it is not there.
    FailedPageMessage {
        anchors.top: viewNav.bottom
        width: parent.width
        failure: view.conteudo ? view.conteudo.pageFailure : null
        onRetry: view.conteudo?.btnTentarNovamente_clickHandler()
    }
}
