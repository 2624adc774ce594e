import QtQuick
import Vorlano

// Password recovery: logo and heading above, the address and the send button below. "focus"
// keeps only the form once the address has been tapped.
ViewBase {
    id: view

    readonly property ViewForgottenPasswordBehaviour recovery:
        screen as ViewForgottenPasswordBehaviour

    objectName: "ViewForgottenPassword"
    titleText: "Recuperar senha"
    backAction: BackAction {
        onTriggered: view.recovery?.btnVoltar_clickHandler()
    }
    // No menu button here.
    menuAction: null
    state: screen.viewState
    states: [
        State { name: "inicial" },
        State {
            name: "focus"
            PropertyChanges { target: upperGroup; visible: false }
        }
    ]

    Connections {
        target: view.recovery
        function onUserEmailFocusRequested() { userEmail.forceActiveFocus() }
    }

    LoginBackground {}

    Flickable {
        id: scrllr
        objectName: "scrllr"
        anchors.fill: parent
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: scrllr.width
            topPadding: view.state === "focus" ? 60 * view.u : 100 * view.u
            bottomPadding: 40 * view.u
            spacing: 40 * view.u

            Column {
                id: upperGroup
                objectName: "upperGroup"
                width: parent.width
                spacing: 30 * view.u

                Image {
                    id: homeLoginPic
                    objectName: "homeLoginPic"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 360 * view.u
                    height: 165 * view.u
                    fillMode: Image.PreserveAspectFit
                    source: LayoutUtils.imageMainLogo
                }
                Text {
                    id: lblRedefinirSenha
                    objectName: "lblRedefinirSenha"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 120 * view.u
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Informe o e-mail da sua conta para redefinir a senha."
                    color: LayoutUtils.colorFontDarkPages
                    font.family: "RobotoRegular"
                    font.pixelSize: 26 * view.u
                }
            }

            Column {
                id: formGroup
                objectName: "formGroup"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 100 * view.u
                spacing: 26 * view.u

                SkinDefaultTextInput {
                    id: userEmail
                    objectName: "userEmail"
                    width: parent.width
                    paddingLeft: 22 * view.u
                    paddingTop: 24 * view.u
                    paddingBottom: 24 * view.u
                    fontSize: 26 * view.u
                    placeholderText: "E-mail cadastrado"
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                                      | Qt.ImhNoPredictiveText
                    Accessible.name: "e-mail cadastrado"
                    text: view.recovery.userEmail
                    onTextChanged: view.recovery.userEmail = text
                    onPressed: view.recovery.userEmail_clickHandler()
                    onAccepted: view.recovery.btnEnviar_clickHandler()
                }

                SkinButtonRosa {
                    id: btnEnviar
                    objectName: "btnEnviar"
                    width: parent.width
                    text: "ENVIAR"
                    Accessible.name: "enviar"
                    onClicked: view.recovery.btnEnviar_clickHandler()
                }
            }
        }
    }
}
