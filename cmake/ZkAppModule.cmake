# zk_add_app_module(<module> [DEPENDS <modules>...] [LINKS <targets>...]
#                   [EXECUTABLE <name>] [TEST_DEFS NAME="value"...])
#   One module of the program, in the folder that calls it: every .cpp below
#   the folder (tests/ and main.cpp aside) becomes the static library
#   zk_<module>. Includes are rooted at app/ and name the module
#   ("link/comm/link_state.h"); the layering test holds them to the
#   direction of app/layers.txt. DEPENDS must name modules of lower levels
#   there. EXECUTABLE builds main.cpp
#   against the library. tests/*.cpp become <module>_tests, run under the
#   CTest label <module> with the program's test main.

set(ZK_LAYERS_FILE ${PROJECT_SOURCE_DIR}/app/layers.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZK_LAYERS_FILE})

# The level of <module> in app/layers.txt; fails when the module has no line.
function(zk_module_level module out)
  file(STRINGS ${ZK_LAYERS_FILE} rows REGEX "^[0-9]+[ \t]+${module}[ \t]")
  if(NOT rows)
    message(FATAL_ERROR "module ${module} has no line in app/layers.txt")
  endif()
  list(GET rows 0 row)
  string(REGEX MATCH "^[0-9]+" level "${row}")
  set(${out} ${level} PARENT_SCOPE)
endfunction()

# Whether <target> links Qt Widgets, directly or through the modules it links.
function(zk_links_qt_widgets target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending t)
    if(t STREQUAL "Qt6::Widgets")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(t IN_LIST seen OR NOT TARGET ${t} OR NOT t MATCHES "^zk_")
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(links ${t} LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(zk_add_app_module module)
  cmake_parse_arguments(ARG "" "EXECUTABLE" "DEPENDS;LINKS;TEST_DEFS" ${ARGN})
  zk_module_level(${module} level)
  foreach(dep IN LISTS ARG_DEPENDS)
    zk_module_level(${dep} dep_level)
    if(NOT dep_level LESS level)
      message(FATAL_ERROR "${module} (level ${level}) may not depend on ${dep} (level ${dep_level})")
    endif()
  endforeach()

  set(lib zk_${module})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/main\\.cpp$")
  add_library(${lib} STATIC ${sources})
  target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR}/app)
  list(TRANSFORM ARG_DEPENDS PREPEND zk_ OUTPUT_VARIABLE dep_targets)
  target_link_libraries(${lib} PUBLIC ${dep_targets} ${ARG_LINKS})
  zk_links_qt_widgets(${lib} widgets)
  if(widgets)
    zk_use_pch(${lib} qt_widgets)
  else()
    zk_use_pch(${lib} qt_gui)
  endif()

  if(ARG_EXECUTABLE)
    add_executable(${ARG_EXECUTABLE} main.cpp)
    target_link_libraries(${ARG_EXECUTABLE} PRIVATE ${lib})
    # The program binds the libraries itself; building it builds them beside
    # it. The tests' program folder holds a copy.
    add_dependencies(${ARG_EXECUTABLE} ${ZK_SHIPPED_LIBRARIES})
    add_custom_command(TARGET ${ARG_EXECUTABLE} POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different
                       $<TARGET_FILE:${ARG_EXECUTABLE}> ${ZK_TEST_PROGRAM_DIR})
    add_dependencies(zk_test_program ${ARG_EXECUTABLE})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    zk_add_tests(${module}_tests OWN_MAIN LABELS ${module} SOURCES ${tests}
      LINKS ${lib} zk_testing_app DEFS ${ARG_TEST_DEFS})
    zk_use_pch(${module}_tests app_tests)
  endif()
endfunction()
