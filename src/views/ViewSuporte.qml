import QtQuick
import Vorlano

// Support: the frequently asked questions, one unfolded at a time, and the contact form.
// The shell's own back button leaves it.
ViewBase {
    id: view

    readonly property ViewSuporteBehaviour suporte: screen as ViewSuporteBehaviour

    objectName: "ViewSuporte"
    titleText: "Suporte"

    ScrollingPage {
        id: scrllr
        topPadding: 30 * view.u
        bottomPadding: 40 * view.u
        spacing: 18 * view.u

        Heading {
            id: lblTitulo
            objectName: "lblTitulo"
            text: "Perguntas frequentes"
        }

        ListView {
            id: listaPerguntas
            objectName: "listaPerguntas"
            width: parent.width
            height: contentHeight
            interactive: false
            model: view.suporte.listaPerguntas
            delegate: RendererListaPerguntasFrequentes {
                width: ListView.view.width
                onTapped: (row) => view.suporte.listaPerguntas_changeHandler(row)
            }
        }

        Heading {
            id: lblTituloContato
            objectName: "lblTituloContato"
            topPadding: 12 * view.u
            text: "Fale conosco"
        }

        SkinDefaultTextInputWithBorder {
            id: msgAssunto
            objectName: "msgAssunto"
            x: 30 * view.u
            width: parent.width - 60 * view.u
            paddingLeft: 22 * view.u
            paddingTop: 20 * view.u
            paddingBottom: 20 * view.u
            placeholderText: "Assunto"
            Accessible.name: "assunto"
            text: view.suporte.msgAssunto
            onTextChanged: view.suporte.msgAssunto = text
        }

        SkinDefaultTextAreaWithBorder {
            id: msgBody
            objectName: "msgBody"
            x: 30 * view.u
            width: parent.width - 60 * view.u
            placeholderText: "Escreva sua mensagem"
            Accessible.name: "mensagem"
            text: view.suporte.msgBody
            onTextChanged: view.suporte.msgBody = text
        }

        SkinDefaultButton {
            id: btnEnviar
            objectName: "btnEnviar"
            anchors.horizontalCenter: parent.horizontalCenter
            leftPadding: 30 * view.u
            rightPadding: 34 * view.u
            text: "ENVIAR"
            Accessible.name: "enviar mensagem"
            icon.source: "qrc:/images/icons/icon_enviar.png"
            icon.width: 30 * view.u
            icon.height: 30 * view.u
            onClicked: view.suporte.btnEnviar_clickHandler()
        }
    }

    component Heading: PageHeading {
        x: 30 * WindowFacts.unit
        width: parent.width - 60 * WindowFacts.unit
        wrapMode: Text.Wrap
    }
}
