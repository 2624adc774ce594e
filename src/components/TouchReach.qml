import QtQuick
import Vorlano

// Where a finger hits a control: what it draws, grown to the theme's minimum touch size each
// way and centred on it. A control takes it as its containmentMask, so a tap a little beside
// a small button still lands, while its look and its place in the layout stay as they are.
// Close neighbours cap the growth (reachX, reachY) so their areas do not meet.
Item {
    required property Item control
    property real reachX: Infinity
    property real reachY: Infinity
    // Where the vertical growth goes: 0.5 around the control, 0 all below it (a bar at the
    // window's top edge); shiftY moves the whole area down (below a neighbour's).
    property real alignY: 0.5
    property real shiftY: 0
    readonly property real growX: Math.min(reachX, Math.max(0, (LayoutUtils.minimumTouchSize - control.width) / 2))
    readonly property real growY: Math.min(reachY, Math.max(0, (LayoutUtils.minimumTouchSize - control.height) / 2))

    x: -growX
    y: shiftY - 2 * growY * alignY
    width: control.width + 2 * growX
    height: control.height + 2 * growY
}
