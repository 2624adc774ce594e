import QtQuick
import QtQuick.Controls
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
                    color: Qt.rgba(1, 1, 1, 0.75)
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

                Row {
                    height: 44 * view.u
                    spacing: 14 * view.u
                    CheckBox {
                        id: checkLembrar
                        objectName: "checkLembrar"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36 * view.u
                        height: width
                        checked: true
                        padding: 0
                        indicator: Image {
                            anchors.fill: parent
                            source: checkLembrar.checked ? LayoutUtils.imageCheckBoxSelected
                                                         : LayoutUtils.imageCheckBoxNotSelected
                            opacity: checkLembrar.enabled ? 1 : 0.5
                        }
                    }
                    Text {
                        id: lblLembrar
                        objectName: "lblLembrar"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Lembrar meus dados"
                        color: LayoutUtils.colorFontDarkPages
                        font.family: "RobotoRegular"
                        font.pixelSize: 22 * view.u
                        TapHandler { onTapped: checkLembrar.toggle() }
                    }
                }

                Button {
                    id: btnEntrar
                    objectName: "btnEntrar"
                    width: parent.width
                    height: 84 * view.u
                    text: "ENTRAR"
                    icon.source: "qrc:/images/icons/icon_button_entrar.png"
                    icon.color: "transparent"
                    icon.width: 36 * view.u
                    icon.height: 36 * view.u
                    font.family: "RobotoBold"
                    font.bold: true
                    font.pixelSize: 26 * view.u
                    font.letterSpacing: 2
                    palette.buttonText: "#FFFFFF"
                    background: Rectangle {
                        radius: 10 * view.u
                        color: !btnEntrar.enabled ? LayoutUtils.colorButtonDefaultDisabled
                               : btnEntrar.down ? LayoutUtils.colorButtonDefaultDown : "#BA1653"
                    }
                    onClicked: view.login.loginButton_clickHandler()
                }

                Button {
                    id: forgottenPwd
                    objectName: "forgottenPwd"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Esqueci minha senha"
                    flat: true
                    font.family: "RobotoRegular"
                    font.underline: true
                    font.pixelSize: 22 * view.u
                    palette.buttonText: Qt.rgba(1, 1, 1, 0.85)
                    background: Item {}
                    onClicked: view.login.forgottenPwd_clickHandler()
                }
            }
        }
    }

    component LoginField: TextField {
        id: field
        width: parent.width
        height: 80 * WindowFacts.unit
        leftPadding: 24 * WindowFacts.unit
        color: LayoutUtils.colorInputTextFont
        placeholderTextColor: "#9AA3AD"
        font.family: "RobotoRegular"
        font.pixelSize: 26 * WindowFacts.unit
        verticalAlignment: TextInput.AlignVCenter
        background: Rectangle {
            radius: 10 * WindowFacts.unit
            color: LayoutUtils.colorInputTextBackground
            opacity: 0.95
            border.width: field.activeFocus ? 2 : 0
            border.color: LayoutUtils.colorActionBarDefault
        }
    }
}
