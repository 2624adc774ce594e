import Vorlano

// The flat text input without a frame.
SkinTextInputBase {}
