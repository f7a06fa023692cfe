# zk_add_library(<name> [LINKS <targets>...])
#   One of the system's shared libraries: sources from src/, its public header
#   from include/, hidden visibility, and exactly the exports listed in
#   exports.txt (a version script enforces it; a test checks it).
function(zk_add_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${name} SHARED ${sources} ${ZK_VERSION_MARKER_SOURCE})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} zk_export_macro)
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")

  set(exports ${CMAKE_CURRENT_SOURCE_DIR}/exports.txt)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  add_custom_command(OUTPUT ${script}
    COMMAND ${CMAKE_COMMAND} -DIN=${exports} -DOUT=${script} -P ${PROJECT_SOURCE_DIR}/cmake/MakeVersionScript.cmake
    DEPENDS ${exports} ${PROJECT_SOURCE_DIR}/cmake/MakeVersionScript.cmake)
  add_custom_target(${name}_map DEPENDS ${script})
  add_dependencies(${name} ${name}_map)
  target_link_options(${name} PRIVATE -Wl,--version-script=${script} -Wl,--no-undefined)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})

  add_test(NAME ${name}.exports
    COMMAND ${CMAKE_COMMAND} -DLIB=$<TARGET_FILE:${name}> -DEXPORTS=${exports}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)
endfunction()

# zk_add_tests(<name> SOURCES... LINKS... [DEFS NAME="value"...] [LABELS...] [OWN_MAIN])
#   A GoogleTest executable whose cases are registered with CTest one by one,
#   under the given CTest labels.
#   Tests know the program folder as ZK_TEST_PROGRAM_DIR; GUI tests run
#   headless (the test preset sets QT_QPA_PLATFORM=offscreen).
function(zk_add_tests name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LINKS;DEFS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE ZK_TEST_PROGRAM_DIR="${ZK_PROGRAM_DIR}" ${ARG_DEFS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                                           BUILD_RPATH "${ZK_PROGRAM_DIR}")
  set(labels "")
  if(ARG_LABELS)
    set(labels LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen ${labels})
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
  if(ARG_SOURCES)
    target_include_directories(${lib}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  endif()
endfunction()
