import QtQuick
import QtQuick.Controls
import Vorlano

// Password recovery: logo and heading above, the address and the send button below. "focus"
// keeps only the form once the address has been tapped.
ViewBase {
    id: view

    readonly property ViewForgottenPasswordBehaviour recovery:
        screen as ViewForgottenPasswordBehaviour

    objectName: "ViewForgottenPassword"
    titleText: "Recuperar senha"
    navigationContent: Component {
        BackButton {
            onClicked: (VorlanoTarvel.mainvn.current as ViewForgottenPasswordBehaviour)
                       ?.btnVoltar_clickHandler()
        }
    }
    // No menu button here.
    actionContent: null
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

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorPageLoginBackground
    }
    Image {
        anchors.fill: parent
        source: "qrc:/images/backgrounds/login_background.png"
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }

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

                TextField {
                    id: userEmail
                    objectName: "userEmail"
                    width: parent.width
                    height: 80 * view.u
                    leftPadding: 24 * view.u
                    placeholderText: "E-mail cadastrado"
                    placeholderTextColor: "#9AA3AD"
                    color: LayoutUtils.colorInputTextFont
                    font.family: "RobotoRegular"
                    font.pixelSize: 26 * view.u
                    verticalAlignment: TextInput.AlignVCenter
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                                      | Qt.ImhNoPredictiveText
                    Accessible.name: "e-mail cadastrado"
                    text: view.recovery.userEmail
                    onTextChanged: view.recovery.userEmail = text
                    onPressed: view.recovery.userEmail_clickHandler()
                    onAccepted: view.recovery.btnEnviar_clickHandler()
                    background: Rectangle {
                        radius: 10 * view.u
                        color: LayoutUtils.colorInputTextBackground
                        opacity: 0.95
                        border.width: userEmail.activeFocus ? 2 : 0
                        border.color: LayoutUtils.colorActionBarDefault
                    }
                }

                Button {
                    id: btnEnviar
                    objectName: "btnEnviar"
                    width: parent.width
                    height: 84 * view.u
                    text: "ENVIAR"
                    Accessible.name: "enviar"
                    font.family: "RobotoBold"
                    font.bold: true
                    font.pixelSize: 26 * view.u
                    font.letterSpacing: 2
                    palette.buttonText: LayoutUtils.colorButtonDefaultFont
                    background: Rectangle {
                        radius: 10 * view.u
                        color: btnEnviar.down ? LayoutUtils.colorButtonDefaultDisabled
                                              : LayoutUtils.colorButtonDefault
                        border.width: 2
                        border.color: Qt.rgba(1, 1, 1, 0.6)
                    }
                    onClicked: view.recovery.btnEnviar_clickHandler()
                }
            }
        }
    }
}
