import Vorlano

// The flat text input with its frame around the whole control.
SkinTextInputBase {
    framed: true
}
