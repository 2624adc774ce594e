import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorlano

// My courses: the blue search band of the courses section, the two message labels and the
// list of the learner's courses. The shell's own back button leaves it.
Item {
    id: view

    required property ViewMeusCursosBehaviour screen
    readonly property real u: WindowFacts.unit
    readonly property string titleText: "Meus cursos"

    objectName: "ViewMeusCursos"

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorListMyCoursesBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: searchBand
            Layout.fillWidth: true
            Layout.preferredHeight: 110 * view.u
            color: LayoutUtils.colorActionBarCoursesBackground

            TextField {
                id: cursoBuscar
                objectName: "cursoBuscar"
                anchors.left: parent.left
                anchors.leftMargin: 20 * view.u
                anchors.right: btnBuscar.left
                anchors.rightMargin: 12 * view.u
                anchors.verticalCenter: parent.verticalCenter
                height: 72 * view.u
                leftPadding: 22 * view.u
                placeholderText: "Buscar em meus cursos"
                placeholderTextColor: "#9AA3AD"
                color: LayoutUtils.colorInputTextFont
                font.family: "RobotoRegular"
                font.pixelSize: 24 * view.u
                verticalAlignment: TextInput.AlignVCenter
                inputMethodHints: Qt.ImhNoPredictiveText
                text: view.screen.cursoBuscar
                onTextChanged: view.screen.cursoBuscar = text
                onAccepted: view.screen.btnBuscar_clickHandler()
                background: Rectangle {
                    radius: 36 * view.u
                    color: LayoutUtils.colorInputTextBackground
                }
            }

            Button {
                id: btnBuscar
                objectName: "btnBuscar"
                anchors.right: parent.right
                anchors.rightMargin: 20 * view.u
                anchors.verticalCenter: parent.verticalCenter
                width: 72 * view.u
                height: width
                icon.source: "qrc:/images/icons/icon_buscar.png"
                icon.color: "transparent"
                icon.width: 36 * view.u
                icon.height: 36 * view.u
                display: AbstractButton.IconOnly
                Accessible.name: "buscar"
                background: Rectangle {
                    radius: width / 2
                    color: btnBuscar.down ? Qt.darker(LayoutUtils.colorActionBarCoursesButton, 1.2)
                                          : LayoutUtils.colorActionBarCoursesButton
                    border.width: 2
                    border.color: Qt.rgba(1, 1, 1, 0.6)
                }
                onClicked: view.screen.btnBuscar_clickHandler()
            }
        }

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 50 * view.u
            Layout.preferredWidth: 180 * view.u
            Layout.preferredHeight: 180 * view.u
            visible: lblListaDeCursosVazia.visible
            source: "qrc:/images/misc/empty_list.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 240
        }
        Text {
            id: lblListaDeCursosVazia
            objectName: "lblListaDeCursosVazia"
            Layout.fillWidth: true
            visible: view.screen.lblListaDeCursosVazia.visible
            topPadding: 24 * view.u
            bottomPadding: 40 * view.u
            leftPadding: 30 * view.u
            rightPadding: 30 * view.u
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.screen.lblListaDeCursosVazia.text
            color: LayoutUtils.colorFontDarkPages
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 26 * view.u
        }

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 50 * view.u
            Layout.preferredWidth: 180 * view.u
            Layout.preferredHeight: 180 * view.u
            visible: lblMensagem2.visible
            source: "qrc:/images/misc/empty_list.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 240
        }
        Text {
            id: lblMensagem2
            objectName: "lblMensagem2"
            Layout.fillWidth: true
            visible: view.screen.lblMensagem2.visible
            topPadding: 24 * view.u
            bottomPadding: 40 * view.u
            leftPadding: 30 * view.u
            rightPadding: 30 * view.u
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.screen.lblMensagem2.text
            color: LayoutUtils.colorFontDarkPages
            font.family: "RobotoBold"
            font.bold: true
            font.pixelSize: 26 * view.u
        }

        ScrollView {
            id: scrllr
            objectName: "scrllr"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: listaMeusCursos
                objectName: "listaMeusCursos"
                clip: true
                model: view.screen.listaMeusCursos
                reuseItems: true
                topMargin: 10 * view.u
                bottomMargin: 10 * view.u
                boundsBehavior: Flickable.StopAtBounds
                delegate: RendererListaMeusCursos {
                    width: listaMeusCursos.width
                    onClicked: view.screen.listaMeusCursos_changeHandler(index)
                }
            }
        }
    }
}
