import Vorlano

// A translucent button of one height. Despite the name its label is white, as
// its colour accessor answers.
SkinButtonTranslucentBase {
    fixedHeight: 50 * u
    buttonFontColor: LayoutUtils.colorButtonDefaultFont
}
