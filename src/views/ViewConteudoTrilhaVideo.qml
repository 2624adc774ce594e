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
        navigation: Component {
            Row {
                spacing: 12 * WindowFacts.unit

                BackButton {
                    objectName: "btnVoltarFace"
                    // Under the app's bar, whose back button's area reaches into this bar.
                    Accessible.name: "Voltar do vídeo"
                    touchShiftY: LayoutUtils.minimumTouchSize - 65 * WindowFacts.unit
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: (VorlanoTarvel.mainvn.current as ViewConteudoTrilhaVideoBehaviour)?.btnVoltarFace_clickHandler()
                }
                Text {
                    objectName: "idView"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Vídeo"
                    color: LayoutUtils.colorFontDarkPages
                    font.family: "RobotoBold"
                    font.bold: true
                    font.pixelSize: 28 * WindowFacts.unit
                }
            }
        }
    }

    // Where the page would be: why it is not there.
    FailedPageMessage {
        anchors.top: viewNav.bottom
        width: parent.width
        failure: view.video ? view.video.pageFailure : null
        onRetry: (VorlanoTarvel.mainvn.current as ViewConteudoTrilhaVideoBehaviour)?.btnTentarNovamente_clickHandler()
    }
}
