# Every program's pictures are drawn at build time by one generator from one manifest, in resource sets
# ("@group NAME" in the manifest).
find_program(PXG_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT PXG_PYTHON3)
  find_program(PXG_PYTHON3 python3 REQUIRED)
endif()
set(PXG_PICTURES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../common/pictures/draw_pictures.py)
set(PXG_PICTURES_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/../common/pictures/pictures.manifest)
# The pen colours the swatches are drawn in, read by the generator.
set(PXG_PICTURES_INKS ${CMAKE_CURRENT_LIST_DIR}/../common/pictures/PenInks.h)
get_filename_component(PXG_PICTURES_INKS ${PXG_PICTURES_INKS} ABSOLUTE)
get_filename_component(PXG_PICTURES_SCRIPT ${PXG_PICTURES_SCRIPT} ABSOLUTE)
get_filename_component(PXG_PICTURES_MANIFEST ${PXG_PICTURES_MANIFEST} ABSOLUTE)

# pxg_draw_pictures(<set> CPP_VAR <var> [LANG_SET <lang set>] [QM <path>=<file> ...])
# Draws the manifest's set <set> into pictures/ of the current build folder (with a contact sheet,
# contact-sheet.png) and compiles it with rcc as the resource set <set> (Q_INIT_RESOURCE(<set>)); <var> gets
# the generated sources to add to a target. LANG_SET puts the pictures that have language variants into a second
# set of that name; QM adds compiled catalogues to <set> at the resource paths given.
function(pxg_draw_pictures set_name)
  cmake_parse_arguments(P "" "CPP_VAR;LANG_SET" "QM" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/pictures)
  set(stamp ${dir}/${set_name}.stamp)
  set(sets ${set_name})
  set(args --manifest ${PXG_PICTURES_MANIFEST} --group ${set_name} --out ${dir} --qrc ${dir}/${set_name}.qrc
           --sheet ${dir}/contact-sheet.png)
  if(P_LANG_SET)
    list(APPEND sets ${P_LANG_SET})
    list(APPEND args --lang-qrc ${dir}/${P_LANG_SET}.qrc)
  endif()
  set(qm_files "")
  foreach(pair ${P_QM})
    string(REGEX MATCH "^([^=]+)=(.+)$" unused ${pair})
    list(APPEND qm_files ${CMAKE_MATCH_2})
    list(APPEND args --qm ${pair})
  endforeach()
  set(qrcs "")
  foreach(s ${sets})
    list(APPEND qrcs ${dir}/${s}.qrc)
  endforeach()
  add_custom_command(
    OUTPUT ${qrcs} ${stamp}
    COMMAND ${PXG_PYTHON3} ${PXG_PICTURES_SCRIPT} ${args}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${PXG_PICTURES_SCRIPT} ${PXG_PICTURES_MANIFEST} ${PXG_PICTURES_INKS}
    COMMENT "Drawing the pictures of ${set_name}"
    VERBATIM)
  set(cpps "")
  foreach(s ${sets})
    set(cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${s}.cpp)
    add_custom_command(OUTPUT ${cpp}
      COMMAND Qt5::rcc -name ${s} ${dir}/${s}.qrc -o ${cpp}
      DEPENDS ${dir}/${s}.qrc ${stamp} ${qm_files}
      WORKING_DIRECTORY ${dir} VERBATIM)
    set_source_files_properties(${cpp} PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
    list(APPEND cpps ${cpp})
  endforeach()
  set(${P_CPP_VAR} ${cpps} PARENT_SCOPE)
endfunction()
