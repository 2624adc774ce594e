import QtQuick
import QtQuick.Controls
import Vorlano

// The back button of the action bar: the theme's back icon; who it goes back to is the
// user's business (onClicked).
ToolButton {
    objectName: "btnVoltar"
    icon.source: LayoutUtils.picture(LayoutUtils.getButtonVoltarLogo)
    icon.color: "transparent"
    icon.width: 48 * WindowFacts.unit
    icon.height: 48 * WindowFacts.unit
    Accessible.name: "Voltar"
}
