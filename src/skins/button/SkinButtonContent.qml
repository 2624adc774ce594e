import QtQuick
import Vorlano

// A button skin's label and icon: side by side and centred, side by side from
// the left ("horizontalGroup"), or icon above label ("verticalGroup"). A skin
// without a label or without an icon leaves that part out.
Item {
    id: box

    property string content: "labelAndIcon"
    property string text: ""
    property font font
    property color labelColor: LayoutUtils.colorButtonDefaultFont
    property url iconSource
    property real iconWidth: 0
    property real iconHeight: 0
    property real spacing: 0

    readonly property bool showsLabel: content !== "icon"
    readonly property bool showsIcon: content !== "label"
    readonly property bool vertical: content === "verticalGroup"
    readonly property Text label: showsLabel ? labelText : null
    readonly property Image icon: showsIcon ? picture : null
    // Read from the inputs, not from the items' visibility, so that a hidden
    // button keeps its size. ("" + url, not String(url): the ahead-of-time
    // compiler takes the one and leaves the other to the interpreter.)
    readonly property bool hasIcon: showsIcon && "" + iconSource !== ""
    readonly property bool hasLabel: showsLabel && text !== ""
    readonly property bool both: hasIcon && hasLabel
    readonly property real iconSide: iconWidth > 0 ? iconWidth : 20
    readonly property real iconTall: iconHeight > 0 ? iconHeight : iconSide
    // Whole pixels: a label given its fractional natural width elides its last letter.
    readonly property real labelWidth: Math.ceil(labelText.implicitWidth)

    implicitWidth: vertical ? Math.max(hasIcon ? iconSide : 0, hasLabel ? labelWidth : 0)
                            : (hasIcon ? iconSide : 0) + (both ? spacing : 0)
                              + (hasLabel ? labelWidth : 0)
    implicitHeight: vertical ? (hasIcon ? iconTall : 0) + (both ? spacing : 0)
                               + (hasLabel ? labelText.implicitHeight : 0)
                             : Math.max(hasIcon ? iconTall : 0, hasLabel ? labelText.implicitHeight : 0)

    Grid {
        columns: box.vertical ? 1 : 2
        spacing: box.spacing
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter
        x: box.content === "horizontalGroup" ? 0 : Math.round((box.width - width) / 2)
        y: Math.round((box.height - height) / 2)

        Image {
            id: picture
            objectName: "iconDisplay"
            visible: box.hasIcon
            source: box.showsIcon ? box.iconSource : ""
            // Side by side, a low button shrinks the icon rather than overflow.
            width: box.vertical ? box.iconSide : Math.min(box.iconSide, Math.max(0, box.height))
            height: Math.min(box.iconTall,
                             box.vertical ? Infinity : Math.max(0, box.height))
            sourceSize.width: box.iconSide
            fillMode: Image.PreserveAspectFit
        }
        Text {
            id: labelText
            objectName: "labelDisplay"
            visible: box.hasLabel
            text: box.showsLabel ? box.text : ""
            textFormat: Text.PlainText
            font: box.font
            color: box.labelColor
            elide: Text.ElideRight
            width: Math.min(box.labelWidth,
                            box.vertical ? box.width
                                         : Math.max(0, box.width - (box.hasIcon ? box.iconSide + box.spacing : 0)))
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
