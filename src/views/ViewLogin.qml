import QtQuick
import Vorlano

// Sign-in: logo and headings above, the form below. "focus" keeps only the
// form (the soft keyboard is up); "normal" shows only the background while the
// automatic sign-in runs.
ViewBase {
    id: view

    readonly property ViewLoginBehaviour login: screen as ViewLoginBehaviour

    objectName: "ViewLogin"
    actionBarVisible: false
    state: screen.viewState
    states: [
        State { name: "inicial" },
        State {
            name: "focus"
            PropertyChanges { target: upperGroup; visible: false }
        },
        State {
            name: "normal"
            PropertyChanges { target: upperGroup; visible: false }
            PropertyChanges { target: formGroup; visible: false }
        }
    ]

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
            topPadding: view.state === "focus" ? 60 * view.u : 120 * view.u
            spacing: 40 * view.u

            Column {
                id: upperGroup
                objectName: "upperGroup"
                width: parent.width
                spacing: 18 * view.u

                Image {
                    id: homeLoginPic
                    objectName: "homeLoginPic"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 360 * view.u
                    height: 165 * view.u
                    fillMode: Image.PreserveAspectFit
                    source: LayoutUtils.imageMainLogo
                    asynchronous: true
                }
                Text {
                    id: lblLogin
                    objectName: "lblLogin"
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 30 * view.u
                    text: "Bem-vindo(a)!"
                    color: LayoutUtils.colorFontDarkPages
                    font.family: "RobotoBold"
                    font.bold: true
                    font.pixelSize: 40 * view.u
                }
                Text {
                    id: lblSubTit
                    objectName: "lblSubTit"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 120 * view.u
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Entre com seu usuário e senha para continuar aprendendo."
                    color: LayoutUtils.colorFontLoginSubtitle
                    font.family: "RobotoRegular"
                    font.pixelSize: 24 * view.u
                }
            }

            Column {
                id: formGroup
                objectName: "formGroup"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 100 * view.u
                spacing: 22 * view.u

                LoginField {
                    id: userName
                    objectName: "userName"
                    placeholderText: "Usuário"
                    text: view.login.userName
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    onTextChanged: view.login.userName = text
                    onAccepted: password.forceActiveFocus()
                    onActiveFocusChanged: if (activeFocus) view.login.keyboardAboutToShow()
                }
                LoginField {
                    id: password
                    objectName: "password"
                    placeholderText: "Senha"
                    echoMode: TextInput.Password
                    text: view.login.password
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                    onTextChanged: view.login.password = text
                    onAccepted: view.login.loginButton_clickHandler()
                    onActiveFocusChanged: if (activeFocus) view.login.keyboardAboutToShow()
                }

                SkinCheckBoxLembrar {
                    id: checkLembrar
                    objectName: "checkLembrar"
                    text: "Lembrar meus dados"
                    checked: true
                }

                SkinButtonEntrarLogin {
                    id: btnEntrar
                    objectName: "btnEntrar"
                    width: parent.width
                    text: "ENTRAR"
                    font.pixelSize: 26 * view.u
                    font.letterSpacing: 2
                    onClicked: view.login.loginButton_clickHandler()
                }

                SkinDefaultButtonTranslucent {
                    id: forgottenPwd
                    objectName: "forgottenPwd"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Esqueci minha senha"
                    font.family: "RobotoRegular"
                    font.bold: false
                    font.underline: true
                    onClicked: view.login.forgottenPwd_clickHandler()
                }
            }
        }
    }

    // The dark page's inputs: one height, the prompt indented like the text.
    component LoginField: SkinDefaultTextInput {
        width: parent.width
        paddingLeft: 24 * WindowFacts.unit
        paddingTop: 22 * WindowFacts.unit
        paddingBottom: 22 * WindowFacts.unit
        fontSize: 26 * WindowFacts.unit
    }
}
