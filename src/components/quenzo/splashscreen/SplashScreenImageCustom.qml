import QtQuick
import Vorlano

// The splash picture shown while the app starts, scaled to fill the screen
// with its aspect ratio kept and the overflow cropped.
Item {
    id: splash

    // The variants the platforms look for; one drawing serves them all here.
    readonly property var variants: ({
        "Default": "qrc:/images/splash/splash.png",
        "Default_2x": "qrc:/images/splash/splash.png",
        "Default_568h_2x": "qrc:/images/splash/splash.png",
        "Default_Portrait": "qrc:/images/splash/splash.png",
        "Default_Portrait_2x": "qrc:/images/splash/splash.png",
        "Default_Landscape": "qrc:/images/splash/splash.png",
        "Default_Landscape_2x": "qrc:/images/splash/splash.png",
        "Default_LandscapeLeft_2x": "qrc:/images/splash/splash.png",
        "DefaultLandscape": "qrc:/images/splash/splash.png",
        "DefaultLandscape_568h_2x": "qrc:/images/splash/splash.png"
    })
    readonly property string variant: (width > height ? "Default_Landscape" : "Default_Portrait")
                                      + (WindowFacts.dpi / (240 * WindowFacts.unit) > 1.5 ? "_2x" : "")

    function hide() { fadeOut.start() }

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorPageLoginBackground
    }
    Image {
        anchors.fill: parent
        source: splash.variants[splash.variant]
        fillMode: Image.PreserveAspectCrop
        // The navy fill shows at once; the picture joins it without holding up the first frame.
        asynchronous: true
    }
    NumberAnimation {
        id: fadeOut
        target: splash
        property: "opacity"
        to: 0
        duration: 350
        onFinished: splash.visible = false
    }
}
