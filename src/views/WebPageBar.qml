import QtQuick
import Vorlano

// The inner action bar (viewNav) of the screens that show a web page: the screen's back
// action btnVoltarFace (its navigation, with a title beside it where the page names one) and
// the title. Until the screen styles it, the bar is a plain band that still offers the button.
Item {
    id: bar

    property bool styled: true
    property string tituloView: ""
    property BarAction backAction: null
    property string navigationTitle: ""
    property string navigationTitleName: ""

    objectName: "viewNav"
    implicitHeight: 65 * WindowFacts.unit

    SkinActionBarDefault {
        anchors.fill: parent
        plain: !bar.styled
        titleText: bar.tituloView
        backAction: bar.backAction
        navigationTitle: bar.navigationTitle
        navigationTitleName: bar.navigationTitleName
        navigationSpacing: 12 * WindowFacts.unit
    }
}
