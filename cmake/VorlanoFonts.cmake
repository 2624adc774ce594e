# Free fonts from Debian's packages, found through fontconfig so every build (desktop or a
# phone build on the same host) bundles the same files.
find_program(FC_MATCH fc-match REQUIRED)

# vorlano_find_font(VAR PATTERN EXPECTED_FILE_NAME): VAR is the file fontconfig picks for
# PATTERN; a substitute (another family) fails the configure step.
function(vorlano_find_font var pattern expected)
    execute_process(COMMAND ${FC_MATCH} -f "%{file}" "${pattern}"
        OUTPUT_VARIABLE file RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(name "${file}" NAME)
    if(NOT rc EQUAL 0 OR NOT name STREQUAL expected)
        message(FATAL_ERROR "font ${pattern}: expected ${expected}, fontconfig gives '${file}' "
                            "(./dev installs fonts-roboto-unhinted, fonts-liberation, fonts-dejavu-core)")
    endif()
    set(${var} "${file}" PARENT_SCOPE)
endfunction()

# vorlano_add_fonts(TARGET): embeds the app's fonts under :/fonts/<file name>.
function(vorlano_add_fonts target)
    set(files)
    foreach(font IN ITEMS
            "Roboto:style=Regular|Roboto-Regular.ttf"
            "Roboto:style=Bold|Roboto-Bold.ttf"
            "Liberation Sans Narrow:style=Regular|LiberationSansNarrow-Regular.ttf"
            "Liberation Sans Narrow:style=Bold|LiberationSansNarrow-Bold.ttf"
            "Liberation Sans Narrow:style=Italic|LiberationSansNarrow-Italic.ttf"
            "Liberation Sans Narrow:style=Bold Italic|LiberationSansNarrow-BoldItalic.ttf"
            "DejaVu Sans:style=Book|DejaVuSans.ttf"
            "DejaVu Sans:style=Bold|DejaVuSans-Bold.ttf")
        string(REPLACE "|" ";" parts "${font}")
        list(GET parts 0 pattern)
        list(GET parts 1 expected)
        vorlano_find_font(file "${pattern}" "${expected}")
        set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${expected}")
        list(APPEND files "${file}")
    endforeach()
    # Stored uncompressed: unpacking fonts at every start costs more than the bytes saved.
    qt_add_resources(${target} vorlano_fonts PREFIX "/fonts" OPTIONS -no-compress FILES ${files})
endfunction()
