# Every engine module and game subsystem is an OBJECT library, so that the component
# registrations in its files always reach the executables (a static archive would let the
# linker drop files nothing refers to by symbol). Executables link all modules directly.

#
# Sources include by folder ("battle/X.h", "engine/core/Y.h"). A module's include root holds a
# link to its own top folder only, so a folder's headers are found only by the modules that link
# its module (directly or through a PUBLIC dependency): the engine's modules share the root of
# engine/, each game folder has its own. A sub-folder that scripts/layers.txt lists on a level of
# its own ("touch/input") gets a root holding only itself. scripts/check_layers.py checks the
# order of the folders.
file(STRINGS ${CMAKE_SOURCE_DIR}/scripts/layers.txt bocage_layer_lines REGEX "^[^#]")
string(REPLACE " " ";" bocage_layer_folders "${bocage_layer_lines}")

function(bocage_add_module name)
  add_library(${name} OBJECT ${ARGN})
  target_link_libraries(${name} PRIVATE bocage_warnings)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder IN_LIST bocage_layer_folders)
    set(top ${folder})
  else()
    string(REGEX REPLACE "/.*" "" top "${folder}")
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(link_parent ${root}/${top} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(REMOVE ${root}/${top})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${top} ${root}/${top} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  set_property(GLOBAL APPEND PROPERTY BOCAGE_MODULES ${name})
endfunction()

# Links every module defined so far; call it for executables after all modules are added.
# Executables sit on top of every folder and include from the whole source tree.
function(bocage_link_all target)
  get_property(modules GLOBAL PROPERTY BOCAGE_MODULES)
  target_link_libraries(${target} PRIVATE ${modules} bocage_warnings)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE BOCAGE_CONTENT_DIR="${BOCAGE_CONTENT_DIR}")
endfunction()

# A GoogleTest binary for one area, registered with ctest.
function(bocage_add_test name)
  add_executable(${name} ${ARGN})
  bocage_link_all(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "BOCAGE_CONTENT_DIR=${BOCAGE_CONTENT_DIR}")
endfunction()

# Adds every direct sub-folder that has a CMakeLists.txt (one test or benchmark area each),
# narrowed by BOCAGE_ONLY when it is set.
function(bocage_add_area_dirs)
  file(GLOB dirs LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT dirs)
  foreach(dir ${dirs})
    if(BOCAGE_ONLY AND NOT dir IN_LIST BOCAGE_ONLY)
      continue()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
