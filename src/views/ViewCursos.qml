import QtQuick
import QtQuick.Layouts
import Vorlano

// The catalogue: the red search band of the catalogue section, the empty-list message and
// the course list.
ViewBase {
    id: view

    readonly property ViewCursosBehaviour cursos: screen as ViewCursosBehaviour

    objectName: "ViewCursos"
    titleText: "Todos os cursos"
    navigationContent: Component {
        BackButton {
            onClicked: (VorlanoTarvel.mainvn.current as ViewCursosBehaviour)?.btnVoltar_clickHandler()
        }
    }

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
            text: view.cursos.cursoBuscar
            onEdited: (text) => view.cursos.cursoBuscar = text
            onSearchRequested: view.cursos.btnBuscar_clickHandler()
        }

        EmptyListMessage {
            labelName: "lblListaDeCursosVazia"
            Layout.fillWidth: true
            control: view.cursos.lblListaDeCursosVazia
        }

        CourseList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            listName: "listaCursos"
            model: view.cursos.listaCursos
            onRowClicked: (row) => view.cursos.listaCursos_changeHandler(row)
        }
    }
}
