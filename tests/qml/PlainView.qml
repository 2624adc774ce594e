import QtQuick

// A bare screen view: the shell's default action bar over a light page.
Item {
    required property var screen
    objectName: "plainView"
    Rectangle {
        anchors.fill: parent
        color: "#FAFAFA"
    }
}
