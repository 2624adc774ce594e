import Vorlano

// Same look as SkinButtonViewInicial3.
SkinButtonViewInicial3 {}
