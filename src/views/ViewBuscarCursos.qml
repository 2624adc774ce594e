import QtQuick
import QtQuick.Layouts
import Vorlano

// Search results: the red search band of the catalogue section and the result list. The
// shell's own back button leaves it.
ViewBase {
    id: view

    readonly property ViewBuscarCursosBehaviour busca: screen as ViewBuscarCursosBehaviour

    objectName: "ViewBuscarCursos"
    titleText: "Busca de cursos"

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorListCatalogCoursesBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SearchBand {
            id: searchBand
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            color: LayoutUtils.colorActionBarCatalogBackground
            placeholderText: "Buscar cursos"
            text: view.busca.cursoBuscar
            onEdited: (text) => view.busca.cursoBuscar = text
            onSearchRequested: view.busca.btnBuscar_clickHandler()
        }

        CourseList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            listName: "listaCursos"
            model: view.busca.listaCursos
            onRowClicked: (row) => view.busca.listaCursos_changeHandler(row)
        }
    }
}
