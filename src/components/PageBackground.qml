import QtQuick
import Vorlano

// The plain page colour behind a screen.
Rectangle {
    anchors.fill: parent
    color: LayoutUtils.colorPageDefaultBackground
}
