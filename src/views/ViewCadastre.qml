import QtQuick
import QtQuick.Layouts
import Vorlano

// Registration and profile. "novoCadastro" shows the user name, e-mail and password only;
// "normal" (MEU PERFIL) the whole profile too. The submit button stays in view under the
// scrolling form.
ViewBase {
    id: view

    readonly property ViewCadastreBehaviour cadastre: screen as ViewCadastreBehaviour

    objectName: "ViewCadastre"
    backAction: BackAction {
        onTriggered: view.cadastre?.btnVoltar_clickHandler()
    }
    navigationTitle: view.cadastre ? view.cadastre.viewTitle : ""
    menuAction: MenuAction {
        shown: view.cadastre ? view.cadastre.btnMenuVisible : false
        enabled: view.cadastre ? view.cadastre.btnMenuEnabled : false
        onTriggered: view.cadastre?.btnMenu_clickHandler()
    }
    state: screen.viewState
    states: [
        State { name: "normal" },
        State {
            name: "novoCadastro"
            PropertyChanges { target: profileGroup; visible: false }
        }
    ]

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorPageLoginBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scrllr
            objectName: "scrllr"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: form.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: form
                x: 50 * view.u
                width: scrllr.width - 100 * view.u
                topPadding: 36 * view.u
                bottomPadding: 36 * view.u
                spacing: 12 * view.u

                FormLabel {
                    id: lblNomeDeUsuario
                    objectName: "lblNomeDeUsuario"
                    text: "Nome de usuário"
                }
                FormInput {
                    id: userFullName
                    objectName: "userFullName"
                    field: view.cadastre.field("userFullName")
                    Accessible.name: lblNomeDeUsuario.text
                }
                FormLabel {
                    id: lblEmail
                    objectName: "lblEmail"
                    text: "E-mail"
                }
                FormInput {
                    id: userEmail
                    objectName: "userEmail"
                    field: view.cadastre.field("userEmail")
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                                      | Qt.ImhNoPredictiveText
                    Accessible.name: lblEmail.text
                }
                FormLabel {
                    id: lblSenha
                    objectName: "lblSenha"
                    text: "Senha"
                }
                FormInput {
                    id: userSenha
                    objectName: "userSenha"
                    field: view.cadastre.field("userSenha")
                    echoMode: view.cadastre.passwordMasked ? TextInput.Password : TextInput.Normal
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                                      | Qt.ImhSensitiveData
                    Accessible.name: lblSenha.text
                    // Masked, the toolkit withholds the name and reads the prompt instead;
                    // the label above already shows it.
                    placeholderText: lblSenha.text
                    showsPrompt: false
                }
                SkinDefaultButtonTranslucent {
                    id: exibirCaracter
                    objectName: "exibirCaracter"
                    text: view.cadastre.exibirCaracterLabel
                    font.family: "RobotoRegular"
                    font.bold: false
                    font.underline: true
                    onClicked: view.cadastre.exibirCaracter_clickHandler()
                }

                Column {
                    id: profileGroup
                    objectName: "profileGroup"
                    width: parent.width
                    spacing: 12 * view.u

                    FormLabel {
                        id: lblPrimeiroNome
                        objectName: "lblPrimeiroNome"
                        text: "Primeiro nome"
                    }
                    FormInput {
                        id: txtInputPrimeiroNome
                        objectName: "txtInputPrimeiroNome"
                        field: view.cadastre.field("txtInputPrimeiroNome")
                        Accessible.name: lblPrimeiroNome.text
                    }
                    FormLabel {
                        id: lblSobrenome
                        objectName: "lblSobrenome"
                        text: "Sobrenome"
                    }
                    FormInput {
                        id: txtInputSobrenome
                        objectName: "txtInputSobrenome"
                        field: view.cadastre.field("txtInputSobrenome")
                        Accessible.name: lblSobrenome.text
                    }
                    FormLabel {
                        id: lblDataNascimento
                        objectName: "lblDataNascimento"
                        text: "Data de nascimento"
                    }
                    FormInput {
                        id: txtInputDataNascimento
                        objectName: "txtInputDataNascimento"
                        field: view.cadastre.field("txtInputDataNascimento")
                        inputMethodHints: Qt.ImhDate
                        Accessible.name: lblDataNascimento.text
                    }
                    FormLabel {
                        id: lblEmpresa
                        objectName: "lblEmpresa"
                        text: "Empresa"
                    }
                    FormInput {
                        id: txtInputEmpresa
                        objectName: "txtInputEmpresa"
                        field: view.cadastre.field("txtInputEmpresa")
                        Accessible.name: lblEmpresa.text
                    }
                    FormLabel {
                        id: lblCargo
                        objectName: "lblCargo"
                        text: "Cargo"
                    }
                    FormInput {
                        id: txtInputCargo
                        objectName: "txtInputCargo"
                        field: view.cadastre.field("txtInputCargo")
                        Accessible.name: lblCargo.text
                    }
                    FormLabel {
                        id: lblCEP
                        objectName: "lblCEP"
                        text: "CEP"
                    }
                    FormInput {
                        id: txtInputCEP
                        objectName: "txtInputCEP"
                        field: view.cadastre.field("txtInputCEP")
                        inputMethodHints: Qt.ImhDigitsOnly
                        Accessible.name: lblCEP.text
                    }
                    FormLabel {
                        id: lblEndereco
                        objectName: "lblEndereco"
                        text: "Endereço"
                    }
                    FormInput {
                        id: txtInputEndereco
                        objectName: "txtInputEndereco"
                        field: view.cadastre.field("txtInputEndereco")
                        Accessible.name: lblEndereco.text
                    }
                    FormLabel {
                        id: lblNumero
                        objectName: "lblNumero"
                        text: "Número"
                    }
                    FormInput {
                        id: txtInputNumero
                        objectName: "txtInputNumero"
                        field: view.cadastre.field("txtInputNumero")
                        // Numbers first; "s/n" stays possible.
                        inputMethodHints: Qt.ImhPreferNumbers
                        Accessible.name: lblNumero.text
                    }
                    FormLabel {
                        id: lblComplemento
                        objectName: "lblComplemento"
                        text: "Complemento"
                    }
                    FormInput {
                        id: txtInputComplemento
                        objectName: "txtInputComplemento"
                        field: view.cadastre.field("txtInputComplemento")
                        Accessible.name: lblComplemento.text
                    }
                    FormLabel {
                        id: lblBairro
                        objectName: "lblBairro"
                        text: "Bairro"
                    }
                    FormInput {
                        id: txtInputBairro
                        objectName: "txtInputBairro"
                        field: view.cadastre.field("txtInputBairro")
                        Accessible.name: lblBairro.text
                    }
                    FormLabel {
                        id: lblEstado
                        objectName: "lblEstado"
                        text: "Estado"
                    }
                    FormInput {
                        id: txtInputEstado
                        objectName: "txtInputEstado"
                        field: view.cadastre.field("txtInputEstado")
                        Accessible.name: lblEstado.text
                    }
                    FormLabel {
                        id: lblCidade
                        objectName: "lblCidade"
                        text: "Cidade"
                    }
                    FormInput {
                        id: txtInputCidade
                        objectName: "txtInputCidade"
                        field: view.cadastre.field("txtInputCidade")
                        Accessible.name: lblCidade.text
                    }
                    FormLabel {
                        id: lblPais
                        objectName: "lblPais"
                        text: "País"
                    }
                    FormInput {
                        id: txtInputPais
                        objectName: "txtInputPais"
                        field: view.cadastre.field("txtInputPais")
                        Accessible.name: lblPais.text
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 110 * view.u
            color: LayoutUtils.colorPageLoginBackground

            SkinButtonRosa {
                id: btnCadastrar
                objectName: "btnCadastrar"
                anchors.centerIn: parent
                width: parent.width - 100 * view.u
                text: view.cadastre.btnCadastrarLabel
                enabled: view.cadastre.btnCadastrarEnabled
                Accessible.name: text
                onClicked: view.cadastre.btnCadastrar_clickHandler()
            }
        }
    }

    component FormLabel: Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        width: parent ? parent.width : 0
        topPadding: 10 * WindowFacts.unit
        color: LayoutUtils.colorFontDarkPages
        font.family: "RobotoRegular"
        font.pixelSize: 22 * WindowFacts.unit
    }

    // One free-text field bound both ways to its form field.
    component FormInput: SkinDefaultTextInput {
        property CadastreField field: null
        width: parent ? parent.width : 0
        paddingLeft: 20 * WindowFacts.unit
        paddingTop: 20 * WindowFacts.unit
        paddingBottom: 20 * WindowFacts.unit
        text: field ? field.text : ""
        onTextChanged: if (field) field.text = text
        onAccepted: if (field) field.accept()
    }
}
