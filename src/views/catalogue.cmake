# The course catalogue: list and search, course detail, my courses, and the disk cache of
# their pictures. Included from src/CMakeLists.txt; paths are relative to src/.
set(VORLANO_CATALOGUE_SOURCES
    records/CourseReading.h records/CourseReading.cpp
    platform/ImageCache.h platform/ImageCache.cpp
    views/ViewCursos.h views/ViewCursos.cpp
    views/ViewBuscarCursos.h views/ViewBuscarCursos.cpp
    views/ViewCurso.h views/ViewCurso.cpp
    views/ViewMeusCursos.h views/ViewMeusCursos.cpp
)
set(VORLANO_CATALOGUE_QML
    views/ViewCursos.qml
    views/ViewBuscarCursos.qml
    views/ViewCurso.qml
    views/ViewMeusCursos.qml
    renderers/RendererListaCursos.qml
    renderers/RendererListaMeusCursos.qml
)
