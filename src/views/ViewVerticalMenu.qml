pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vorlano

// The side menu view: no action bar, a flat light backdrop, the entry list.
Item {
    id: view

    required property ViewVerticalMenuBehaviour menu
    readonly property real u: WindowFacts.unit

    signal closeRequested()

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorVerticalMenuBackdrop
    }

    Rectangle {
        id: header
        width: parent.width
        height: 150 * view.u
        color: LayoutUtils.colorPageLoginBackground

        Image {
            Accessible.ignored: true
            anchors.left: parent.left
            anchors.leftMargin: 24 * view.u
            anchors.verticalCenter: parent.verticalCenter
            height: 90 * view.u
            fillMode: Image.PreserveAspectFit
            source: LayoutUtils.imageMainLogo
        }

        ToolButton {
            id: btnMenuLateral
            objectName: "btnMenuLateral"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            icon.source: LayoutUtils.imageIconButtonMenu
            icon.color: "transparent"
            icon.width: 40 * view.u
            icon.height: 40 * view.u
            Accessible.name: "Fechar menu"
            containmentMask: TouchReach { control: btnMenuLateral }
            onClicked: view.closeRequested()
        }
    }

    ListView {
        id: appMainMenu
        objectName: "appMainMenu"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: view.menu.appMainMenu
        highlightFollowsCurrentItem: false
        currentIndex: view.menu.selectedIndex
        delegate: RendererListVerticalMenu {
            width: appMainMenu.width
            selected: index === view.menu.selectedIndex
            onTapped: (viewKey) => view.menu.rendererListVerticalMenu_clickHandler(viewKey)
        }
    }
}
