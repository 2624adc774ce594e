# Pictures are drawn as SVG in the repository and rendered to PNG at build time,
# so the app ships plain PNGs under the paths its screens name.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# vorlano_add_svg_pictures(TARGET RESOURCE_NAME SOURCE_DIR [ZOOM z] [PREFIX p] [SOFT_DIRS d...])
# Every SOURCE_DIR/**/x.svg becomes the resource PREFIX/**/x.png. Pictures under the
# SOFT_DIRS (full-screen backgrounds: soft shapes, scaled up without visible loss)
# are rendered at 1x: decoding a full-screen 2x PNG costs more than start-up can spare.
function(vorlano_add_svg_pictures target resource_name source_dir)
    cmake_parse_arguments(A "" "ZOOM;PREFIX" "SOFT_DIRS" ${ARGN})
    if(NOT A_ZOOM)
        set(A_ZOOM 2)
    endif()
    if(NOT A_PREFIX)
        set(A_PREFIX "/")
    endif()
    file(GLOB_RECURSE svgs CONFIGURE_DEPENDS "${source_dir}/*.svg")
    set(pngs)
    foreach(svg IN LISTS svgs)
        file(RELATIVE_PATH rel "${source_dir}" "${svg}")
        string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
        set(out "${CMAKE_CURRENT_BINARY_DIR}/${resource_name}/${rel_png}")
        set(zoom ${A_ZOOM})
        foreach(soft IN LISTS A_SOFT_DIRS)
            if(rel MATCHES "^${soft}/")
                set(zoom 1)
            endif()
        endforeach()
        get_filename_component(out_dir "${out}" DIRECTORY)
        add_custom_command(OUTPUT "${out}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
            COMMAND ${RSVG_CONVERT} -z ${zoom} -o "${out}" "${svg}"
            DEPENDS "${svg}" VERBATIM)
        set_source_files_properties("${out}" PROPERTIES QT_RESOURCE_ALIAS "${rel_png}" GENERATED TRUE)
        list(APPEND pngs "${out}")
    endforeach()
    qt_add_resources(${target} ${resource_name} PREFIX "${A_PREFIX}" FILES ${pngs})
endfunction()
