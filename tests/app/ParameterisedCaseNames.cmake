# Fails when a test binary under TESTS_DIR names a parameterised case by its index while its
# parameter prints as raw bytes ("12-byte object <1E-00 ...>"): such a case needs a name
# generator, so that listings and failures say which case it is.
# Usage: cmake -DTESTS_DIR=<build>/tests -P ParameterisedCaseNames.cmake

file(GLOB binaries LIST_DIRECTORIES false "${TESTS_DIR}/*/bocage_tests_*")
set(unnamed "")
set(listed 0)
foreach(binary ${binaries})
  # The binaries themselves, not the files ctest keeps beside them.
  get_filename_component(name "${binary}" NAME)
  if(NOT name MATCHES "^bocage_tests_[a-z_]+$")
    continue()
  endif()
  execute_process(COMMAND "${binary}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${binary} --gtest_list_tests failed with ${status}")
  endif()
  math(EXPR listed "${listed} + 1")
  # One list entry per line; characters that CMake lists treat specially are replaced first.
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "[" "(" listing "${listing}")
  string(REPLACE "]" ")" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suite "")
  foreach(line ${lines})
    if(line MATCHES "^([^ ].*)\\.")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ]+/[0-9]+)  # GetParam\\(\\) = [0-9]+-byte object")
      list(APPEND unnamed "${name}: ${suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()

if(listed EQUAL 0)
  message(FATAL_ERROR "no test binaries under ${TESTS_DIR}")
endif()
if(unnamed)
  list(JOIN unnamed "\n  " report)
  message(FATAL_ERROR "parameterised cases named by index, their parameters printed as bytes:\n  ${report}")
endif()
message(STATUS "${listed} test binaries, every parameterised case named")
