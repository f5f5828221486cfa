# Build helpers shared by every module.
#
#   kestrane_platform_library(<target> <sources...>)
#       A shared library of the platform layer: one copy per process, like a
#       system library, so its globals (registry cache, apartments, loaded
#       servers) are process-wide. Symbols are exported with KS_PLATFORM_API.
#   kestrane_static_library(<target> <sources...>)
#       Code compiled into each deliverable that uses it (utility library,
#       GL drawing objects...): every deliverable keeps its own globals.
#   kestrane_com_server(<module> OUTPUT_NAME <Name> [SOURCES <sources...>] [LIBS <libs...>]
#                       [TESTS <sources...>] [TEST_LIBS <libs...>] [TEST_SERVERS <servers...>]
#                       [ENTRY <file>] [CLASS_OBJECTS <files...>]
#                       [REGISTRATION <file>] [REGISTRATION_SERVERS <servers...>])
#       An in-process COM server (lib<Name>.so, loaded with dlopen) made in one
#       call: SOURCES become the static library <module>_core (linking LIBS,
#       which tests and benchmarks link directly); the server is ENTRY
#       (default src/server.cpp: the description and KS_COM_SERVER_EXPORTS)
#       linked with it. CLASS_OBJECTS are files of the server that instantiate
#       its class factories (`template class ks::ClassFactory<X>;`, declared
#       extern in ENTRY): the COM machinery of every class is generated there,
#       a few classes a file, and the server's files compile each on its own
#       (no unity build) so that they build in parallel. Only the four COM
#       entry points are exported. After
#       each build the server is registered into the build-local registry.
#       TESTS become <module>_tests, linking <module>_core, ks_testing and
#       TEST_LIBS, run after this server and TEST_SERVERS are built and
#       registered. The test <module>_registration runs ks_registration_check
#       on the server against REGISTRATION (default tests/data/registration.txt),
#       with REGISTRATION_SERVERS (servers its own registration calls)
#       registered beforehand.
#   kestrane_program(<target> [OUTPUT_NAME <name>] [MAIN <file>] [FOLDER <folder>]
#                    [SOURCES <sources...>] [LIBS <libs...>] [TESTS <sources...>]
#                    [TEST_LIBS <libs...>] [TEST_NEEDS <targets...>])
#       A program made in one call: SOURCES become the static library
#       <target>_core (linking LIBS), which the program, MAIN (default
#       src/main.cpp), links. It lands in <build>/bin, or in <build>/FOLDER
#       where the product installs it elsewhere. TESTS become <target>_tests,
#       linking <target>_core, ks_testing and TEST_LIBS, built after the
#       program and TEST_NEEDS (the programs and servers the tests run).
#   kestrane_shared_library(<target> OUTPUT_NAME <Name> EXPORTS <version script>
#                           [ENTRY <file>] [SOURCES <sources...>] [LIBS <libs...>]
#                           [TESTS <sources...>] [TEST_LIBS <libs...>] [TEST_NEEDS <targets...>])
#       A plain shared library (lib<Name>.so) that outside programs load and
#       call by its exported functions, made as kestrane_program makes a
#       program: SOURCES become <target>_core, ENTRY (default src/exports.cpp)
#       the library, which exports exactly what the version script EXPORTS
#       lists.
#   kestrane_precompiled_headers(<target>)
#       Gives <target> its tree's precompiled header of the standard library
#       and the platform's COM headers (kestrane_share_precompiled_headers).
#       Every library and server helper above calls it, so a target made
#       through them gets it without asking; -DKESTRANE_PCH=OFF turns it off.
#   kestrane_share_precompiled_headers()
#       Called once at the end of the root's configuration (after
#       kestrane_fuzz_coverage): makes the shared precompiled headers and
#       points each library and server at the one made with its flags.
#   kestrane_benchmarks_share_pch()
#       Called once after the benchmark folders are added: every benchmark
#       program reuses one precompiled header (standard library, COM headers,
#       Google Benchmark), so a new benchmark gets it without asking.
#   kestrane_test_only(<target>)
#       Marks a target that only the tests need (a test server, a test
#       library): -DKESTRANE_TESTS=OFF leaves it out of the default build.
#   kestrane_add_folder(<dir>)
#       Adds a module folder (listed at the root, or a subfolder of an area
#       or of a module). Without KESTRANE_ONLY it joins the default build.
#       With it, a folder that is listed, or lies under a listed one, joins
#       the default build with its tests; every other folder joins outside
#       the default build and without its tests, so that what a listed one
#       links or registers is built because it is needed. A listed folder
#       nested in one that is not (import/quillon) is put back into the
#       default build, target by target.
#   kestrane_add_subfolders()
#       kestrane_add_folder for each subfolder of this one that has a
#       CMakeLists.txt (an area: import/, examples/, bench/).
set(KESTRANE_REGISTRY_ROOT ${CMAKE_BINARY_DIR}/registry)
# The all-users data folder of the build (catalogues that servers write at
# registration), so a build never touches the machine's own.
set(KESTRANE_COMMON_APPDATA ${CMAKE_BINARY_DIR}/appdata)

# What most files include: the standard library, the platform's COM headers
# (for targets that sit above the COM runtime) and the test frameworks. A
# header in these lists must compile on its own and define no macro a source
# file tests; a source file still includes what it uses.
set(KESTRANE_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
  <cstdlib> <cstring> <filesystem> <fstream> <functional> <map> <memory>
  <mutex> <new> <optional> <set> <sstream> <string> <string_view> <thread>
  <tuple> <type_traits> <unordered_map> <utility> <vector>)
set(KESTRANE_PCH_COM
  [["platform/base/types.h"]] [["platform/base/winerror.h"]]
  [["platform/base/wstr.h"]] [["platform/com/bstr.h"]]
  [["platform/com/com_guard.h"]] [["platform/com/comobject.h"]]
  [["platform/com/comptr.h"]] [["platform/com/guid.h"]]
  [["platform/com/variant.h"]])
set(KESTRANE_PCH_TESTS <gmock/gmock.h> <gtest/gtest.h> [["testing/test_data_dir.h"]])

# Libraries and servers share their precompiled headers instead of making
# one each: without one, reading the standard library and the COM headers
# took about 1.5 s of every GCC -O3 unit, where loading the shared header
# takes 0.4 s, and most libraries have only a few units. The compilers
# refuse a header made with another symbol visibility or other fuzzer
# instrumentation, so each combination of those gets its own header, made
# once the whole tree is configured (instrumentation is decided last).
function(kestrane_precompiled_headers target)
  if(KESTRANE_PCH)
    set_property(GLOBAL APPEND PROPERTY KESTRANE_SHARED_PCH_TARGETS ${target})
  endif()
endfunction()

function(kestrane_share_precompiled_headers)
  get_property(targets GLOBAL PROPERTY KESTRANE_SHARED_PCH_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    get_target_property(inlines ${target} VISIBILITY_INLINES_HIDDEN)
    get_target_property(options ${target} COMPILE_OPTIONS)
    set(instrumented OFF)
    if("-fsanitize=fuzzer-no-link" IN_LIST options)
      set(instrumented ON)
    endif()
    string(MAKE_C_IDENTIFIER "ks_pch_${visibility}_${inlines}_${instrumented}" donor)
    if(NOT TARGET ${donor})
      add_library(${donor} STATIC EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
      target_include_directories(${donor} PRIVATE ${PROJECT_SOURCE_DIR})
      set_target_properties(${donor} PROPERTIES CXX_VISIBILITY_PRESET ${visibility}
        VISIBILITY_INLINES_HIDDEN ${inlines} UNITY_BUILD OFF)
      if(instrumented)
        target_compile_options(${donor} PRIVATE -fsanitize=fuzzer-no-link)
      endif()
      target_precompile_headers(${donor} PRIVATE ${KESTRANE_PCH_STD} ${KESTRANE_PCH_COM})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endforeach()
endfunction()

function(kestrane_add_folder dir)
  get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  set(outer_excluded ${KESTRANE_EXCLUDED})
  set(KESTRANE_EXCLUDED OFF)
  if(KESTRANE_ONLY)
    set(KESTRANE_EXCLUDED ON)
    foreach(only IN LISTS KESTRANE_ONLY)
      string(REGEX REPLACE "/+$" "" only "${only}")
      string(FIND "${rel}/" "${only}/" at)
      if(at EQUAL 0)
        set(KESTRANE_EXCLUDED OFF)
      endif()
    endforeach()
  endif()
  if(KESTRANE_EXCLUDED)
    add_subdirectory(${dir} EXCLUDE_FROM_ALL)
  else()
    add_subdirectory(${dir})
    if(outer_excluded)
      kestrane_include_in_all(${dir})
    endif()
  endif()
endfunction()

function(kestrane_add_subfolders)
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      kestrane_add_folder(${dir})
    endif()
  endforeach()
endfunction()

# The targets of a folder (and its subfolders) join the default build even
# though a folder holding it stands outside it.
function(kestrane_include_in_all dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_property(test TARGET ${target} PROPERTY KESTRANE_TEST_ONLY)
    if(KESTRANE_TESTS OR NOT test)
      set_property(TARGET ${target} PROPERTY EXCLUDE_FROM_ALL OFF)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kestrane_include_in_all(${subdir})
  endforeach()
endfunction()

function(kestrane_platform_library target)
  add_library(${target} SHARED ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  kestrane_precompiled_headers(${target})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
endfunction()

function(kestrane_static_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  kestrane_precompiled_headers(${target})
endfunction()

function(kestrane_com_server target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;ENTRY;REGISTRATION"
    "SOURCES;LIBS;TESTS;TEST_LIBS;TEST_SERVERS;REGISTRATION_SERVERS;CLASS_OBJECTS" ${ARGN})
  if(NOT ARG_ENTRY)
    set(ARG_ENTRY src/server.cpp)
  endif()
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_ENTRY})
    message(FATAL_ERROR "${target}: a server's entry points live in ${ARG_ENTRY} (see cmake/README.md: adding a deliverable)")
  endif()
  set(libs ${ARG_LIBS})
  if(ARG_SOURCES)
    kestrane_static_library(${target}_core ${ARG_SOURCES})
    target_link_libraries(${target}_core PUBLIC ${ARG_LIBS} ks_comserver)
    kestrane_precompiled_headers(${target}_core)
    set(libs ${target}_core)
  endif()
  add_library(${target} MODULE ${ARG_ENTRY} ${ARG_CLASS_OBJECTS})
  if(ARG_CLASS_OBJECTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  endif()
  kestrane_precompiled_headers(${target})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${libs} ks_comserver)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME} PREFIX "lib"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  # Fail the link on unresolved symbols instead of at dlopen time, and export
  # nothing but the COM entry points (inline template code included).
  target_link_options(${target} PRIVATE ${KESTRANE_MODULE_NO_UNDEFINED}
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/com_server.map)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env KESTRANE_REGISTRY_ROOT=${KESTRANE_REGISTRY_ROOT}
            KESTRANE_COMMON_APPDATA=${KESTRANE_COMMON_APPDATA}
            $<TARGET_FILE:ksregsvr> -s $<TARGET_FILE:${target}>
    COMMENT "Registering ${ARG_OUTPUT_NAME} in the build registry")
  add_dependencies(${target} ksregsvr)

  if(ARG_TESTS)
    kestrane_test(${target}_tests SOURCES ${ARG_TESTS} LIBS ${libs} ${ARG_TEST_LIBS})
    add_dependencies(${target}_tests ${target} ${ARG_TEST_SERVERS})
  endif()
  if(NOT ARG_REGISTRATION)
    set(ARG_REGISTRATION tests/data/registration.txt)
  endif()
  if(KESTRANE_TESTS AND NOT KESTRANE_EXCLUDED)
    set(needed)
    foreach(server IN LISTS ARG_REGISTRATION_SERVERS)
      list(APPEND needed $<TARGET_FILE:${server}>)
    endforeach()
    # The check and the servers it registers first are built with this one,
    # even when their folders stand outside the build (KESTRANE_ONLY).
    # (Deferred to the end of the configuration: those servers may come later.)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL set_property
      TARGET ks_registration_check ${ARG_REGISTRATION_SERVERS} PROPERTY EXCLUDE_FROM_ALL OFF)
    add_test(NAME ${target}_registration
      COMMAND ks_registration_check $<TARGET_FILE:${target}> ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_REGISTRATION} ${needed})
  endif()
endfunction()

# The core and tests of a program or a plain shared library (below), from
# the arguments of either call.
function(kestrane_core_and_tests target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;MAIN;FOLDER;ENTRY;EXPORTS" "SOURCES;LIBS;TESTS;TEST_LIBS;TEST_NEEDS" ${ARGN})
  if(ARG_SOURCES)
    kestrane_static_library(${target}_core ${ARG_SOURCES})
    target_link_libraries(${target}_core PUBLIC ${ARG_LIBS})
  else()
    add_library(${target}_core INTERFACE)
    target_link_libraries(${target}_core INTERFACE ${ARG_LIBS})
  endif()
  if(ARG_TESTS)
    kestrane_test(${target}_tests SOURCES ${ARG_TESTS} LIBS ${target}_core ${ARG_TEST_LIBS})
    add_dependencies(${target}_tests ${target} ${ARG_TEST_NEEDS})
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${target}_core)
endfunction()

function(kestrane_program target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;MAIN;FOLDER" "" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN src/main.cpp)
  endif()
  if(NOT ARG_OUTPUT_NAME)
    set(ARG_OUTPUT_NAME ${target})
  endif()
  set(folder ${CMAKE_BINARY_DIR}/bin)
  if(ARG_FOLDER)
    set(folder ${CMAKE_BINARY_DIR}/${ARG_FOLDER})
  endif()
  add_executable(${target} ${ARG_MAIN})
  kestrane_core_and_tests(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME} RUNTIME_OUTPUT_DIRECTORY ${folder})
endfunction()

function(kestrane_shared_library target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;ENTRY;EXPORTS" "" ${ARGN})
  if(NOT ARG_ENTRY)
    set(ARG_ENTRY src/exports.cpp)
  endif()
  if(NOT ARG_OUTPUT_NAME OR NOT ARG_EXPORTS)
    message(FATAL_ERROR "kestrane_shared_library(${target}): OUTPUT_NAME and EXPORTS are needed")
  endif()
  add_library(${target} SHARED ${ARG_ENTRY})
  kestrane_core_and_tests(${target} ${ARGN})
  kestrane_precompiled_headers(${target})
  set(exports ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_EXPORTS})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME} LINK_DEPENDS ${exports})
  target_link_options(${target} PRIVATE ${KESTRANE_MODULE_NO_UNDEFINED} -Wl,--version-script=${exports})
endfunction()

# The flags every test program compiles with; the precompiled header they
# share is made with the same ones, or the compiler would refuse it.
function(kestrane_test_settings target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE GTest::gtest Threads::Threads)
  target_compile_definitions(${target} PRIVATE KESTRANE_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  target_compile_options(${target} PRIVATE ${KESTRANE_TEST_OPTIMIZATION})
endfunction()

function(kestrane_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  # The data folder comes from a generated source (testing/test_data_dir.h).
  set(data_dir ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/test_data_dir.cpp.in
    ${CMAKE_CURRENT_BINARY_DIR}/${target}_data_dir.cpp @ONLY)
  add_executable(${target} ${ARG_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/${target}_data_dir.cpp)
  if(KESTRANE_UNITY_BATCH GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${KESTRANE_TEST_UNITY_BATCH})
  endif()
  kestrane_test_settings(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main ks_testing)
  if(KESTRANE_PCH)
    if(NOT TARGET ks_test_pch)
      add_executable(ks_test_pch EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/testing/pch/test_pch_anchor.cpp)
      kestrane_test_settings(ks_test_pch)
      target_precompile_headers(ks_test_pch PRIVATE ${KESTRANE_PCH_STD} ${KESTRANE_PCH_COM} ${KESTRANE_PCH_TESTS})
    endif()
    target_precompile_headers(${target} REUSE_FROM ks_test_pch)
  else()
    target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/testing/test_data_dir.h)
  endif()
  kestrane_test_only(${target})
  # A module built only because another needs it (KESTRANE_ONLY) brings
  # its targets, not its tests.
  if(KESTRANE_TESTS AND NOT KESTRANE_EXCLUDED)
    kestrane_register_test_suites(${target})
  endif()
endfunction()

# Registers each GoogleTest suite of <target> as one ctest test
# ("<target>:<Suite>"), listed when ctest starts (register_test_suites.cmake).
function(kestrane_register_test_suites target)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(KS_SUITES_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(KS_SUITES_NAME [==[${target}]==])
set(KS_SUITES_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake]==])
set(KS_SUITES_WORKDIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(KS_SUITES_ENV [==[KESTRANE_REGISTRY_ROOT=${KESTRANE_REGISTRY_ROOT}]==])
set(KS_SUITES_ENV_MOD [==[KESTRANE_COMMON_APPDATA=set:${KESTRANE_COMMON_APPDATA}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/register_test_suites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# A target only the tests need: with -DKESTRANE_TESTS=OFF it stays out of
# the default build (it is still built when something that is built needs it).
function(kestrane_test_only target)
  set_property(TARGET ${target} PROPERTY KESTRANE_TEST_ONLY ON)
  if(NOT KESTRANE_TESTS)
    set_property(TARGET ${target} PROPERTY EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# kestrane_fuzz_target(<name> SOURCES <files...> LIBS <libs...> SEEDS <files...>
#                      [SEED_LIBS <libs...>] [DICT <file>] [OPTIONS <libFuzzer flags...>])
# A reader's libFuzzer target, built only with -DKESTRANE_FUZZ=ON (clang; on
# by default in the sanitizer tree built with clang), outside the default
# build, and registered with scripts/fuzz under <name> (`scripts/fuzz 600 <name>`).
# SOURCES (defining LLVMFuzzerTestOneInput) linking LIBS become <name>_fuzz;
# SEEDS linking SEED_LIBS become <name>_fuzz_seeds, a program that writes
# the seed corpus into the folder it is given, with our own writers. DICT
# (relative to the calling folder) is handed to libFuzzer as -dict, OPTIONS
# as they stand. Every target joins ks_fuzz_targets, which scripts/fuzz
# builds; the list it runs is <build>/fuzz/targets/<name>.txt, one file of
# "key value" lines a target. Without KESTRANE_FUZZ the call does nothing.
function(kestrane_fuzz_target name)
  if(NOT KESTRANE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "DICT" "SOURCES;LIBS;SEEDS;SEED_LIBS;OPTIONS" ${ARGN})
  if(NOT F_SOURCES OR NOT F_SEEDS)
    message(FATAL_ERROR "kestrane_fuzz_target(${name}): SOURCES and SEEDS are both needed")
  endif()
  set(listing ${CMAKE_BINARY_DIR}/fuzz/targets)
  get_property(started GLOBAL PROPERTY KESTRANE_FUZZ_LISTING_STARTED)
  if(NOT started)
    # The list is written afresh at each configuration, so a target that
    # went does not stay registered.
    file(REMOVE_RECURSE ${listing})
    set_property(GLOBAL PROPERTY KESTRANE_FUZZ_LISTING_STARTED ON)
    add_custom_target(ks_fuzz_targets)
  endif()
  # Outside the default build: the sanitizer tree's build and its tests do
  # not wait for them (scripts/fuzz builds ks_fuzz_targets).
  add_executable(${name}_fuzz EXCLUDE_FROM_ALL ${F_SOURCES})
  target_include_directories(${name}_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_fuzz PRIVATE ${F_LIBS})
  target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  add_executable(${name}_fuzz_seeds EXCLUDE_FROM_ALL ${F_SEEDS})
  target_include_directories(${name}_fuzz_seeds PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_fuzz_seeds PRIVATE ${F_SEED_LIBS})
  add_dependencies(ks_fuzz_targets ${name}_fuzz ${name}_fuzz_seeds)
  set_property(GLOBAL APPEND PROPERTY KESTRANE_FUZZ_TARGETS ${name}_fuzz)
  set(dict "")
  if(F_DICT)
    get_filename_component(dict ${F_DICT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  list(JOIN F_OPTIONS " " options)
  file(GENERATE OUTPUT ${listing}/${name}.txt CONTENT
    "fuzzer $<TARGET_FILE:${name}_fuzz>\nseeds $<TARGET_FILE:${name}_fuzz_seeds>\ndict ${dict}\noptions ${options}\n")
endfunction()

# kestrane_fuzz_coverage(): called at the end of the root's configuration,
# once every target exists. The fuzzer's coverage instrumentation
# (-fsanitize=fuzzer-no-link) goes on the code the fuzz targets run and on
# nothing else, as it costs a library's unit at -O1 two fifths more compile
# time: the targets' own sources, every library they link, directly or not,
# and each target that reuses the precompiled header of one of those (the
# compiler refuses a header made with other instrumentation).
function(kestrane_fuzz_coverage)
  get_property(pending GLOBAL PROPERTY KESTRANE_FUZZ_TARGETS)
  set(covered "")
  while(pending)
    list(POP_FRONT pending target)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" target "${target}")
    if(NOT TARGET "${target}")
      continue()
    endif()
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      set(target ${aliased})
    endif()
    get_target_property(imported ${target} IMPORTED)
    if(imported OR target IN_LIST covered)
      continue()
    endif()
    list(APPEND covered ${target})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(libs ${target} LINK_LIBRARIES)
    endif()
    if(libs)
      list(APPEND pending ${libs})
    endif()
  endwhile()
  kestrane_targets_under(${PROJECT_SOURCE_DIR} every)
  foreach(target IN LISTS every)
    get_target_property(donor ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(donor AND donor IN_LIST covered AND NOT target IN_LIST covered)
      list(APPEND covered ${target})
    elseif(donor AND target IN_LIST covered AND NOT donor IN_LIST covered)
      message(FATAL_ERROR "${target}: a fuzz target runs it, but it reuses the precompiled header of ${donor}, which none runs")
    endif()
  endforeach()
  foreach(target IN LISTS covered)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()

# Benchmark programs are one unit each at -O3, where reading the standard
# library, the COM headers and Google Benchmark was a third of the unit:
# one shared precompiled header saves it in every program (as the test
# programs share theirs).
function(kestrane_benchmarks_share_pch)
  if(NOT KESTRANE_PCH)
    return()
  endif()
  add_executable(ks_bench_pch EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/common/bench_pch_anchor.cpp)
  target_include_directories(ks_bench_pch PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(ks_bench_pch PRIVATE benchmark::benchmark)
  target_precompile_headers(ks_bench_pch PRIVATE ${KESTRANE_PCH_STD} ${KESTRANE_PCH_COM} <benchmark/benchmark.h>)
  kestrane_targets_under(${CMAKE_CURRENT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    if(type STREQUAL "EXECUTABLE" AND NOT own AND NOT target STREQUAL ks_bench_pch)
      target_precompile_headers(${target} REUSE_FROM ks_bench_pch)
    endif()
  endforeach()
endfunction()

# kestrane_targets_under(<dir> <variable>): the targets of a folder and its subfolders.
function(kestrane_targets_under dir variable)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kestrane_targets_under(${subdir} more)
    list(APPEND targets ${more})
  endforeach()
  set(${variable} ${targets} PARENT_SCOPE)
endfunction()

# Files a target carries as module resources (platform/base/resources.h):
#   kestrane_resources(<target> <id-or-name> <type> <file> ...)
# in triples; the type is CURSOR, BITMAP, ICON, RCDATA or a name of the
# module's own. The files' bytes are compiled into one generated source of
# the target, which registers them with the platform while the module is
# loaded; a changed file regenerates it at the next build. A file the build
# makes (the OUTPUT of an add_custom_command of the same folder) is read
# when it has been made, at build time.
include(${CMAKE_CURRENT_LIST_DIR}/kestrane_embed_resources.cmake)
set(KESTRANE_EMBED_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/kestrane_embed_resources.cmake)
function(kestrane_resources target)
  set(args ${ARGN})
  list(LENGTH args n)
  math(EXPR rest "${n} % 3")
  if(n EQUAL 0 OR NOT rest EQUAL 0)
    message(FATAL_ERROR "kestrane_resources(${target}): give <id-or-name> <type> <file> triples")
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(arguments ${target} ${out})
  set(inputs "")
  set(generated FALSE)
  while(args)
    list(POP_FRONT args id type file)
    get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_source_file_property(made ${path} GENERATED)
    if(made)
      set(generated TRUE)
    else()
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    endif()
    list(APPEND arguments ${id} ${type} ${path})
    list(APPEND inputs ${path})
  endwhile()
  if(generated)
    string(REPLACE ";" "\n" lines "${arguments}")
    file(WRITE ${out}.list.in "${lines}\n")
    configure_file(${out}.list.in ${out}.list COPYONLY)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DKESTRANE_RESOURCE_LIST=${out}.list -P ${KESTRANE_EMBED_RESOURCES_SCRIPT}
      DEPENDS ${inputs} ${out}.list ${KESTRANE_EMBED_RESOURCES_SCRIPT}
      COMMENT "Embedding the module resources of ${target}"
      VERBATIM)
  else()
    kestrane_write_resource_source(${arguments})
  endif()
  target_sources(${target} PRIVATE ${out})
  # Every generated file has the same unnamed-namespace names (kResources, kTable).
  set_source_files_properties(${out} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()
