# tavrin_core_library(<name> SOURCES ... [DEPS ...]): a library that must not
# see Qt. tavrin_gui_library(<name> SOURCES ... [DEPS ...]): a Qt widgets library
# (uic, moc and rcc run on its sources).
function(tavrin_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC project_options ${ARG_DEPS})
endfunction()

function(tavrin_gui_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  # Each form sits beside the page that loads it; a page in another folder
  # includes it by its relative path ("../regex/ui_X.h"), and uic writes that
  # header at <autogen folder>/include/../regex/. One level more below the
  # target's own folder keeps such headers inside that target's build folder,
  # so two tools that include one form do not make two rules for one file.
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON
    AUTOGEN_BUILD_DIR ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/forms)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC project_options Qt6::Widgets ${ARG_DEPS})
endfunction()

# How long CTest lets one test program run before it calls it hung: a guard
# against a hang, not a timing. A whole GUI test program under the sanitizers,
# beside parallel tests on a machine with every core busy, takes many minutes.
set(TAVRIN_TEST_TIMEOUT 1800)

# tavrin_xvfb_run(<var>): the command that runs a program under its own Xvfb.
# Each x11 test starts its search for a free display at its own number, so
# tests started at the same moment never pick one display and lose it when
# the other test's server ends. The server does not reset when its last
# client leaves: a test that starts the program again right after the last
# one ended would otherwise meet a server that refuses connections.
function(tavrin_xvfb_run out)
  get_property(number GLOBAL PROPERTY TAVRIN_NEXT_DISPLAY)
  if(NOT number)
    set(number 110)
  endif()
  math(EXPR next "${number} + 10")
  set_property(GLOBAL PROPERTY TAVRIN_NEXT_DISPLAY ${next})
  set(${out} xvfb-run -a -n ${number} -s "-screen 0 1280x1024x24 -noreset" PARENT_SCOPE)
endfunction()

# tavrin_x11_script(<name> SCRIPT <file> [ARGS ...] [TIMEOUT s]): a test script
# that drives the real program under its own Xvfb, labelled x11, run from the
# folder's build directory.
function(tavrin_x11_script name)
  cmake_parse_arguments(ARG "" "SCRIPT;TIMEOUT" "ARGS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${TAVRIN_TEST_TIMEOUT})
  endif()
  tavrin_xvfb_run(xvfb)
  add_test(NAME ${name}
    COMMAND ${xvfb} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SCRIPT} ${ARG_ARGS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS x11 TIMEOUT ${ARG_TIMEOUT})
endfunction()

# tavrin_test(<name> LABEL core|gui|x11 SOURCES ... DEPS ...): a GoogleTest
# program registered with CTest under its label.
function(tavrin_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE project_options ${ARG_DEPS})
  if(ARG_LABEL STREQUAL "core")
    target_link_libraries(${name} PRIVATE test_support_core)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
    target_link_libraries(${name} PRIVATE test_support_gui)
  endif()
  set(env "TAVRIN_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
  if(ARG_LABEL STREQUAL "gui")
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(ARG_LABEL STREQUAL "x11")
    tavrin_xvfb_run(xvfb)
    add_test(NAME ${name} COMMAND ${xvfb} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${env}" TIMEOUT ${TAVRIN_TEST_TIMEOUT})
endfunction()
