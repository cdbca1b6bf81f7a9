# Every program's pictures are drawn at build time by one generator from one manifest, in resource sets
# ("@group NAME" in the manifest).
find_program(PXG_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT PXG_PYTHON3)
  find_program(PXG_PYTHON3 python3 REQUIRED)
endif()
set(PXG_PICTURES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../app/resources/pictures/draw_pictures.py)
set(PXG_PICTURES_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/../app/resources/pictures/pictures.manifest)
get_filename_component(PXG_PICTURES_SCRIPT ${PXG_PICTURES_SCRIPT} ABSOLUTE)
get_filename_component(PXG_PICTURES_MANIFEST ${PXG_PICTURES_MANIFEST} ABSOLUTE)

# pxg_draw_pictures(<set> CPP_VAR <var>)
# Draws the manifest's set <set> into pictures/ of the current build folder (with a contact sheet,
# contact-sheet.png) and compiles it with rcc as the resource set <set> (Q_INIT_RESOURCE(<set>)); <var> gets
# the generated source to add to a target.
function(pxg_draw_pictures set_name)
  cmake_parse_arguments(P "" "CPP_VAR" "" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/pictures)
  set(qrc ${dir}/${set_name}.qrc)
  add_custom_command(
    OUTPUT ${qrc} ${dir}/${set_name}.stamp
    COMMAND ${PXG_PYTHON3} ${PXG_PICTURES_SCRIPT} --manifest ${PXG_PICTURES_MANIFEST} --group ${set_name}
            --out ${dir} --qrc ${qrc} --sheet ${dir}/contact-sheet.png
    COMMAND ${CMAKE_COMMAND} -E touch ${dir}/${set_name}.stamp
    DEPENDS ${PXG_PICTURES_SCRIPT} ${PXG_PICTURES_MANIFEST}
    COMMENT "Drawing the pictures of ${set_name}"
    VERBATIM)
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${set_name}.cpp)
  add_custom_command(OUTPUT ${cpp}
    COMMAND Qt5::rcc -name ${set_name} ${qrc} -o ${cpp}
    DEPENDS ${qrc} ${dir}/${set_name}.stamp
    WORKING_DIRECTORY ${dir} VERBATIM)
  set_source_files_properties(${cpp} PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
  set(${P_CPP_VAR} ${cpp} PARENT_SCOPE)
endfunction()
