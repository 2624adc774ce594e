import Vorlano

// The search button: a translucent button that shows only its icon; the label
// still names the button for screen readers.
SkinButtonTranslucentBase {
    content: "icon"
    buttonFontColor: LayoutUtils.colorButtonDefaultFont
}
