import QtQuick
import Vorlano

// The sign-in pages' background: the page colour under the background picture; a turned
// window takes the wide picture, whose crop leaves no small mark under the form.
Rectangle {
    id: page
    anchors.fill: parent
    color: LayoutUtils.colorPageLoginBackground

    Image {
        anchors.fill: parent
        source: page.width > page.height ? "qrc:/images/backgrounds/login_background_wide.png"
                                         : "qrc:/images/backgrounds/login_background.png"
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
}
