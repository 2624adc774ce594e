import QtQuick
import Vorlano

// One catalogue course: picture, title and a two-line description, the catalogue's red.
CourseRow {
    objectName: "cursoItem_" + index
    height: 200 * u
    accent: LayoutUtils.colorActionBarCatalogBackground
    cardColor: LayoutUtils.colorListCatalogCoursesWhiteBackground
    pictureColor: LayoutUtils.colorCatalogCourseItemBackground
    pictureWidth: 210 * u
    pictureHeight: 150 * u
    cardMargin: 10 * u
}
