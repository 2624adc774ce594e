import QtQuick
import Vorlano

// The app-level back button; hidden and taking no room while nobody is signed in.
BackButton {
    id: btnVoltar
    visible: VorlanoTarvel.btnVoltarVisible
    width: visible ? implicitWidth : 0
    onClicked: VorlanoTarvel.btnVoltar_clickHandler()
}
