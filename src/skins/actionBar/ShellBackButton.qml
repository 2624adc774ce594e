import QtQuick
import QtQuick.Controls
import Vorlano

// The app-level back button; hidden and taking no room while nobody is signed in.
ToolButton {
    id: btnVoltar
    objectName: "btnVoltar"
    visible: VorlanoTarvel.btnVoltarVisible
    width: visible ? implicitWidth : 0
    icon.source: LayoutUtils.picture(LayoutUtils.getButtonVoltarLogo)
    icon.color: "transparent"
    icon.width: 48 * WindowFacts.unit
    icon.height: 48 * WindowFacts.unit
    Accessible.name: "voltar"
    onClicked: VorlanoTarvel.btnVoltar_clickHandler()
}
