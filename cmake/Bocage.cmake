# Every engine module and game subsystem is an OBJECT library, so that the component
# registrations in its files always reach the executables (a static archive would let the
# linker drop files nothing refers to by symbol). Executables link all modules directly.

function(bocage_add_module name)
  add_library(${name} OBJECT ${ARGN})
  target_link_libraries(${name} PRIVATE bocage_warnings)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY BOCAGE_MODULES ${name})
endfunction()

# Links every module defined so far; call it for executables after all modules are added.
function(bocage_link_all target)
  get_property(modules GLOBAL PROPERTY BOCAGE_MODULES)
  target_link_libraries(${target} PRIVATE ${modules} bocage_warnings)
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
