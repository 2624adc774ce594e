import QtQuick
import Vorlano

// The catalogue: the red search band of the catalogue section, the empty-list message and
// the course list.
ViewBase {
    id: view

    readonly property ViewCursosBehaviour cursos: screen as ViewCursosBehaviour

    objectName: "ViewCursos"
    titleText: "Todos os cursos"
    backAction: BackAction {
        onTriggered: view.cursos?.btnVoltar_clickHandler()
    }

    CourseListPage {
        color: LayoutUtils.colorListCatalogCoursesBackground
        bandColor: LayoutUtils.colorActionBarCatalogBackground
        placeholderText: "Buscar cursos"
        searchText: view.cursos.cursoBuscar
        onSearchEdited: (text) => view.cursos.cursoBuscar = text
        onSearchRequested: view.cursos.btnBuscar_clickHandler()
        listName: "listaCursos"
        model: view.cursos.listaCursos
        onRowClicked: (row) => view.cursos.listaCursos_changeHandler(row)

        OfflineBand { text: view.cursos.offlineSince }
        EmptyListMessage {
            labelName: "lblListaDeCursosVazia"
            width: parent.width
            control: view.cursos.lblListaDeCursosVazia
        }
    }
}
