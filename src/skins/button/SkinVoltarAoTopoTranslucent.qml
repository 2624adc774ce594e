import Vorlano

// "Back to top": a translucent button, icon above label.
SkinButtonTranslucentBase {
    content: "verticalGroup"
    spacing: 4 * u
}
