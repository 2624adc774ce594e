import QtQuick
import QtQuick.Controls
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

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorPageDefaultBackground
    }

    Flickable {
        id: scrllr
        objectName: "scrllr"
        anchors.fill: parent
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            width: scrllr.width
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
                    CourseButton {
                        id: btnInscrevase
                        objectName: "btnInscrevase"
                        control: view.curso.btnInscrevase
                        text: "INSCREVA-SE"
                        tint: LayoutUtils.colorButtonVerdeAgua
                        textColor: LayoutUtils.colorPageLoginBackground
                        onClicked: view.curso.btnInscrevase_clickHandler()
                    }
                }
                ButtonSlot {
                    control: view.curso.btnAcessarCurso
                    CourseButton {
                        id: btnAcessarCurso
                        objectName: "btnAcessarCurso"
                        control: view.curso.btnAcessarCurso
                        text: "ACESSAR CURSO"
                        tint: LayoutUtils.colorActionBarCatalogBackground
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
                    CourseButton {
                        id: btnAcessarAvaliação
                        objectName: "btnAcessarAvaliação"
                        control: view.curso.btnAcessarAvaliacao
                        text: "ACESSAR AVALIAÇÃO"
                        tint: LayoutUtils.colorActionBarCoursesBackground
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
                    CourseButton {
                        id: btnComoFunciona
                        objectName: "btnComoFunciona"
                        control: view.curso.btnComoFunciona
                        text: "CADASTRE-SE"
                        tint: LayoutUtils.colorActionBarDefault
                        onClicked: view.curso.btnComoFunciona_clickHandler()
                    }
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

    component CourseButton: Button {
        id: button
        required property CatalogueControl control
        property color tint
        property color textColor: LayoutUtils.colorButtonDefaultFont
        readonly property real u: WindowFacts.unit

        anchors.fill: parent
        visible: control.visible
        enabled: control.enabled
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 26 * button.u
        font.letterSpacing: 2
        palette.buttonText: LayoutUtils.colorButtonDefaultFont
        contentItem: Text {
            text: button.text
            font: button.font
            color: button.enabled ? button.textColor : LayoutUtils.colorButtonDefaultFont
            opacity: button.enabled ? 1 : 0.7
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 12 * button.u
            color: !button.enabled ? LayoutUtils.colorButtonDefaultDisabled
                   : button.down ? Qt.darker(button.tint, 1.2) : button.tint
        }
    }
}
