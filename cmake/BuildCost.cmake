# Cuts what a build from scratch costs without changing the game or the benchmarks:
# - Precompiled headers: the standard and library headers nearly every file includes are parsed
#   once per build instead of once per batch. Three are compiled, each by a small target of its
#   own that the others reuse: one for the modules and the game, one more with GoogleTest for the
#   tests, one more with Google Benchmark for the benchmarks. Only headers from outside the
#   project are listed, so editing our own headers never rebuilds a precompiled one. They are
#   force-included into every file, so a header that forgets an include still compiles here:
#   -DBOCAGE_PCH=OFF builds without them and shows such a header.
# - Test files compile at -O1 in optimised builds: their assertion macros expand to much code that
#   -O3 spends most of a test batch's time on. The code under test keeps the build type's level.
option(BOCAGE_PCH "Precompile the heavy standard and library headers" ON)

set(BOCAGE_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <deque> <filesystem>
  <fstream> <functional> <limits> <map> <memory> <optional> <set> <span> <sstream> <stdexcept>
  <string> <string_view> <tuple> <type_traits> <unordered_map> <unordered_set> <utility> <variant>
  <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/geometric.hpp> <nlohmann/json.hpp>)
set(BOCAGE_TEST_COMPILE_OPTIONS $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)

# ccache caches a compile that uses a precompiled header only with the sloppiness pch_defines and
# time_macros (the project's files do not use __DATE__ or __TIME__): the compiles here ask for
# it themselves, on top of the user's own setting, so a default ccache keeps working.
if(BOCAGE_PCH AND BOCAGE_CCACHE AND CMAKE_CXX_COMPILER_LAUNCHER STREQUAL BOCAGE_CCACHE)
  execute_process(COMMAND ${BOCAGE_CCACHE} --get-config sloppiness
                  OUTPUT_VARIABLE bocage_sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE " " "" bocage_sloppiness "${bocage_sloppiness}")
  string(REPLACE "," ";" bocage_sloppiness "${bocage_sloppiness}")
  list(APPEND bocage_sloppiness pch_defines time_macros)
  list(REMOVE_DUPLICATES bocage_sloppiness)
  list(REMOVE_ITEM bocage_sloppiness "")
  string(REPLACE ";" "," bocage_sloppiness "${bocage_sloppiness}")
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=${bocage_sloppiness} ${BOCAGE_CCACHE})
endif()

# Gives every target built from our sources what fits it. Call it once, after all targets exist.
function(bocage_reduce_build_cost)
  if(BOCAGE_PCH)
    bocage_pch_owner(bocage_pch HEADERS ${BOCAGE_PCH_HEADERS})
    bocage_pch_owner(bocage_pch_test HEADERS ${BOCAGE_PCH_HEADERS} <gmock/gmock.h> <gtest/gtest.h>
                     LIBRARIES GTest::gtest GTest::gmock OPTIONS ${BOCAGE_TEST_COMPILE_OPTIONS})
    if(TARGET benchmark::benchmark)
      bocage_pch_owner(bocage_pch_bench HEADERS ${BOCAGE_PCH_HEADERS} <benchmark/benchmark.h>
                       LIBRARIES benchmark::benchmark)
    endif()
    # GCC 12 drops the library headers' own "#pragma GCC diagnostic ignored" from a precompiled
    # header, so the false positives libstdc++ silences there (std::string concatenation seen as
    # an out-of-bounds memcpy) come back at -O2 and above. -DBOCAGE_PCH=OFF keeps these warnings.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(bocage_warnings INTERFACE -Wno-array-bounds -Wno-stringop-overflow
                             -Wno-stringop-overread)
    endif()
  endif()

  bocage_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|OBJECT_LIBRARY|STATIC_LIBRARY|SHARED_LIBRARY)$"
       OR target MATCHES "^bocage_pch")
      continue()
    endif()
    get_target_property(libraries ${target} LINK_LIBRARIES)
    set(owner bocage_pch)
    if(libraries MATCHES "GTest::")
      set(owner bocage_pch_test)
      target_compile_options(${target} PRIVATE ${BOCAGE_TEST_COMPILE_OPTIONS})
    elseif("benchmark::benchmark" IN_LIST libraries)
      set(owner bocage_pch_bench)
    endif()
    if(BOCAGE_PCH)
      target_precompile_headers(${target} REUSE_FROM ${owner})
      # A precompiled header is only used by compiles whose definitions match its own; see below.
      target_compile_definitions(${target} PRIVATE _REENTRANT)
    endif()
  endforeach()
endfunction()

# Builds the precompiled header NAME from HEADERS, compiled as the targets that reuse it compile:
# GCC ignores it (and warns) for a compile whose options or definitions differ.
function(bocage_pch_owner name)
  cmake_parse_arguments(arg "" "" "HEADERS;LIBRARIES;OPTIONS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header of ${name} is built beside this file.\n")
  add_library(${name} OBJECT ${source})
  # The warning options count too: -Wpedantic changes what the compiler predefines.
  target_link_libraries(${name} PRIVATE bocage_warnings ${arg_LIBRARIES})
  target_compile_options(${name} PRIVATE ${arg_OPTIONS})
  # SDL2's flags define _REENTRANT for most targets (it changes nothing in glibc); every target
  # gets it, so that one precompiled header serves them all.
  target_compile_definitions(${name} PRIVATE _REENTRANT)
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

# Every target defined in DIR and the folders below it, into OUT.
function(bocage_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    bocage_targets_below(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
