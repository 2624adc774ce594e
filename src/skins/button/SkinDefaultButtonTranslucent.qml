import Vorlano

// Same look as SkinButtonTranslucentDefault.
SkinButtonTranslucentDefault {}
