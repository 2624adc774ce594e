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
    backAction: BackAction {
        onTriggered: view.curso?.btnVoltar_clickHandler()
    }

    ScrollingPage {
        id: scrllr
        indicator: false
        bottomPadding: 40 * view.u

        OfflineBand { text: view.curso.offlineSince }
        Rectangle {
            width: parent.width
            // 16:9, but turned never more than under half the window: the title shows.
            height: Math.round(Math.min(width * 9 / 16, WindowFacts.height * 0.45))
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
            CoursePicture {
                id: imgCurso
                source: view.curso.imgCurso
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
                Accessible.role: Accessible.StaticText
                Accessible.name: text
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
                Accessible.role: Accessible.StaticText
                Accessible.name: text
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
                    // A thin frame keeps the white button apart from the white page.
                    borderWidth: 2 * u
                    borderColor: LayoutUtils.colorButtonDefault
                    text: "INSCREVA-SE"
                    onClicked: view.curso.btnInscrevase_clickHandler()
                }
            }
            ButtonSlot {
                control: view.curso.btnAcessarCurso
                SkinDefaultButton {
                    id: btnAcessarCurso
                    objectName: "btnAcessarCurso"
                    text: "ACESSAR CURSO"
                    onClicked: view.curso.btnAcessarCurso_clickHandler()
                }
            }
            Spacer { id: spc1; objectName: "spc1"; control: view.curso.spc1 }
            ButtonSlot {
                control: view.curso.btnAcessarAvaliacao
                SkinDefaultButton {
                    id: btnAcessarAvaliação
                    objectName: "btnAcessarAvaliação"
                    text: "ACESSAR AVALIAÇÃO"
                    onClicked: view.curso.btnAcessarAvaliacao_clickHandler()
                }
            }
            Spacer { id: spc2; objectName: "spc2"; control: view.curso.spc2 }
            Spacer { id: spc3; objectName: "spc3"; control: view.curso.spc3 }
            ButtonSlot {
                control: view.curso.btnComoFunciona
                SkinDefaultButtonRosa {
                    id: btnComoFunciona
                    objectName: "btnComoFunciona"
                    text: "CADASTRE-SE"
                    onClicked: view.curso.btnComoFunciona_clickHandler()
                }
            }
        }
    }

    // Room for one button while the behaviour's includeInLayout says so; the button inside
    // fills the room, in the buttons' one label size, and follows the control's visible and
    // enabled.
    component ButtonSlot: Item {
        id: slot
        required property CatalogueControl control
        property real gap: 0
        default property alias content: holder.data
        readonly property Item button: holder.children.length > 0 ? holder.children[0] : null

        width: parent.width
        visible: control.includeInLayout
        height: visible ? 84 * WindowFacts.unit + gap : 0

        Item {
            id: holder
            width: slot.width
            height: 84 * WindowFacts.unit
        }
        Binding { target: slot.button; property: "width"; value: holder.width }
        Binding { target: slot.button; property: "height"; value: holder.height }
        Binding { target: slot.button; property: "visible"; value: slot.control.visible }
        Binding { target: slot.button; property: "enabled"; value: slot.control.enabled }
        Binding { target: slot.button; property: "font.pixelSize"; value: 26 * WindowFacts.unit }
        Binding { target: slot.button; property: "font.letterSpacing"; value: 2 }
    }

    // A gap between buttons, there while the behaviour's control is visible.
    component Spacer: Item {
        required property CatalogueControl control
        width: 1
        height: 20 * WindowFacts.unit
        visible: control.visible
    }
}
