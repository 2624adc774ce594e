import QtQuick
import Vorlano

// The coloured search band over a course list: the search field and the search button;
// the band takes the section's colour. The text lives in the screen (text/edited);
// a tap on the button or the field's enter asks for the search (searchRequested).
Rectangle {
    id: band

    property alias text: cursoBuscar.text
    property alias placeholderText: cursoBuscar.placeholderText
    readonly property real u: WindowFacts.unit

    signal edited(string text)
    signal searchRequested()

    implicitHeight: 110 * u

    SkinDefaultTextInputWithBorder {
        id: cursoBuscar
        objectName: "cursoBuscar"
        anchors.left: parent.left
        anchors.leftMargin: 20 * band.u
        anchors.right: btnBuscar.left
        anchors.rightMargin: 12 * band.u
        anchors.verticalCenter: parent.verticalCenter
        paddingLeft: 22 * band.u
        paddingTop: 20 * band.u
        paddingBottom: 20 * band.u
        fontSize: 24 * band.u
        inputMethodHints: Qt.ImhNoPredictiveText
        onTextChanged: band.edited(text)
        onAccepted: band.searchRequested()
    }

    SkinButtonBuscar {
        id: btnBuscar
        objectName: "btnBuscar"
        anchors.right: parent.right
        anchors.rightMargin: 20 * band.u
        anchors.verticalCenter: parent.verticalCenter
        width: 72 * band.u
        height: width
        text: "Buscar"
        icon.source: "qrc:/images/icons/icon_buscar.png"
        icon.width: 36 * band.u
        icon.height: 36 * band.u
        onClicked: band.searchRequested()
    }
}
