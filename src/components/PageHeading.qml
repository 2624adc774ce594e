import QtQuick
import Vorlano

// A section's heading on a page.
Text {
    color: LayoutUtils.colorFontUserMessages
    font.family: "RobotoBold"
    font.bold: true
    font.pixelSize: 28 * WindowFacts.unit
}
