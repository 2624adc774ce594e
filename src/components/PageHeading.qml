import QtQuick
import Vorlano

// A section's heading on a page.
Text {
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    color: LayoutUtils.colorFontUserMessages
    font.family: "RobotoBold"
    font.bold: true
    font.pixelSize: 28 * WindowFacts.unit
}
