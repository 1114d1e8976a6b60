# Helpers that give every target of the project the same flags.

# Our own code: warnings on. The project's own builds (scripts/setup,
# scripts/test, CI) also make them errors; a plain build of a user's
# compiler and build type only reports them, since a newer or older compiler
# may warn where ours does not (GCC 12 at -O3 raises a false -Wrestrict
# inside std::string, for one).
option(VANTRY_WERROR "Treat compiler warnings in Vantry's own code as errors" OFF)
add_library(vantry_warnings INTERFACE)
target_compile_options(vantry_warnings INTERFACE -Wall -Wextra)
if(VANTRY_WERROR)
  target_compile_options(vantry_warnings INTERFACE -Werror)
endif()

add_library(vantry_sanitize INTERFACE)
if(VANTRY_SANITIZE)
  target_compile_options(vantry_sanitize INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(vantry_sanitize INTERFACE -fsanitize=address,undefined)
endif()

# vantry_library(name SOURCES ... DEPS ...): a library of our own code. The
# platform layer (vantry_platform_*) stands for the system's DLLs: it is one
# shared object, libvantry_platform.so, so that the host, the tests and every
# module that COM loads through the registry share one copy of its state
# (windows, hooks, timers, the class table, the registry). Each of its
# folders adds its sources to it and names it under its own name (an
# interface library), so that a program loads one library for the whole
# layer: every further shared object costs a program's start as much again.
# Everything else is static, and so is every library of the Windows build,
# whose platform helpers go into Vantry.dll itself.
function(vantry_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(name MATCHES "^vantry_platform_" AND NOT WIN32)
    if(NOT TARGET vantry_platform)
      add_library(vantry_platform SHARED)
      target_include_directories(vantry_platform PUBLIC ${PROJECT_SOURCE_DIR}/src)
      # Calls and thread-local state inside the shared object cost what they
      # cost in a static library: no interposition of its own functions, and
      # thread-local variables in the static TLS block (every program loads
      # the platform layer when it starts; a module opened later finds it
      # loaded).
      target_compile_options(vantry_platform PRIVATE
        -fno-semantic-interposition -ftls-model=initial-exec)
      target_link_options(vantry_platform PRIVATE -Wl,-Bsymbolic-functions)
      target_link_libraries(vantry_platform PUBLIC vantry_sanitize PRIVATE vantry_warnings)
    endif()
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    target_sources(vantry_platform PRIVATE ${ARG_SOURCES})
    set(outside_deps ${ARG_DEPS})
    list(FILTER outside_deps EXCLUDE REGEX "^vantry_platform_")
    target_link_libraries(vantry_platform PUBLIC ${outside_deps})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vantry_platform)
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} vantry_sanitize PRIVATE vantry_warnings)
  endif()
endfunction()

find_package(GTest QUIET)
find_package(benchmark QUIET)

# How long one test may run before ctest stops it and reports it failed by
# name, so that a hang fails instead of blocking the run. Generous: the
# slowest test takes well under a second here and a few under the
# sanitizers. It is ctest's default for every test (add_test ones too,
# through the testing configuration CTest writes); a test program that
# needs longer says so with vantry_test's TIMEOUT.
set(VANTRY_TEST_TIMEOUT 120 CACHE STRING "Seconds one test may run before it fails")
set(DART_TESTING_TIMEOUT ${VANTRY_TEST_TIMEOUT} CACHE STRING "" FORCE)
mark_as_advanced(DART_TESTING_TIMEOUT)
# Only the configuration, not CTest's dashboard targets.
set_property(GLOBAL PROPERTY CTEST_TARGETS_ADDED 1)
include(CTest)

# vantry_test(name SOURCES ... DEPS ... [TIMEOUT seconds]): a GoogleTest
# program registered with ctest, one ctest test per test case.
function(vantry_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${VANTRY_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main
                        vantry_warnings vantry_sanitize)
  target_compile_definitions(${name} PRIVATE
    VANTRY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VANTRY_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared"
    VANTRY_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(CMAKE_CROSSCOMPILING)
    # The Windows build: each program is one test, run under Wine
    # (tests/windows/CMakeLists.txt), so that Wine starts once for all its cases.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT ${ARG_TIMEOUT})
    return()
  endif()
  include(GoogleTest)
  # No test reads or writes the user's own registry: unless a test points
  # VANTRY_REGISTRY at a file of its own, it finds an empty registry here.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
               ENVIRONMENT "VANTRY_REGISTRY=${PROJECT_BINARY_DIR}/no-registry/registry.txt")
endfunction()

# vantry_bench(name SOURCES ... DEPS ...): a Google Benchmark program (not a test).
function(vantry_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark vantry_warnings)
endfunction()

# vantry_fuzz(name SOURCES ... DEPS ...): a libFuzzer target, built only with VANTRY_FUZZ.
function(vantry_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT VANTRY_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vantry_warnings vantry_sanitize)
  set_property(GLOBAL APPEND PROPERTY VANTRY_FUZZERS ${name})
endfunction()

# In a fuzzing build every library carries the coverage instrumentation that
# libFuzzer steers by; only the fuzz targets link libFuzzer's main.
if(VANTRY_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# vantry_inproc_server(name SOURCES ... DEPS ...): a shared object that COM
# loads through the registry and unloads again when DllCanUnloadNow allows.
# GCC marks libraries that hold inline static data (every interface's IID)
# as never unloadable unless told not to use unique symbols.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fno-gnu-unique VANTRY_HAS_NO_GNU_UNIQUE)
function(vantry_inproc_server name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vantry_warnings vantry_sanitize)
  if(VANTRY_HAS_NO_GNU_UNIQUE)
    target_compile_options(${name} PRIVATE -fno-gnu-unique)
  endif()
endfunction()
