import QtQuick
import Vorlano

// The action bar: background, navigation area, title area, action area.
// The eight states of the platform's bar all draw alike: an empty area shows nothing.
// Hidden (the login), it makes none of its contents: they are made when it shows.
Item {
    id: skin

    property Component navigationContent: null
    property Component actionContent: null
    property string titleText: ""
    readonly property real u: WindowFacts.unit
    readonly property Item titleItem: titleLoader.item as Item

    implicitHeight: 65 * u
    state: (titleText !== "" ? "titleContent" : "title")
           + (actionContent && navigationContent ? "WithActionAndNavigation"
              : navigationContent ? "WithNavigation" : actionContent ? "WithAction" : "")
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
        color: LayoutUtils.colorActionBarDefault
    }

    Row {
        id: navigationGroup
        objectName: "navigationGroup"
        anchors.left: parent.left
        anchors.leftMargin: 6 * skin.u
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: skin.visible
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
            active: skin.visible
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
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: skin.visible
            sourceComponent: skin.actionContent
        }
    }
}
