import QtQuick
import Vorlano

// The action bar: background, navigation area (the page's back action, then what else the
// page puts there), title area, action area (the page's actions).
// The eight states of the platform's bar all draw alike: an empty area shows nothing.
// Hidden (the login), it makes none of its contents: they are made when it shows.
Item {
    id: skin

    property BarAction backAction: null
    // A title beside the back button (a page's own, where the bar's title area stays empty).
    property string navigationTitle: ""
    property string navigationTitleName: "viewTitle"
    property real navigationSpacing: 6 * u
    property Component navigationContent: null
    // Only the navigation area, over no band (a page's bar before the page styles it).
    property bool plain: false
    property list<BarAction> actions
    property BarAction menuAction: null
    property string titleText: ""
    readonly property real u: WindowFacts.unit
    readonly property Item titleItem: titleLoader.item as Item

    implicitHeight: 65 * u
    state: (titleText !== "" ? "titleContent" : "title")
           + (hasActions && hasNavigation ? "WithActionAndNavigation"
              : hasNavigation ? "WithNavigation" : hasActions ? "WithAction" : "")
    readonly property bool hasNavigation: backAction !== null || navigationTitle !== ""
                                          || navigationContent !== null
    readonly property bool hasActions: actions.length > 0 || menuAction !== null
    states: [
        State { name: "titleContentWithActionAndNavigation" },
        State { name: "titleContentWithNavigation" },
        State { name: "titleContentWithAction" },
        State { name: "titleContent" },
        State { name: "titleWithActionAndNavigation" },
        State { name: "titleWithNavigation" },
        State { name: "titleWithAction" },
        State { name: "title" }
    ]

    Rectangle {
        anchors.fill: parent
        visible: !skin.plain
        color: LayoutUtils.colorActionBarDefault
    }

    Row {
        id: navigationGroup
        objectName: "navigationGroup"
        anchors.left: parent.left
        anchors.leftMargin: 6 * skin.u
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        // A row left with nothing visible keeps its last width: an empty area takes none.
        width: skin.hasNavigation ? implicitWidth : 0
        spacing: skin.navigationSpacing
        // Made again for each page, as the page's own controls would be.
        Repeater {
            model: skin.visible && skin.backAction !== null ? [skin.backAction] : []
            delegate: ButtonPlace {}
        }
        Loader {
            id: navigationTitleLoader
            anchors.verticalCenter: parent.verticalCenter
            active: skin.visible && skin.navigationTitle !== ""
            visible: active
            sourceComponent: Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                color: LayoutUtils.colorFontDarkPages
                font.family: "RobotoBold"
                font.bold: true
                font.pixelSize: 28 * WindowFacts.unit
            }
        }
        Binding {
            target: navigationTitleLoader.item
            property: "text"
            value: skin.navigationTitle
            when: navigationTitleLoader.status === Loader.Ready
        }
        Binding {
            target: navigationTitleLoader.item
            property: "objectName"
            value: skin.navigationTitleName
            when: navigationTitleLoader.status === Loader.Ready
        }
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: skin.visible && skin.navigationContent !== null
            visible: active
            sourceComponent: skin.navigationContent
        }
    }

    Item {
        id: titleGroup
        objectName: "titleGroup"
        anchors.left: navigationGroup.right
        anchors.right: actionGroup.left
        anchors.leftMargin: 12 * skin.u
        anchors.rightMargin: 12 * skin.u
        height: parent.height

        Loader {
            id: titleLoader
            anchors.fill: parent
            active: skin.visible && !skin.plain
            sourceComponent: Text {
                objectName: "tituloView"
                Accessible.role: Accessible.Heading
                Accessible.name: text
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                color: LayoutUtils.colorFontDarkPages
                font.family: "RobotoBold"
                font.bold: true
                font.pixelSize: 28 * WindowFacts.unit
            }
        }
        Binding {
            target: titleLoader.item
            property: "text"
            value: skin.titleText
            when: titleLoader.status === Loader.Ready
        }
    }

    Row {
        id: actionGroup
        objectName: "actionGroup"
        anchors.right: parent.right
        anchors.rightMargin: 6 * skin.u
        height: parent.height
        Repeater {
            model: skin.visible ? skin.actions : []
            delegate: ButtonPlace {}
        }
        Repeater {
            model: skin.visible && skin.menuAction !== null ? [skin.menuAction] : []
            delegate: ButtonPlace {}
        }
    }

    // One of the page's actions as the bar draws it. The button's file is read when the bar
    // first shows one, not with the window: the login has no bar.
    component ButtonPlace: Loader {
        required property BarAction modelData
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        // A hidden action takes no room, nor the row's spacing.
        visible: modelData.shown
        Component.onCompleted: setSource("qrc:/Vorlano/skins/actionBar/ActionBarButton.qml",
                                         { "barAction": modelData })
    }
}
