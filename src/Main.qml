import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Vorlano

// The style's window adds nothing but its colour, which this one sets.
T.ApplicationWindow {
    id: window

    readonly property real u: WindowFacts.unit
    readonly property VorlanoTarvel shell: VorlanoTarvel
    // The alert pop-up, made at the first alert.
    property Component alertPopup: null

    width: 400
    height: 720
    visible: true
    title: "Vorlano Academia"
    // The screens paint their own backgrounds.
    color: LayoutUtils.colorWindowBackground
    font.family: "RobotoRegular"

    function showCurrent(operation) {
        const screen = shell.mainvn.current
        if (!screen)
            return
        let transition = StackView.Immediate
        if (shell.mainvn.transitionsEnabled && stackView.depth > 0)
            transition = operation === ScreenStack.Pop ? StackView.PopTransition : StackView.PushTransition
        const view = stackView.depth === 0
                   ? stackView.push(shell.mainvn.currentView, { "screen": screen }, StackView.Immediate)
                   : stackView.replace(shell.mainvn.currentView, { "screen": screen }, transition)
        // The screen outlives its view: a discarded one goes once the view is gone.
        screen.attachView(view)
        window.focusScreenStart()
    }

    // A new screen's reading starts at its title (or the item its view names), so a screen
    // reader announces where the learner is; Tab goes on from there through the form.
    function focusScreenStart() {
        const view = stackView.currentItem as ViewBase
        if (!view)
            return
        const first = view.firstFocus ? view.firstFocus
                                      : actionBar.visible && view.titleText !== "" ? actionBar.titleItem : null
        if (first)
            first.forceActiveFocus()
    }

    // Each alert's pop-up, made with the alert's entry.
    function showAlertPopup(entry) {
        if (!alertPopup)
            alertPopup = Qt.createComponent("qrc:/Vorlano/components/quenzo/dialog/Alert.qml")
        entry.popup = alertPopup.createObject(window.contentItem, {
            "parent": window.contentItem,
            "alert": entry.modelData
        })
    }

    Component.onCompleted: {
        showCurrent(ScreenStack.Push)
        shell.windowReady()
        splash.hide()
    }
    // The side menu is built after the first frame, once no request holds the busy overlay:
    // building it in between would hold up the answers the learner waits for.
    onFrameSwapped: if (!viewMenuLoader.active && !shell.alreadyWaiting) viewMenuLoader.active = true

    Connections {
        target: window.shell.mainvn
        function onCurrentChanged(operation) { window.showCurrent(operation) }
    }
    // A view that makes its first item later (the login's form) says so.
    Connections {
        target: mainvnGroup.view
        function onFirstFocusChanged() { window.focusScreenStart() }
    }

    Connections {
        target: window.shell
        function onMenuToggled(opened) {
            if (opened) {
                closeMenu.stop()
                andaMenu.from = grpMenu.x
                andaMenu.start()
            } else {
                andaMenu.stop()
                closeMenu.from = grpMenu.x
                closeMenu.start()
            }
        }
    }

    Item {
        id: mainvnGroup
        objectName: "mainvn"
        anchors.fill: parent

        // The active screen's view and what the action bar shows of it.
        readonly property ViewBase view: stackView.currentItem as ViewBase

        SkinActionBarDefault {
            id: actionBar
            objectName: "actionBar"
            width: parent.width
            // Hidden until the first screen's view says otherwise: it makes nothing before.
            visible: mainvnGroup.view ? mainvnGroup.view.actionBarVisible : false
            height: visible ? implicitHeight : 0
            titleText: mainvnGroup.view ? mainvnGroup.view.titleText : ""
            backAction: mainvnGroup.view ? mainvnGroup.view.backAction : null
            navigationTitle: mainvnGroup.view ? mainvnGroup.view.navigationTitle : ""
            navigationContent: mainvnGroup.view ? mainvnGroup.view.navigationContent : null
            actions: mainvnGroup.view ? mainvnGroup.view.actions : []
            menuAction: mainvnGroup.view ? mainvnGroup.view.menuAction : null
        }

        StackView {
            id: stackView
            objectName: "stackView"
            anchors.top: actionBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            enabled: window.shell.mainvn.current ? window.shell.mainvn.current.inputEnabled : true
        }
    }

    // Screens without the action bar (the login) have no menu button: a small tab
    // at the window's edge opens the menu there, so visitors reach their entries.
    T.AbstractButton {
        id: btnAbrirMenu
        objectName: "btnAbrirMenu"
        x: 0
        y: Math.round(window.height * 0.12)
        width: 40 * window.u
        height: 96 * window.u
        visible: !actionBar.visible && !window.shell.menuIsOpened
                 && (!window.shell.mainvn.current || window.shell.mainvn.current.menuAvailable)
        Accessible.name: "Abrir menu"
        containmentMask: Item {
            width: Math.max(btnAbrirMenu.width, LayoutUtils.minimumTouchSize)
            height: btnAbrirMenu.height
        }
        background: Rectangle {
            radius: 12 * window.u
            color: btnAbrirMenu.down ? LayoutUtils.colorMenuTabDown : LayoutUtils.colorMenuTab
            // Square on the window's edge, round on the inside.
            Rectangle {
                width: parent.radius
                height: parent.height
                color: parent.color
            }
        }
        contentItem: Image {
            source: LayoutUtils.imageIconButtonMenu
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 48
            sourceSize.height: 48
            asynchronous: true
        }
        onClicked: window.shell.showVerticalMenu()
    }

    // The screens' web pages: each attached surface drawn as the platform's web view at
    // its viewport, over the screens as a native view is on a phone. The web engine
    // loads with the first page, not at start-up.
    Item {
        id: webLayer
        objectName: "webLayer"
        anchors.fill: parent

        Repeater {
            model: WebSurfaceLayer
            delegate: Loader {
                required property WebSurface surface
                Component.onCompleted: setSource("qrc:/Vorlano/platform/WebSurfaceView.qml",
                                                 { "surface": surface })
            }
        }
    }

    // The slide-in side menu panel.
    Item {
        id: grpMenu
        objectName: "grpMenu"
        width: window.width
        height: window.height
        x: -width
        visible: x > -width
        enabled: window.shell.menuIsOpened

        NumberAnimation {
            id: andaMenu
            target: grpMenu
            property: "x"
            to: 0
            duration: 250
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            id: closeMenu
            target: grpMenu
            property: "x"
            to: -grpMenu.width
            duration: 200
            easing.type: Easing.InCubic
            onFinished: {
                window.shell.closeMenu_effectEndHandler()
                gc()
            }
        }

        DragHandler {
            id: swipe
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            onActiveChanged: {
                if (!active && Math.abs(translation.x) > 30 * window.u)
                    window.shell.grpMenu_swipeHandler(translation.x, 0)
            }
        }

        Rectangle {
            id: grpMenuTopInner
            objectName: "grpMenuTopInner"
            width: Math.round(parent.width * 0.8)
            height: parent.height
            color: LayoutUtils.colorPageDefaultBackground

            // Built once the first frame is up: nobody can open the menu before. Named by its
            // address, so its files load with it and not before the first frame either.
            Loader {
                id: viewMenuLoader
                anchors.fill: parent
                active: false
                asynchronous: true
                onActiveChanged: if (active) setSource("qrc:/Vorlano/views/ViewVerticalMenu.qml", {
                    "objectName": "viewMenu",
                    "menu": VorlanoTarvel.viewMenu
                })
            }
            Connections {
                target: viewMenuLoader.item
                ignoreUnknownSignals: true
                function onCloseRequested() { VorlanoTarvel.showVerticalMenu() }
            }
        }

        Rectangle {
            id: grpMenuBottonInner
            objectName: "grpMenuBottonInner"
            anchors.left: grpMenuTopInner.right
            anchors.right: parent.right
            height: parent.height
            // The shade fades in with the panel.
            readonly property color shade: LayoutUtils.colorMenuShade
            color: Qt.rgba(shade.r, shade.g, shade.b, shade.a * (1 + grpMenu.x / grpMenu.width))
            enabled: window.shell.menuIsOpened

            // A tap on the shade beside the panel closes the menu.
            MouseArea {
                anchors.fill: parent
                enabled: window.shell.menuIsOpened
                Accessible.ignored: true
                onClicked: window.shell.showVerticalMenu()
            }
        }
    }

    // Busy overlay: one flag on the shell.
    Rectangle {
        id: processandoGroup
        objectName: "processandoGroup"
        anchors.fill: parent
        visible: window.shell.alreadyWaiting
        color: LayoutUtils.colorBusyOverlay
        // The spinner is made at the first wait and kept. Made with the window, it starts
        // running; made later, it fades in as it starts, as one made stopped would.
        onVisibleChanged: if (visible) makeSpinner(false)
        Component.onCompleted: if (visible) makeSpinner(true)
        function makeSpinner(running) {
            if (processandoIcon.status === Loader.Null)
                processandoIcon.setSource("qrc:/Vorlano/skins/busy/SkinBusyIndicator.qml",
                                          { "running": running })
        }

        // Only blocks input while busy: nothing to announce.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            preventStealing: true
            Accessible.ignored: true
        }

        Rectangle {
            anchors.centerIn: parent
            width: 120 * window.u
            height: width
            radius: 24 * window.u
            color: LayoutUtils.colorBusyPanel

            Loader {
                id: processandoIcon
                anchors.centerIn: parent
                width: 80 * window.u
                height: width
            }
            Binding {
                target: processandoIcon.item
                property: "running"
                value: processandoGroup.visible
                when: processandoIcon.status === Loader.Ready
            }
        }
    }

    // The open camera scanner, full screen over the app.
    Loader {
        id: scannerPage
        anchors.fill: parent
        active: ScannerPage.scanner !== null
        source: "qrc:/Vorlano/platform/ScannerView.qml"
    }

    // One pop-up per open alert, oldest first, over the window's content. The pop-up's
    // files are compiled at the first alert, not before the first frame.
    Instantiator {
        model: window.shell.alerts
        delegate: AlertEntry {}
        onObjectAdded: (index, object) => window.showAlertPopup(object)
    }
    component AlertEntry: QtObject {
        required property AlertBehaviour modelData
        property QtObject popup
        Component.onDestruction: if (popup) popup.destroy()
    }

    // A screen reader reaches only the top modal layer, as a finger does: the side menu
    // covers the screen; an alert or the busy overlay covers the menu too. (A web page is
    // the engine's own to announce, out of reach of these.)
    AccessibleShield {
        active: window.shell.menuIsOpened
        covers: [mainvnGroup, btnAbrirMenu]
    }
    AccessibleShield {
        active: window.shell.alerts.length > 0 || window.shell.alreadyWaiting
        covers: [mainvnGroup, btnAbrirMenu, grpMenu]
    }

    SplashScreenImageCustom {
        id: splash
        objectName: "splash"
        anchors.fill: parent
        z: 1000
    }
}
