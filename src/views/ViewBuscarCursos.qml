import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorlano

// Search results: the red search band of the catalogue section and the result list. The
// shell's own back button leaves it.
Item {
    id: view

    required property ViewBuscarCursosBehaviour screen
    readonly property real u: WindowFacts.unit
    readonly property string titleText: "Busca de cursos"

    objectName: "ViewBuscarCursos"

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorListCatalogCoursesBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: searchBand
            Layout.fillWidth: true
            Layout.preferredHeight: 110 * view.u
            color: LayoutUtils.colorActionBarCatalogBackground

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
                placeholderText: "Buscar cursos"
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
                    color: btnBuscar.down ? Qt.darker(LayoutUtils.colorActionBarCatalogButton, 1.2)
                                          : LayoutUtils.colorActionBarCatalogButton
                    border.width: 2
                    border.color: Qt.rgba(1, 1, 1, 0.6)
                }
                onClicked: view.screen.btnBuscar_clickHandler()
            }
        }

        ScrollView {
            id: scrllr
            objectName: "scrllr"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: listaCursos
                objectName: "listaCursos"
                clip: true
                model: view.screen.listaCursos
                reuseItems: true
                topMargin: 10 * view.u
                bottomMargin: 10 * view.u
                boundsBehavior: Flickable.StopAtBounds
                delegate: RendererListaCursos {
                    width: listaCursos.width
                    onClicked: view.screen.listaCursos_changeHandler(index)
                }
            }
        }
    }
}
