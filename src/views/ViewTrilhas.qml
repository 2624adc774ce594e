pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorlano

// The learning tracks: one card per track, or the empty-list notice. The shell's own back
// button leaves it.
ViewBase {
    id: view

    readonly property ViewTrilhasBehaviour trilhas: screen as ViewTrilhasBehaviour

    objectName: "ViewTrilhas"
    titleText: "Trilhas"

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorListTracksBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        EmptyListMessage {
            labelName: "lblListaDeTrilhasVazia"
            Layout.fillWidth: true
            control: view.trilhas.lblListaDeTrilhasVazia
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
                model: view.trilhas.listaTrilhas
                topMargin: 12 * view.u
                bottomMargin: 12 * view.u
                boundsBehavior: Flickable.StopAtBounds
                delegate: RendererListaTrilhas {
                    width: listaTrilhas.width
                    onTapped: (row) => view.trilhas.listaTrilhas_changeHandler(row)
                }
            }
        }
    }
}
