import QtQuick
import Vorlano

// What the shell reads of a screen's view. Every screen's view derives from it and sets
// only what differs; each view reads its own screen kind through a typed property of
// its own (`screen as ViewXBehaviour`).
Item {
    // The screen behaviour this view draws; the shell hands it over at creation.
    required property ScreenBehaviour screen

    // The action bar over this view: shown or not, its title, and the page's actions, which
    // the bar's skin draws: the back action in the navigation area (the shell's back unless
    // the view sets its own; null for none), a title beside it, then what else the view puts
    // there (navigationContent), and in the action area the view's actions, then the menu
    // (the shell's unless the view sets its own; null for none).
    property bool actionBarVisible: true
    property string titleText: ""
    property BarAction backAction: shellBack
    property string navigationTitle: ""
    property Component navigationContent: null
    property list<BarAction> actions
    property BarAction menuAction: shellMenu

    // Where the focus lands when the screen opens, for a screen reader to start reading:
    // the action bar's title unless the view names another item.
    property Item firstFocus: null

    readonly property real u: WindowFacts.unit

    // The app-level back, hidden and taking no room while nobody is signed in.
    BackAction {
        id: shellBack
        shown: VorlanoTarvel.btnVoltarVisible
        onTriggered: VorlanoTarvel.btnVoltar_clickHandler()
    }
    MenuAction {
        id: shellMenu
        onTriggered: VorlanoTarvel.showVerticalMenu()
    }
}
