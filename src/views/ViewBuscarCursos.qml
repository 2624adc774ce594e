import QtQuick
import Vorlano

// Search results: the red search band of the catalogue section and the result list. The
// shell's own back button leaves it.
ViewBase {
    id: view

    readonly property ViewBuscarCursosBehaviour busca: screen as ViewBuscarCursosBehaviour

    objectName: "ViewBuscarCursos"
    titleText: "Busca de cursos"

    CourseListPage {
        color: LayoutUtils.colorListCatalogCoursesBackground
        bandColor: LayoutUtils.colorActionBarCatalogBackground
        placeholderText: "Buscar cursos"
        searchText: view.busca.cursoBuscar
        onSearchEdited: (text) => view.busca.cursoBuscar = text
        onSearchRequested: view.busca.btnBuscar_clickHandler()
        listName: "listaCursos"
        model: view.busca.listaCursos
        onRowClicked: (row) => view.busca.listaCursos_changeHandler(row)
    }
}
