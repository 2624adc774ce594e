import QtQuick
import QtQuick.Controls
import Vorlano

// The coloured search band over a course list: the search field and the round search
// button, in the section's colours. The text lives in the screen (text/edited);
// a tap on the button or the field's enter asks for the search (searchRequested).
Rectangle {
    id: band

    property alias text: cursoBuscar.text
    property alias placeholderText: cursoBuscar.placeholderText
    property color buttonColor
    readonly property real u: WindowFacts.unit

    signal edited(string text)
    signal searchRequested()

    implicitHeight: 110 * u

    TextField {
        id: cursoBuscar
        objectName: "cursoBuscar"
        anchors.left: parent.left
        anchors.leftMargin: 20 * band.u
        anchors.right: btnBuscar.left
        anchors.rightMargin: 12 * band.u
        anchors.verticalCenter: parent.verticalCenter
        height: 72 * band.u
        leftPadding: 22 * band.u
        placeholderTextColor: LayoutUtils.colorInputTextPlaceholder
        color: LayoutUtils.colorInputTextFont
        font.family: "RobotoRegular"
        font.pixelSize: 24 * band.u
        verticalAlignment: TextInput.AlignVCenter
        inputMethodHints: Qt.ImhNoPredictiveText
        Accessible.name: placeholderText
        onTextChanged: band.edited(text)
        onAccepted: band.searchRequested()
        background: Rectangle {
            radius: 36 * band.u
            color: LayoutUtils.colorInputTextBackground
        }
    }

    Button {
        id: btnBuscar
        objectName: "btnBuscar"
        anchors.right: parent.right
        anchors.rightMargin: 20 * band.u
        anchors.verticalCenter: parent.verticalCenter
        width: 72 * band.u
        height: width
        icon.source: "qrc:/images/icons/icon_buscar.png"
        icon.color: "transparent"
        icon.width: 36 * band.u
        icon.height: 36 * band.u
        display: AbstractButton.IconOnly
        Accessible.name: "buscar"
        background: Rectangle {
            radius: width / 2
            color: btnBuscar.down ? Qt.darker(band.buttonColor, 1.2) : band.buttonColor
            border.width: 2
            border.color: LayoutUtils.colorSearchButtonBorder
        }
        onClicked: band.searchRequested()
    }
}
