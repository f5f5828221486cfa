# Build helpers shared by every module.
#
#   kestrane_platform_library(<target> <sources...>)
#       A shared library of the platform layer: one copy per process, like a
#       system library, so its globals (registry cache, apartments, loaded
#       servers) are process-wide. Symbols are exported with KS_PLATFORM_API.
#   kestrane_static_library(<target> <sources...>)
#       Code compiled into each deliverable that uses it (utility library,
#       GL drawing objects...): every deliverable keeps its own globals.
#   kestrane_com_server(<target> OUTPUT_NAME <name> SOURCES <sources...> [LIBS <libs...>])
#       An in-process COM server (.so loaded with dlopen). Only the four COM
#       entry points are exported. After each build it is registered into the
#       build-local registry root so tests and examples can create its objects.
#   kestrane_test(<target> SOURCES <sources...> [LIBS <libs...>])
#       A GoogleTest program run by CTest with the build-local registry root.

set(KESTRANE_REGISTRY_ROOT ${CMAKE_BINARY_DIR}/registry)

function(kestrane_platform_library target)
  add_library(${target} SHARED ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
endfunction()

function(kestrane_static_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

function(kestrane_com_server target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME} PREFIX "lib"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  # Fail the link on unresolved symbols instead of at dlopen time, and export
  # nothing but the COM entry points (inline template code included).
  target_link_options(${target} PRIVATE -Wl,--no-undefined
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/com_server.map)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env KESTRANE_REGISTRY_ROOT=${KESTRANE_REGISTRY_ROOT}
            $<TARGET_FILE:ksregsvr> -s $<TARGET_FILE:${target}>
    COMMENT "Registering ${ARG_OUTPUT_NAME} in the build registry")
  add_dependencies(${target} ksregsvr)
endfunction()

function(kestrane_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${target} PRIVATE
    KESTRANE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    KESTRANE_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "KESTRANE_REGISTRY_ROOT=${KESTRANE_REGISTRY_ROOT}")
endfunction()

# kestrane_fuzzer(<name> SOURCES <files...> LIBS <libs...>)
# A libFuzzer program (built only with -DKESTRANE_FUZZ=ON, clang); it runs
# from scripts/fuzz, not from ctest.
function(kestrane_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
