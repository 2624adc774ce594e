import Vorlano

// Same look as the default button, under the name its buttons were made with.
SkinDefaultButton {}
