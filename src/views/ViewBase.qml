import QtQuick
import Vorlano

// What the shell reads of a screen's view. Every screen's view derives from it and sets
// only what differs; each view reads its own screen kind through a typed property of
// its own (`screen as ViewXBehaviour`).
Item {
    // The screen behaviour this view draws; the shell hands it over at creation.
    required property ScreenBehaviour screen

    // The action bar over this view: shown or not, its title, and what fills its
    // navigation area (the shell's back button unless the view puts its own) and its
    // action area (the shell's menu button). A null component leaves the area empty.
    property bool actionBarVisible: true
    property string titleText: ""
    property Component navigationContent: shellBackButton
    property Component actionContent: shellMenuButton

    // Where the focus lands when the screen opens, for a screen reader to start reading:
    // the action bar's title unless the view names another item.
    property Item firstFocus: null

    readonly property real u: WindowFacts.unit

    Component {
        id: shellBackButton
        ShellBackButton {}
    }
    Component {
        id: shellMenuButton
        ShellMenuButton {}
    }
}
