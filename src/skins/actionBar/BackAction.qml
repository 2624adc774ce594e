import QtQuick
import Vorlano

// Going back, as the bar's back button shows it.
BarAction {
    objectName: "btnVoltar"
    text: "Voltar"
    icon.source: LayoutUtils.picture(LayoutUtils.getButtonVoltarLogo)
}
