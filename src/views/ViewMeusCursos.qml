import QtQuick
import QtQuick.Layouts
import Vorlano

// My courses: the blue search band of the courses section, the two message labels and the
// list of the learner's courses. The shell's own back button leaves it.
ViewBase {
    id: view

    readonly property ViewMeusCursosBehaviour meusCursos: screen as ViewMeusCursosBehaviour

    objectName: "ViewMeusCursos"
    titleText: "Meus cursos"

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorListMyCoursesBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SearchBand {
            id: searchBand
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            color: LayoutUtils.colorActionBarCoursesBackground
            placeholderText: "Buscar em meus cursos"
            text: view.meusCursos.cursoBuscar
            onEdited: (text) => view.meusCursos.cursoBuscar = text
            onSearchRequested: view.meusCursos.btnBuscar_clickHandler()
        }

        EmptyListMessage {
            labelName: "lblListaDeCursosVazia"
            Layout.fillWidth: true
            control: view.meusCursos.lblListaDeCursosVazia
        }
        EmptyListMessage {
            labelName: "lblMensagem2"
            Layout.fillWidth: true
            control: view.meusCursos.lblMensagem2
        }

        CourseList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            listName: "listaMeusCursos"
            mine: true
            model: view.meusCursos.listaMeusCursos
            onRowClicked: (row) => view.meusCursos.listaMeusCursos_changeHandler(row)
        }
    }
}
