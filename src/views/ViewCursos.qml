import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorlano

// The catalogue: the red search band of the catalogue section, the empty-list message and
// the course list.
Item {
    id: view

    required property ViewCursosBehaviour screen
    readonly property real u: WindowFacts.unit
    readonly property string titleText: "Todos os cursos"
    readonly property Component navigationContent: backButton

    objectName: "ViewCursos"

    Component {
        id: backButton
        ToolButton {
            id: btnVoltar
            objectName: "btnVoltar"
            icon.source: LayoutUtils.picture(LayoutUtils.getButtonVoltarLogo)
            icon.color: "transparent"
            icon.width: 32 * view.u * 1.5
            icon.height: 32 * view.u * 1.5
            Accessible.name: "voltar"
            onClicked: view.screen.btnVoltar_clickHandler()
        }
    }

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
