import Vorlano

// "Get to know the course" on the slideshow.
SkinButtonCyanBase {
    minimumWidth: 60 * u
    maximumHeight: 70 * u
}
