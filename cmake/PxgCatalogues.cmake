# The languages of the tool set. Each program compiles the catalogues it has for them; any other language gets
# English. Adding a language: its catalogues, and its code here.
set(PXG_LANGUAGES en ja zh fr de)

find_program(PXG_LRELEASE NAMES lrelease lrelease-qt5 HINTS /usr/lib/qt5/bin REQUIRED)

# pxg_add_catalogues(<name> TS <pattern> [CODES <lang>=<code> ...]
#                    [RESOURCE <path pattern> | VARIANTS <path>] [CPP_VAR <var>] [QM_VAR <var>])
# Compiles the catalogues <pattern> (@CODE@ stands for the language's code; CODES names a language's file by
# another code) with lrelease into the current build folder, one per language of PXG_LANGUAGES whose file exists.
# QM_VAR receives "<code>=<qm file>" for each. With RESOURCE each catalogue is embedded at the path pattern; with
# VARIANTS all are embedded at one path, one variant per language and English for any other. The resource set is
# named <name> (Q_INIT_RESOURCE(<name>)); CPP_VAR receives its source.
function(pxg_add_catalogues name)
  cmake_parse_arguments(C "" "TS;RESOURCE;VARIANTS;CPP_VAR;QM_VAR" "CODES" ${ARGN})
  set(qms "")
  set(pairs "")
  set(entries "")
  foreach(lang ${PXG_LANGUAGES})
    set(code ${lang})
    foreach(pair ${C_CODES})
      if(pair MATCHES "^${lang}=(.+)$")
        set(code ${CMAKE_MATCH_1})
      endif()
    endforeach()
    string(REPLACE "@CODE@" ${code} ts ${C_TS})
    if(NOT EXISTS ${ts})
      continue()
    endif()
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/${name}_${code}.qm)
    add_custom_command(OUTPUT ${qm} COMMAND ${PXG_LRELEASE} -silent ${ts} -qm ${qm} DEPENDS ${ts} VERBATIM)
    list(APPEND qms ${qm})
    list(APPEND pairs "${code}=${qm}")
    if(C_RESOURCE)
      string(REPLACE "@CODE@" ${code} path ${C_RESOURCE})
      string(APPEND entries "  <qresource prefix=\"/\"><file alias=\"${path}\">${name}_${code}.qm</file></qresource>\n")
    elseif(C_VARIANTS)
      if(lang STREQUAL "en")
        string(APPEND entries "  <qresource prefix=\"/\"><file alias=\"${C_VARIANTS}\">${name}_${code}.qm</file></qresource>\n")
      endif()
      string(APPEND entries "  <qresource prefix=\"/\" lang=\"${lang}\"><file alias=\"${C_VARIANTS}\">${name}_${code}.qm</file></qresource>\n")
    endif()
  endforeach()
  if(C_QM_VAR)
    set(${C_QM_VAR} ${pairs} PARENT_SCOPE)
  endif()
  if(C_RESOURCE OR C_VARIANTS)
    set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
    # Written only when its text changes, so that configuring again rebuilds nothing.
    file(CONFIGURE OUTPUT ${qrc} CONTENT "<RCC>\n${entries}</RCC>\n" @ONLY)
    set(cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
    add_custom_command(OUTPUT ${cpp}
      COMMAND Qt5::rcc -name ${name} ${qrc} -o ${cpp}
      DEPENDS ${qrc} ${qms}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
    set_source_files_properties(${cpp} PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
    set(${C_CPP_VAR} ${cpp} PARENT_SCOPE)
  endif()
endfunction()
