import QtQuick
import QtQuick.Controls

// The busy overlay's spinner. Its file is read at the first wait, not with the window.
BusyIndicator {
    objectName: "processandoIcon"
    Accessible.name: "carregando"
}
