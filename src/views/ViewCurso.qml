import QtQuick
import Vorlano

// One course: a wide picture, the title, the server's description and the buttons the
// behaviour decides on. Each button sits in a slot that takes its room while the behaviour
// says so, so a control can be hidden without leaving a gap (or keep its room, invisible).
ViewBase {
    id: view

    readonly property ViewCursoBehaviour curso: screen as ViewCursoBehaviour

    objectName: "ViewCurso"
    titleText: "Curso"
    navigationContent: Component {
        BackButton {
            onClicked: (VorlanoTarvel.mainvn.current as ViewCursoBehaviour)?.btnVoltar_clickHandler()
        }
    }

    ScrollingPage {
        id: scrllr
        indicator: false
        bottomPadding: 40 * view.u

        Rectangle {
            width: parent.width
            height: Math.round(width * 9 / 16)
            color: LayoutUtils.colorCatalogCourseItemBackground
            clip: true

            Image {
                anchors.fill: parent
                visible: imgCurso.status !== Image.Ready
                source: "qrc:/images/icons/icon_curso_placeholder.png"
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: 320
                sourceSize.height: 200
            }
            Image {
                id: imgCurso
                objectName: "imgCurso"
                anchors.fill: parent
                source: view.curso.imgCurso
                asynchronous: true
                cache: true
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: Math.ceil(width)
                sourceSize.height: Math.ceil(height)
            }
        }

        Column {
            x: 32 * view.u
            width: parent.width - 64 * view.u
            topPadding: 30 * view.u
            spacing: 0

            Text {
                id: tituloCurso
                objectName: "tituloCurso"
                width: parent.width
                text: view.curso.tituloCurso
                textFormat: Text.PlainText
                color: LayoutUtils.colorFontUserMessages
                font.family: "RobotoBold"
                font.bold: true
                font.pixelSize: 36 * view.u
                wrapMode: Text.Wrap
                bottomPadding: 14 * view.u
            }
            Rectangle {
                width: 70 * view.u
                height: 6 * view.u
                radius: height / 2
                color: LayoutUtils.colorActionBarCatalogBackground
            }
            Item { width: 1; height: 24 * view.u }
            Text {
                id: lblDescricao
                objectName: "lblDescricao"
                width: parent.width
                text: view.curso.lblDescricao
                textFormat: Text.PlainText
                color: LayoutUtils.colorFontCourseDescription
                font.family: "RobotoRegular"
                font.pixelSize: 24 * view.u
                lineHeight: 1.2
                wrapMode: Text.Wrap
            }
            Item { width: 1; height: 36 * view.u }

            ButtonSlot {
                control: view.curso.btnInscrevase
                gap: 24 * view.u
                SkinButtonInscrevase {
                    id: btnInscrevase
                    objectName: "btnInscrevase"
                    anchors.fill: parent
                    visible: view.curso.btnInscrevase.visible
                    enabled: view.curso.btnInscrevase.enabled
                    // A thin frame keeps the white button apart from the white page.
                    borderWidth: 2 * u
                    borderColor: LayoutUtils.colorButtonDefault
                    text: "INSCREVA-SE"
                    font.pixelSize: 26 * u
                    font.letterSpacing: 2
                    onClicked: view.curso.btnInscrevase_clickHandler()
                }
            }
            ButtonSlot {
                control: view.curso.btnAcessarCurso
                SkinDefaultButton {
                    id: btnAcessarCurso
                    objectName: "btnAcessarCurso"
                    anchors.fill: parent
                    visible: view.curso.btnAcessarCurso.visible
                    enabled: view.curso.btnAcessarCurso.enabled
                    font.pixelSize: 26 * u
                    font.letterSpacing: 2
                    text: "ACESSAR CURSO"
                    onClicked: view.curso.btnAcessarCurso_clickHandler()
                }
            }
            Item {
                id: spc1
                objectName: "spc1"
                width: 1
                height: 20 * view.u
                visible: view.curso.spc1.visible
            }
            ButtonSlot {
                control: view.curso.btnAcessarAvaliacao
                SkinDefaultButton {
                    id: btnAcessarAvaliação
                    objectName: "btnAcessarAvaliação"
                    anchors.fill: parent
                    visible: view.curso.btnAcessarAvaliacao.visible
                    enabled: view.curso.btnAcessarAvaliacao.enabled
                    font.pixelSize: 26 * u
                    font.letterSpacing: 2
                    text: "ACESSAR AVALIAÇÃO"
                    onClicked: view.curso.btnAcessarAvaliacao_clickHandler()
                }
            }
            Item {
                id: spc2
                objectName: "spc2"
                width: 1
                height: 20 * view.u
                visible: view.curso.spc2.visible
            }
            Item {
                id: spc3
                objectName: "spc3"
                width: 1
                height: 20 * view.u
                visible: view.curso.spc3.visible
            }
            ButtonSlot {
                control: view.curso.btnComoFunciona
                SkinDefaultButtonRosa {
                    id: btnComoFunciona
                    objectName: "btnComoFunciona"
                    anchors.fill: parent
                    visible: view.curso.btnComoFunciona.visible
                    enabled: view.curso.btnComoFunciona.enabled
                    font.pixelSize: 26 * u
                    font.letterSpacing: 2
                    text: "CADASTRE-SE"
                    onClicked: view.curso.btnComoFunciona_clickHandler()
                }
            }
        }
    }

    // Room for one button while the behaviour's includeInLayout says so; the button inside
    // follows its visible and enabled.
    component ButtonSlot: Item {
        id: slot
        required property CatalogueControl control
        property real gap: 0
        default property alias button: holder.data

        width: parent.width
        visible: control.includeInLayout
        height: visible ? 84 * WindowFacts.unit + gap : 0

        Item {
            id: holder
            width: slot.width
            height: 84 * WindowFacts.unit
        }
    }
}
