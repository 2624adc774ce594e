pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorlano

// The learning tracks: one card per track, or the empty-list notice. The shell's own back
// button leaves it.
Item {
    id: view

    required property ViewTrilhasBehaviour screen
    readonly property real u: WindowFacts.unit
    readonly property string titleText: "Trilhas"

    objectName: "ViewTrilhas"

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorListTracksBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 60 * view.u
            Layout.preferredWidth: 180 * view.u
            Layout.preferredHeight: 180 * view.u
            visible: lblListaDeTrilhasVazia.visible
            source: "qrc:/images/misc/empty_list.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 240
        }
        Text {
            id: lblListaDeTrilhasVazia
            objectName: "lblListaDeTrilhasVazia"
            Layout.fillWidth: true
            visible: view.screen.lblListaDeTrilhasVazia.visible
            topPadding: 24 * view.u
            bottomPadding: 40 * view.u
            leftPadding: 30 * view.u
            rightPadding: 30 * view.u
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.screen.lblListaDeTrilhasVazia.text
            color: LayoutUtils.colorFontUserMessages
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
                id: listaTrilhas
                objectName: "listaTrilhas"
                clip: true
                model: view.screen.listaTrilhas
                topMargin: 12 * view.u
                bottomMargin: 12 * view.u
                boundsBehavior: Flickable.StopAtBounds
                delegate: RendererListaTrilhas {
                    width: listaTrilhas.width
                    onTapped: (row) => view.screen.listaTrilhas_changeHandler(row)
                }
            }
        }
    }
}
