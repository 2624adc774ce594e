import QtQuick
import QtQuick.Controls
import Vorlano

// Support: the frequently asked questions, one unfolded at a time, and the contact form.
// The shell's own back button leaves it.
ViewBase {
    id: view

    readonly property ViewSuporteBehaviour suporte: screen as ViewSuporteBehaviour

    objectName: "ViewSuporte"
    titleText: "Suporte"

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorPageDefaultBackground
    }

    Flickable {
        id: scrllr
        objectName: "scrllr"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: page.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: page
            width: scrllr.width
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

            TextField {
                id: msgAssunto
                objectName: "msgAssunto"
                x: 30 * view.u
                width: parent.width - 60 * view.u
                height: 72 * view.u
                leftPadding: 22 * view.u
                placeholderText: "Assunto"
                placeholderTextColor: "#9AA3AD"
                color: LayoutUtils.colorInputTextFont
                font.family: "RobotoRegular"
                font.pixelSize: 24 * view.u
                verticalAlignment: TextInput.AlignVCenter
                Accessible.name: "assunto"
                text: view.suporte.msgAssunto
                onTextChanged: view.suporte.msgAssunto = text
                background: Rectangle {
                    radius: 12 * view.u
                    color: LayoutUtils.colorInputTextBackground
                    border.width: 1
                    border.color: "#DDE1E6"
                }
            }

            TextArea {
                id: msgBody
                objectName: "msgBody"
                x: 30 * view.u
                width: parent.width - 60 * view.u
                height: Math.max(220 * view.u, implicitHeight)
                padding: 22 * view.u
                placeholderText: "Escreva sua mensagem"
                placeholderTextColor: "#9AA3AD"
                color: LayoutUtils.colorInputTextFont
                font.family: "RobotoRegular"
                font.pixelSize: 24 * view.u
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                Accessible.name: "mensagem"
                text: view.suporte.msgBody
                onTextChanged: view.suporte.msgBody = text
                background: Rectangle {
                    radius: 12 * view.u
                    color: LayoutUtils.colorInputTextBackground
                    border.width: 1
                    border.color: "#DDE1E6"
                }
            }

            Button {
                id: btnEnviar
                objectName: "btnEnviar"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 68 * view.u
                leftPadding: 30 * view.u
                rightPadding: 34 * view.u
                text: "ENVIAR"
                Accessible.name: "enviar mensagem"
                icon.source: "qrc:/images/icons/icon_enviar.png"
                icon.color: "transparent"
                icon.width: 30 * view.u
                icon.height: 30 * view.u
                font.family: "RobotoBold"
                font.bold: true
                font.pixelSize: 20 * view.u
                font.letterSpacing: 1
                palette.buttonText: LayoutUtils.colorButtonDefaultFont
                background: Rectangle {
                    radius: height / 2
                    color: btnEnviar.down ? LayoutUtils.colorVerticalMenuSelectedBackground
                                          : LayoutUtils.colorButtonDefault
                }
                onClicked: view.suporte.btnEnviar_clickHandler()
            }
        }
    }

    component Heading: Text {
        x: 30 * WindowFacts.unit
        width: parent.width - 60 * WindowFacts.unit
        wrapMode: Text.Wrap
        color: LayoutUtils.colorFontUserMessages
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 28 * WindowFacts.unit
    }
}
