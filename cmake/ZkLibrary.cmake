# One shared library target: hidden visibility and exactly the names of the
# EXPORTS files (a version script enforces it).
function(zk_shared_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;EXPORTS;LINKS;INCLUDES" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  zk_use_pch(${target} library)
  target_include_directories(${target} PUBLIC ${ARG_INCLUDES} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} zk_export_macro)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  string(REPLACE ";" "|" inputs "${ARG_EXPORTS}")
  add_custom_command(OUTPUT ${script}
    COMMAND ${CMAKE_COMMAND} -DIN=${inputs} -DOUT=${script} -P ${PROJECT_SOURCE_DIR}/cmake/MakeVersionScript.cmake
    DEPENDS ${ARG_EXPORTS} ${PROJECT_SOURCE_DIR}/cmake/MakeVersionScript.cmake
    VERBATIM)
  add_custom_target(${target}_map DEPENDS ${script})
  add_dependencies(${target} ${target}_map)
  target_link_options(${target} PRIVATE -Wl,--version-script=${script} -Wl,--no-undefined)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()

# zk_add_library(<name> [LINKS <targets>...] [TEST_AIDS <folder>])
#   One of the system's shared libraries: sources from src/, its public header
#   from include/, hidden visibility, and exactly the exports listed in
#   exports.txt (a version script enforces it; a test checks it). The tests'
#   program folder (ZK_TEST_PROGRAM_DIR) gets a copy; with TEST_AIDS it gets
#   the library's test build instead, <name>_testing, which adds the .cpp
#   files and exports.txt of <folder> and whose users see the folder's
#   headers and ZK_TEST_AIDS. Test programs link the test build in place of
#   the library (zk_add_tests).
function(zk_add_library name)
  cmake_parse_arguments(ARG "" "TEST_AIDS" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  list(APPEND sources ${ZK_VERSION_MARKER_SOURCE})
  set(exports ${CMAKE_CURRENT_SOURCE_DIR}/exports.txt)
  zk_shared_library(${name} SOURCES ${sources} EXPORTS ${exports} LINKS ${ARG_LINKS}
                    INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/include)
  add_test(NAME ${name}.exports
    COMMAND ${CMAKE_COMMAND} -DLIB=$<TARGET_FILE:${name}> -DEXPORTS=${exports}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)
  set_tests_properties(${name}.exports PROPERTIES LABELS ${name})

  if(ARG_TEST_AIDS)
    set(aids ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_TEST_AIDS})
    file(GLOB aid_sources CONFIGURE_DEPENDS ${aids}/*.cpp)
    zk_shared_library(${name}_testing SOURCES ${sources} ${aid_sources} EXPORTS ${exports} ${aids}/exports.txt
                      LINKS ${ARG_LINKS} INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/include ${aids})
    target_compile_definitions(${name}_testing PUBLIC ZK_TEST_AIDS)
    set_target_properties(${name}_testing PROPERTIES OUTPUT_NAME ${name}
                                                     LIBRARY_OUTPUT_DIRECTORY ${ZK_TEST_PROGRAM_DIR})
    add_dependencies(zk_test_libraries ${name}_testing)
  else()
    add_custom_command(TARGET ${name} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${name}> ${ZK_TEST_PROGRAM_DIR})
    add_dependencies(zk_test_libraries ${name})
  endif()
endfunction()

# zk_test_executable(<target> [LIBRARIES_ONLY]): a test program runs against
# the tests' program folder, where the libraries' test builds stand: each
# library it links is replaced by its test build, and it finds the libraries
# there and nowhere else. LIBRARIES_ONLY: it needs the libraries there, not
# the program.
function(zk_test_executable target)
  cmake_parse_arguments(ARG "LIBRARIES_ONLY" "" "" ${ARGN})
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(lib IN LISTS links)
    if(TARGET ${lib}_testing)
      list(TRANSFORM links REPLACE "^${lib}$" ${lib}_testing)
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES LINK_LIBRARIES "${links}"
                                             RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                                             BUILD_WITH_INSTALL_RPATH ON
                                             INSTALL_RPATH "${ZK_TEST_PROGRAM_DIR}")
  target_compile_definitions(${target} PRIVATE ZK_TEST_PROGRAM_DIR="${ZK_TEST_PROGRAM_DIR}")
  if(ARG_LIBRARIES_ONLY)
    add_dependencies(${target} zk_test_libraries)
  else()
    add_dependencies(${target} zk_test_program)
  endif()
endfunction()

# zk_add_tests(<name> SOURCES... LINKS... [DEFS NAME="value"...] [LABELS...] [OWN_MAIN])
#   A GoogleTest executable whose cases are registered with CTest one by one,
#   and once more as a whole (<name>.whole), under the given CTest labels. Tests know their program folder as
#   ZK_TEST_PROGRAM_DIR (zk_test_executable); GUI tests run headless (the
#   test preset sets QT_QPA_PLATFORM=offscreen).
function(zk_add_tests name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LINKS;DEFS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE ${ARG_DEFS})
  zk_test_executable(${name})
  set(labels "")
  if(ARG_LABELS)
    set(labels LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen ${labels})
  # The program also runs whole, as a developer runs it: a test that leaves
  # a dialog, a hook or a thread behind for the tests after it, or forks
  # once the toolkit's threads run, fails here and not one by one. Started
  # first, as it is among the longest.
  add_test(NAME ${name}.whole COMMAND ${name})
  set_tests_properties(${name}.whole PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
                                                LABELS "whole;${ARG_LABELS}" COST 1000 TIMEOUT 900)
endfunction()

# zk_test_costs(<test executable> <test> <seconds> [<test> <seconds>]...)
#   What the long tests of an executable cost (seconds of a sanitizer run of
#   the whole suite), so that a parallel run starts them first, before its
#   history is known, and ends close to the work divided by the cores. Call
#   it after the executable's tests were added, in the same folder: the
#   costs are set once CTest has discovered the tests.
function(zk_test_costs name)
  set(lines "")
  while(ARGN)
    list(POP_FRONT ARGN test seconds)
    string(APPEND lines "set_tests_properties([=[${test}]=] PROPERTIES COST ${seconds})\n")
  endwhile()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_costs.cmake)
  file(WRITE ${file} "${lines}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# zk_add_library_tests(<lib> [SOURCES <inner units>...] [LINKS <targets>...] [INCLUDES <dirs>...])
#   The tests of a library: tests/*.cpp as <lib>_tests under the CTest label
#   <lib>, linked with the library, zkbase and the testing library. SOURCES
#   compiles inner units of src/ into the tests (with src/ on the include
#   path), for what the library's exports do not reach.
function(zk_add_library_tests lib)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;INCLUDES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT tests)
    return()
  endif()
  zk_add_tests(${lib}_tests LABELS ${lib} SOURCES ${tests} ${ARG_SOURCES} LINKS ${lib} zkbase zk_testing ${ARG_LINKS})
  target_include_directories(${lib}_tests PRIVATE ${ARG_INCLUDES})
  zk_use_pch(${lib}_tests library_tests OWN)
  if(ARG_SOURCES)
    target_include_directories(${lib}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  endif()
endfunction()
