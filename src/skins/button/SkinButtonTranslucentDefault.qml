import Vorlano

// A translucent button with label and icon.
SkinButtonTranslucentBase {}
