# Every test starts from a known environment, whatever terminal it is run from: the desktop session's variables
# are cleared (a test or fixture that needs a display, a bus or a sound server makes its own), the session and
# system bus addresses lead nowhere (no bus is started on the side), and HOME, the XDG_*_HOME folders and
# XDG_RUNTIME_DIR are the test's own, under tests/env/<test>/ of the build tree and emptied before each run (the
# fixture pxg_test_env). A variable the test's ENVIRONMENT property sets keeps that value. add_test is wrapped
# here, so every test added after this point gets it, wherever it is added (tests/CMakeLists.txt and
# tests/fuzz/CMakeLists.txt include this file). One ctest at a time in a build tree: a run empties the folders.
include_guard(GLOBAL)
# cmake_language(DEFER) needs 3.19 and ENVIRONMENT_MODIFICATION 3.22: an older CMake would leave every test with
# the terminal's variables.
if(CMAKE_VERSION VERSION_LESS 3.22)
  message(FATAL_ERROR "The tests need CMake 3.22 or later (Debian 12 has 3.25); configure with PXG_BUILD_TESTS=OFF")
endif()
set(PXG_TEST_ENV_ROOT ${CMAKE_BINARY_DIR}/tests/env CACHE INTERNAL "each test's own folders")
set(PXG_TEST_CLEARED_VARS
  DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE
  DISPLAY XAUTHORITY WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK I3SOCK
  XDG_SESSION_TYPE XDG_SESSION_CLASS XDG_SESSION_DESKTOP XDG_SESSION_ID XDG_SEAT XDG_VTNR XDG_CURRENT_DESKTOP
  XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID DESKTOP_SESSION SESSION_MANAGER GNOME_SETUP_DISPLAY
  GNOME_DESKTOP_SESSION_ID GNOME_TERMINAL_SCREEN GNOME_TERMINAL_SERVICE KDE_FULL_SESSION
  PULSE_SERVER PULSE_SINK PULSE_SOURCE PULSE_COOKIE PULSE_RUNTIME_PATH PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR
  QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_QUICK_CONTROLS_STYLE QT_QUICK_BACKEND
  QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
  QT_IM_MODULE QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_WAYLAND_SHELL_INTEGRATION
  QT_WAYLAND_DECORATION QT_LOGGING_RULES QT_DEBUG_PLUGINS GTK_IM_MODULE XMODIFIERS GDK_BACKEND
  LANGUAGE LC_ALL LC_MESSAGES LC_CTYPE LC_NUMERIC LC_TIME TAVO_OVS_ROOT TAVO_OVS_POWER_BUS
  CACHE INTERNAL "variables no test inherits")

function(pxg_isolate_test name fixture)
  get_test_property(${name} ENVIRONMENT own)
  # pxg-x11 and pxg-wayland-session say 77 when a part of the display they make is not installed.
  get_test_property(${name} SKIP_RETURN_CODE skip)
  if(fixture AND NOT skip)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
  set(dir ${PXG_TEST_ENV_ROOT}/${name})
  set(given
    "DBUS_SESSION_BUS_ADDRESS=unix:path=${dir}/run/no-session-bus"
    "DBUS_SYSTEM_BUS_ADDRESS=unix:path=${dir}/run/no-system-bus"
    HOME=${dir}/home XDG_CONFIG_HOME=${dir}/config XDG_DATA_HOME=${dir}/data XDG_CACHE_HOME=${dir}/cache
    XDG_STATE_HOME=${dir}/state XDG_RUNTIME_DIR=${dir}/run
    XDG_DATA_DIRS=/usr/local/share:/usr/share XDG_CONFIG_DIRS=/etc/xdg LANG=C.UTF-8)
  set(changes)
  foreach(var ${PXG_TEST_CLEARED_VARS})
    if(NOT own MATCHES "(^|;)${var}=")
      list(APPEND changes "${var}=unset:")
    endif()
  endforeach()
  foreach(entry ${given})
    string(REGEX REPLACE "=.*" "" var "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" value "${entry}")
    if(NOT own MATCHES "(^|;)${var}=")
      list(APPEND changes "${var}=set:${value}")
    endif()
  endforeach()
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${changes})
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED pxg_test_env)
endfunction()

function(add_test)
  # Each argument passed on as it came, a ";" inside one included.
  set(args "")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE ${last})
    string(APPEND args " [==[${ARGV${i}}]==]")
  endforeach()
  cmake_language(EVAL CODE "_add_test(${args})")
  if(ARGV0 STREQUAL "NAME")
    set(name ${ARGV1})
  else()
    set(name ${ARGV0})
  endif()
  set(fixture 0)
  if("${ARGV}" MATCHES "pxg-x11|pxg-wayland-session")
    set(fixture 1)
  endif()
  file(MAKE_DIRECTORY ${PXG_TEST_ENV_ROOT}/${name})
  # After the rest of the folder's CMakeLists.txt, which sets the test's own ENVIRONMENT.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL pxg_isolate_test [==[${name}]==] ${fixture})")
endfunction()

_add_test(NAME pxg_test_env COMMAND ${CMAKE_COMMAND} -DROOT=${PXG_TEST_ENV_ROOT}
  -P ${CMAKE_CURRENT_LIST_DIR}/fixtures/testenv/make-test-env.cmake)
set_tests_properties(pxg_test_env PROPERTIES FIXTURES_SETUP pxg_test_env)
