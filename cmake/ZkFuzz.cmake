# Fuzz targets of the parsers of outside bytes. Under gcc (and in the
# sanitizer build) only their seed corpora are replayed, as ordinary CTest
# tests, through the small runner testing/fuzz/replay_main.cpp. With ZK_FUZZ
# and clang (the preset "fuzz", which CI builds too) the libFuzzer binaries
# are built, and the tests under the label "fuzz" run each over its corpus
# once; long runs are by hand:
#   cmake --preset fuzz && cmake --build --preset fuzz   (writes the corpora)
#   LSAN_OPTIONS=suppressions=testing/fuzz/lsan.supp \
#   build/fuzz/tests/zkpict_png_fuzz -len_control=0 -max_len=1048576 -rss_limit_mb=2048 \
#       -max_total_time=600 /tmp/found/png build/fuzz/libs/pict/fuzz/corpus/png
# (testing/fuzz/README.md: the largest seeds and a command for each library).
option(ZK_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(ZK_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "ZK_FUZZ needs clang (configure with CXX=clang++)")
endif()
if(ZK_FUZZ AND ZK_SANITIZE)
  message(FATAL_ERROR "ZK_FUZZ brings its own sanitizers: leave ZK_SANITIZE off")
endif()
# Everything the fuzz build builds: the libFuzzer binaries and the corpus writers.
add_custom_target(zk_fuzz)

set(ZK_FUZZ_SANITIZERS address,undefined)
# At least the size of the largest seed (a table of 3.7 MB), which libFuzzer
# would otherwise cut to its default length.
set(ZK_FUZZ_LARGEST_SEED 4194304)
# The memory an input may take in a fuzz run: the process as a whole, and
# one allocation (a window or picture sized by a damaged field).
set(ZK_FUZZ_MEMORY_LIMITS -rss_limit_mb=2048 -malloc_limit_mb=1024)
# Leaks that only the system's libraries make are not findings, in the
# replays as in the fuzz runs.
set(ZK_FUZZ_LSAN "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/testing/fuzz/lsan.supp")

function(zk_fuzz_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;INCLUDES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_include_directories(${name} PRIVATE ${ARG_INCLUDES} ${PROJECT_SOURCE_DIR}/testing/fuzz)
  # Fuzz inputs need the libraries, not the program.
  zk_test_executable(${name} LIBRARIES_ONLY)
endfunction()

# zk_add_fuzz_corpus(<lib> SOURCES <make_corpus.cpp>... [LINKS...] [INCLUDES...])
#   <lib>_fuzz_corpus writes the seed corpus of the library's fuzz targets
#   into corpus/ of the build folder. It runs when it is built (the target
#   <lib>_fuzz_seeds, which every replay and fuzz target of <lib> needs), so
#   the tests only read the seeds and run for a user who may not write the
#   build folder. SOURCES define zkfuzz::writeCorpus
#   (testing/fuzz/zkfuzz/corpus.h); the main is shared.
function(zk_add_fuzz_corpus lib)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;INCLUDES" ${ARGN})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus)
  zk_fuzz_executable(${lib}_fuzz_corpus SOURCES ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/testing/fuzz/corpus_main.cpp
                     LINKS ${lib} ${ARG_LINKS} INCLUDES ${ARG_INCLUDES})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/corpus.written)
  # Written anew, so that a seed the writer no longer writes is gone.
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${corpus}
    COMMAND ${lib}_fuzz_corpus ${corpus}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${lib}_fuzz_corpus
    COMMENT "Writing the fuzz seeds of ${lib}"
    VERBATIM)
  add_custom_target(${lib}_fuzz_seeds ALL DEPENDS ${stamp})
  add_dependencies(zk_fuzz ${lib}_fuzz_seeds)
endfunction()

# Whether <target> is one of the program's modules (zk_add_app_module).
function(zk_is_app_module target out)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(type ${target} TYPE)
  get_target_property(dir ${target} SOURCE_DIR)
  if(type STREQUAL "STATIC_LIBRARY" AND dir MATCHES "^${PROJECT_SOURCE_DIR}/app(/|$)")
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# The library's sources built once with the fuzzer's coverage and
# sanitizers, for all of its fuzz targets: <lib>_fuzzing. A module of the
# program links the fuzzing builds of the modules it links, so that a
# target sees the coverage of every module its input passes through and
# links one build of each.
function(zk_fuzzing_library lib)
  if(TARGET ${lib}_fuzzing)
    return()
  endif()
  get_target_property(library_dir ${lib} SOURCE_DIR)
  get_target_property(library_sources ${lib} SOURCES)
  get_target_property(library_links ${lib} LINK_LIBRARIES)
  list(TRANSFORM library_sources PREPEND ${library_dir}/ REGEX "^[^/]")
  add_library(${lib}_fuzzing STATIC ${library_sources})
  target_include_directories(${lib}_fuzzing PUBLIC $<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>
                                                   ${library_dir}/src ${library_dir}/include)
  target_compile_definitions(${lib}_fuzzing PUBLIC $<TARGET_PROPERTY:${lib},COMPILE_DEFINITIONS>)
  get_target_property(resources ${lib} AUTORCC)
  if(resources)
    set_target_properties(${lib}_fuzzing PROPERTIES AUTORCC ON)
  endif()
  if(library_links)
    set(links "")
    foreach(link IN LISTS library_links)
      zk_is_app_module(${link} module)
      if(module)
        zk_fuzzing_library(${link})
        set(link ${link}_fuzzing)
      endif()
      list(APPEND links ${link})
    endforeach()
    target_link_libraries(${lib}_fuzzing PUBLIC ${links})
  endif()
  target_compile_options(${lib}_fuzzing PRIVATE -fsanitize=fuzzer-no-link,${ZK_FUZZ_SANITIZERS})
  get_target_property(pch_set ${lib} ZK_PCH_SET)
  if(pch_set)
    zk_use_pch(${lib}_fuzzing ${pch_set} OWN)
  endif()
endfunction()

# zk_add_fuzz_target(<lib> <name> SOURCES <fuzz.cpp>... [CORPUS <dir> [WRITTEN] | CORPUS_SUBFOLDER]
#                    [LINKS...] [INCLUDES...])
#   One fuzz target (LLVMFuzzerTestOneInput in SOURCES). <lib>_<name>_replay
#   replays its seeds as the test <lib>.fuzz_replay_<name>: the files of
#   CORPUS, else what zk_add_fuzz_corpus wrote to corpus/ (corpus/<name>/
#   with CORPUS_SUBFOLDER, for a library with several targets). WRITTEN adds
#   to the files of CORPUS what the corpus writer wrote to corpus/<name>/
#   (seeds too large to keep in the repository). With ZK_FUZZ,
#   <lib>_<name>_fuzz links the library's sources built for fuzzing, and the
#   test <lib>.fuzz_run_<name> (label "fuzz") runs it once over its seeds,
#   within the memory a long run is given.
function(zk_add_fuzz_target lib name)
  cmake_parse_arguments(ARG "CORPUS_SUBFOLDER;WRITTEN" "CORPUS" "SOURCES;LINKS;INCLUDES" ${ARGN})
  set(replay ${lib}_${name}_replay)
  zk_fuzz_executable(${replay} SOURCES ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/testing/fuzz/replay_main.cpp
                     LINKS ${lib} ${ARG_LINKS} INCLUDES ${ARG_INCLUDES})
  # Whether the seeds (or some of them) come from the corpus writer.
  set(written TRUE)
  if(ARG_CORPUS AND ARG_WRITTEN)
    # libFuzzer adds what it finds to the first folder: the written one, in the build.
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name} ${ARG_CORPUS})
  elseif(ARG_CORPUS)
    set(corpus ${ARG_CORPUS})
    set(written FALSE)
  else()
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus)
    if(ARG_CORPUS_SUBFOLDER)
      set(corpus ${corpus}/${name})
    endif()
  endif()
  if(written)
    add_dependencies(${replay} ${lib}_fuzz_seeds)
  endif()
  add_test(NAME ${lib}.fuzz_replay_${name} COMMAND ${replay} ${corpus})
  set_tests_properties(${lib}.fuzz_replay_${name} PROPERTIES LABELS ${lib} ENVIRONMENT ${ZK_FUZZ_LSAN})

  if(ZK_FUZZ)
    zk_fuzzing_library(${lib})
    set(fuzzer ${lib}_${name}_fuzz)
    zk_fuzz_executable(${fuzzer} SOURCES ${ARG_SOURCES} LINKS ${lib}_fuzzing ${ARG_LINKS}
                       INCLUDES ${ARG_INCLUDES})
    target_compile_options(${fuzzer} PRIVATE -fsanitize=fuzzer,${ZK_FUZZ_SANITIZERS})
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer,${ZK_FUZZ_SANITIZERS})
    add_dependencies(zk_fuzz ${fuzzer})
    if(written)
      add_dependencies(${fuzzer} ${lib}_fuzz_seeds)
    endif()
    # Every seed once and whole (-runs=0 stops after the corpus is read); a
    # finding fails the test, and so does an input that takes more memory than a
    # long run allows.
    add_test(NAME ${lib}.fuzz_run_${name} COMMAND ${fuzzer} -runs=0 -max_len=${ZK_FUZZ_LARGEST_SEED}
                                                     ${ZK_FUZZ_MEMORY_LIMITS} ${corpus})
    set_tests_properties(${lib}.fuzz_run_${name} PROPERTIES LABELS fuzz ENVIRONMENT ${ZK_FUZZ_LSAN})
  endif()
endfunction()
