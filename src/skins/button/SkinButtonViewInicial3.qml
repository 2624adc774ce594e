import Vorlano

// The tall light blue buttons of the start screen.
SkinButtonCyanBase {
    minimumWidth: 60 * u
    maximumHeight: 85 * u
}
