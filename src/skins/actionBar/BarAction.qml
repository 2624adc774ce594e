import QtQuick
import QtQuick.Controls

// One control of the action bar, as the page declares it: what it does (onTriggered), its
// picture (icon.source), its name for a screen reader (text) and for tests and the inspector
// (objectName). Not shown, it takes no room in the bar.
Action {
    property bool shown: true
    // In a bar under a finger's height at the window's top: the touch area grows downward.
    property real touchShiftY: 0
}
