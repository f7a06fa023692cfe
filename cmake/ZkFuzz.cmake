# Fuzz targets of the libraries' parsers of outside bytes. Under gcc (and in
# CI) only their seed corpora are replayed, as ordinary CTest tests, through
# the small runner testing/fuzz/replay_main.cpp; with ZK_FUZZ=ON and clang the
# libFuzzer binaries are built for long runs by hand (ZK_SANITIZE off: the
# targets bring their own sanitizers):
#   CXX=clang++ CC=clang cmake -B build/fuzz -G Ninja -DZK_FUZZ=ON
#   cmake --build build/fuzz --target zksignal_fuzz_corpus zksignal_extract_fuzz
#   build/fuzz/tests/zksignal_fuzz_corpus corpus
#   build/fuzz/tests/zksignal_extract_fuzz -max_total_time=60 corpus
option(ZK_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(ZK_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "ZK_FUZZ needs clang (configure with CXX=clang++)")
endif()

function(zk_fuzz_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;INCLUDES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
  zk_test_executable(${name})
endfunction()

# zk_add_fuzz_corpus(<lib> SOURCES <make_corpus.cpp>... [LINKS...] [INCLUDES...])
#   <lib>_fuzz_corpus writes the seed corpus of the library's fuzz targets
#   into corpus/ of the build folder; the test <lib>.fuzz_corpus runs it
#   before the replays.
function(zk_add_fuzz_corpus lib)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;INCLUDES" ${ARGN})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus)
  zk_fuzz_executable(${lib}_fuzz_corpus SOURCES ${ARG_SOURCES} LINKS ${lib} ${ARG_LINKS} INCLUDES ${ARG_INCLUDES})
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${lib}.fuzz_corpus COMMAND ${lib}_fuzz_corpus ${corpus})
  set_tests_properties(${lib}.fuzz_corpus PROPERTIES FIXTURES_SETUP ${lib}_corpus LABELS ${lib})
endfunction()

# zk_add_fuzz_target(<lib> <name> SOURCES <fuzz.cpp>... [CORPUS <dir> | CORPUS_SUBFOLDER]
#                    [LINKS...] [INCLUDES...])
#   One fuzz target (LLVMFuzzerTestOneInput in SOURCES). <lib>_<name>_replay
#   replays its seeds as the test <lib>.fuzz_replay_<name>: the files of
#   CORPUS, else what zk_add_fuzz_corpus wrote to corpus/ (corpus/<name>/
#   with CORPUS_SUBFOLDER, for a library with several targets). With ZK_FUZZ,
#   <lib>_<name>_fuzz compiles the library's sources in, so that they carry
#   the fuzzer's coverage and sanitizers.
function(zk_add_fuzz_target lib name)
  cmake_parse_arguments(ARG "CORPUS_SUBFOLDER" "CORPUS" "SOURCES;LINKS;INCLUDES" ${ARGN})
  set(replay ${lib}_${name}_replay)
  zk_fuzz_executable(${replay} SOURCES ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/testing/fuzz/replay_main.cpp
                     LINKS ${lib} ${ARG_LINKS} INCLUDES ${ARG_INCLUDES})
  if(ARG_CORPUS)
    add_test(NAME ${lib}.fuzz_replay_${name} COMMAND ${replay} ${ARG_CORPUS})
  else()
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus)
    if(ARG_CORPUS_SUBFOLDER)
      set(corpus ${corpus}/${name})
    endif()
    add_test(NAME ${lib}.fuzz_replay_${name} COMMAND ${replay} ${corpus})
    set_tests_properties(${lib}.fuzz_replay_${name} PROPERTIES FIXTURES_REQUIRED ${lib}_corpus)
  endif()
  set_tests_properties(${lib}.fuzz_replay_${name} PROPERTIES LABELS ${lib})

  if(ZK_FUZZ)
    get_target_property(library_dir ${lib} SOURCE_DIR)
    get_target_property(library_sources ${lib} SOURCES)
    get_target_property(library_links ${lib} LINK_LIBRARIES)
    list(TRANSFORM library_sources PREPEND ${library_dir}/ REGEX "^[^/]")
    set(links ${ARG_LINKS} ${library_links})
    list(REMOVE_ITEM links ${lib})
    zk_fuzz_executable(${lib}_${name}_fuzz SOURCES ${ARG_SOURCES} ${library_sources} LINKS ${links}
                       INCLUDES ${library_dir}/src ${library_dir}/include ${ARG_INCLUDES})
    target_compile_options(${lib}_${name}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${lib}_${name}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  endif()
endfunction()
