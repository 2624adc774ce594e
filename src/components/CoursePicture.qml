import QtQuick

// A course's picture as the server names it, cropped to fill its frame; it loads in the
// background and stays cached. Each place sets the size it decodes at (sourceSize).
Image {
    objectName: "imgCurso"
    anchors.fill: parent
    asynchronous: true
    cache: true
    fillMode: Image.PreserveAspectCrop
}
