import QtQuick
import Vorlano

// Opening the side menu, as the bar's menu button shows it.
BarAction {
    objectName: "btnMenu"
    text: "Abrir menu"
    icon.source: LayoutUtils.imageIconButtonMenu
}
