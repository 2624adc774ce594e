# The home screen, its launches list item and the featured slideshow.
# Included from src/CMakeLists.txt before vorlano_core exists; paths are relative to src/.
set(VORLANO_HOME_SOURCES
    views/ViewHomeUser.h views/ViewHomeUser.cpp
    components/quenzo/slideshow/slideshow.h components/quenzo/slideshow/slideshow.cpp
    components/quenzo/slideshow/FeaturedCourses.h components/quenzo/slideshow/FeaturedCourses.cpp
)
set(VORLANO_HOME_QML
    views/ViewHomeUser.qml
    renderers/RendererListaLancamentos.qml
    components/quenzo/slideshow/Slideshow.qml
)

# The QML type registration includes each header by its bare name.
include_directories(${CMAKE_CURRENT_LIST_DIR}/../components/quenzo/slideshow)

# The built-in featured courses: checked here so bad deployment data fails the
# configure step instead of leaving a slide without its course.
set(_featured "${ACADEMY_FEATURED_COURSES}")
if(NOT EXISTS "${_featured}")
    message(FATAL_ERROR "ACADEMY_FEATURED_COURSES: no file at ${_featured}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_featured}")
file(READ "${_featured}" _featured_json)
string(JSON _featured_type ERROR_VARIABLE _featured_error TYPE "${_featured_json}")
if(_featured_error OR NOT _featured_type STREQUAL "ARRAY")
    message(FATAL_ERROR "ACADEMY_FEATURED_COURSES: ${_featured} is not a JSON array ${_featured_error}")
endif()
string(JSON _featured_rows LENGTH "${_featured_json}")
if(NOT _featured_rows EQUAL 3)
    message(FATAL_ERROR "ACADEMY_FEATURED_COURSES: ${_featured} needs 3 rows, one per slide, not ${_featured_rows}")
endif()
foreach(_row RANGE 2)
    foreach(_key id titulo descricao img)
        string(JSON _value ERROR_VARIABLE _featured_error GET "${_featured_json}" ${_row} ${_key})
        if(_featured_error OR _value STREQUAL "")
            message(FATAL_ERROR "ACADEMY_FEATURED_COURSES: row ${_row} of ${_featured} has no ${_key}")
        endif()
    endforeach()
endforeach()

# Compiled in as :/featured/featured_courses.json, once vorlano_core exists.
set_source_files_properties("${_featured}" PROPERTIES QT_RESOURCE_ALIAS featured_courses.json)
cmake_language(DEFER CALL qt_add_resources vorlano_core vorlano_featured_courses
    PREFIX "/featured" FILES "${_featured}")
