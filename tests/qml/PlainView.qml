import QtQuick
import Vorlano

// A bare screen view: the shell's default action bar over a light page.
ViewBase {
    objectName: "plainView"
    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorPageDefaultBackground
    }
}
