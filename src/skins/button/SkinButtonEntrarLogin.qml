import Vorlano

// The sign-in button of the login screen: the pink button's look.
SkinButtonRosa {}
