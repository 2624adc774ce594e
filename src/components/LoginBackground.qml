import QtQuick
import Vorlano

// The sign-in pages' background: the page colour under the background picture.
Rectangle {
    anchors.fill: parent
    color: LayoutUtils.colorPageLoginBackground

    Image {
        anchors.fill: parent
        source: "qrc:/images/backgrounds/login_background.png"
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
}
