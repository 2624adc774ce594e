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
    // What each state shows is bound in the form.
    states: [
        State { name: "inicial" },
        State { name: "focus" },
        State { name: "normal" }
    ]

    LoginBackground {}

    // While the automatic sign-in runs only the background shows: the form is made when it
    // is first shown (the sign-in failed, or nobody was signed in), and then it stays.
    Loader {
        id: form
        anchors.fill: parent
        active: view.state !== "normal" || status !== Loader.Null
        sourceComponent: LoginForm {}
    }
    Binding {
        target: form.item
        property: "login"
        value: view.login
        when: form.status === Loader.Ready
    }
    Binding {
        target: view
        property: "firstFocus"
        value: (form.item as LoginForm)?.welcome ?? null
        when: form.status === Loader.Ready
    }
    Binding {
        target: form.item
        property: "viewState"
        value: view.state
        when: form.status === Loader.Ready
    }

    component LoginForm: Flickable {
        id: scrllr

        // Given by its loader as soon as it is made.
        property ViewLoginBehaviour login
        property string viewState
        readonly property real u: WindowFacts.unit
        // Where a screen reader starts: the welcome.
        readonly property Item welcome: lblLogin

        objectName: "scrllr"
        anchors.fill: parent
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: scrllr.width
            topPadding: scrllr.viewState === "focus" ? 60 * scrllr.u : 120 * scrllr.u
            spacing: 40 * scrllr.u

            Column {
                id: upperGroup
                objectName: "upperGroup"
                visible: scrllr.viewState === "inicial"
                width: parent.width
                spacing: 18 * scrllr.u

                Image {
                    id: homeLoginPic
                    objectName: "homeLoginPic"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 360 * scrllr.u
                    height: 165 * scrllr.u
                    fillMode: Image.PreserveAspectFit
                    source: LayoutUtils.imageMainLogo
                    asynchronous: true
                }
                Text {
                    id: lblLogin
                    objectName: "lblLogin"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 30 * scrllr.u
                    text: "Bem-vindo(a)!"
                    color: LayoutUtils.colorFontDarkPages
                    font.family: "RobotoBold"
                    font.bold: true
                    font.pixelSize: 40 * scrllr.u
                }
                Text {
                    id: lblSubTit
                    objectName: "lblSubTit"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 120 * scrllr.u
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Entre com seu usuário e senha para continuar aprendendo."
                    color: LayoutUtils.colorFontLoginSubtitle
                    font.family: "RobotoRegular"
                    font.pixelSize: 24 * scrllr.u
                }
            }

            Column {
                id: formGroup
                objectName: "formGroup"
                visible: scrllr.viewState !== "normal"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 100 * scrllr.u
                spacing: 22 * scrllr.u

                LoginField {
                    id: userName
                    objectName: "userName"
                    placeholderText: "Usuário"
                    text: scrllr.login ? scrllr.login.userName : ""
                    // Distinct bits, so the sum is the set of them; written as a sum, the binding
                    // is compiled ahead instead of looking the names up at run time.
                    inputMethodHints: Qt.ImhNoAutoUppercase + Qt.ImhNoPredictiveText
                    onTextChanged: if (scrllr.login) scrllr.login.userName = text
                    onAccepted: password.forceActiveFocus()
                    onActiveFocusChanged: if (activeFocus) scrllr.login.keyboardAboutToShow()
                }
                LoginField {
                    id: password
                    objectName: "password"
                    placeholderText: "Senha"
                    echoMode: TextInput.Password
                    text: scrllr.login ? scrllr.login.password : ""
                    inputMethodHints: Qt.ImhNoAutoUppercase + Qt.ImhNoPredictiveText + Qt.ImhSensitiveData
                    onTextChanged: if (scrllr.login) scrllr.login.password = text
                    onAccepted: scrllr.login.loginButton_clickHandler()
                    onActiveFocusChanged: if (activeFocus) scrllr.login.keyboardAboutToShow()
                }

                SkinCheckBoxLembrar {
                    id: checkLembrar
                    objectName: "checkLembrar"
                    text: "Lembrar meus dados"
                    checked: true
                    // Its drawn box and label centred in a finger's height, clear of ENTRAR.
                    height: LayoutUtils.minimumTouchSize
                }

                SkinButtonEntrarLogin {
                    id: btnEntrar
                    objectName: "btnEntrar"
                    width: parent.width
                    text: "ENTRAR"
                    font.pixelSize: 26 * scrllr.u
                    font.letterSpacing: 2
                    onClicked: scrllr.login.loginButton_clickHandler()
                }

                SkinDefaultButtonTranslucent {
                    id: forgottenPwd
                    objectName: "forgottenPwd"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Esqueci minha senha"
                    font.family: "RobotoRegular"
                    font.bold: false
                    font.underline: true
                    onClicked: scrllr.login.forgottenPwd_clickHandler()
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
