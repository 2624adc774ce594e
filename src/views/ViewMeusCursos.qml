import QtQuick
import Vorlano

// My courses: the blue search band of the courses section, the two message labels and the
// list of the learner's courses. The shell's own back button leaves it.
ViewBase {
    id: view

    readonly property ViewMeusCursosBehaviour meusCursos: screen as ViewMeusCursosBehaviour

    objectName: "ViewMeusCursos"
    titleText: "Meus cursos"

    CourseListPage {
        color: LayoutUtils.colorListMyCoursesBackground
        bandColor: LayoutUtils.colorActionBarCoursesBackground
        placeholderText: "Buscar em meus cursos"
        searchText: view.meusCursos.cursoBuscar
        onSearchEdited: (text) => view.meusCursos.cursoBuscar = text
        onSearchRequested: view.meusCursos.btnBuscar_clickHandler()
        listName: "listaMeusCursos"
        mine: true
        model: view.meusCursos.listaMeusCursos
        onRowClicked: (row) => view.meusCursos.listaMeusCursos_changeHandler(row)

        OfflineBand { text: view.meusCursos.offlineSince }
        EmptyListMessage {
            labelName: "lblListaDeCursosVazia"
            width: parent.width
            control: view.meusCursos.lblListaDeCursosVazia
        }
        EmptyListMessage {
            labelName: "lblMensagem2"
            width: parent.width
            control: view.meusCursos.lblMensagem2
        }
    }
}
