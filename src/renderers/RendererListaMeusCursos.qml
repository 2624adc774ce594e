import QtQuick
import Vorlano

// One of the learner's courses: picture and title, the courses section's blue.
CourseRow {
    objectName: "meuCursoItem_" + index
    height: 150 * u
    showDescricao: false
    titleLines: 3
    accent: LayoutUtils.colorActionBarCoursesBackground
    cardColor: LayoutUtils.colorListMyCoursesWhiteBackground
    pictureColor: LayoutUtils.colorListMyCoursesBackground
    pictureWidth: 160 * u
    pictureHeight: 110 * u
    cardMargin: 8 * u
}
