import Vorlano

// The small next/previous step buttons of the slideshow.
SkinButtonCyanBase {
    minimumWidth: 30 * u
    maximumHeight: 30 * u
    padding: 4 * u
    spacing: 4 * u
    cornerRadius: 6 * u
}
