# Shared target settings: warnings as errors everywhere, sanitizers for the
# code that runs in the game and its tests (not for the host-side bake tools).

function(brimblow_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wshadow
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(EMSCRIPTEN)
    # The browser build's clang: its coroutines are still the experimental
    # ones, and it flags fields that only some builds read.
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine
                                             -Wno-unused-private-field)
  endif()
endfunction()

function(brimblow_sanitize target)
  if(BRIMBLOW_FUZZ)
    # Coverage for libFuzzer in everything the harnesses link.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(BRIMBLOW_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A library or program of the game or engine.
function(brimblow_target target)
  brimblow_warnings(${target})
  brimblow_sanitize(${target})
endfunction()

# A host tool of the asset pipeline: warnings as errors, no sanitizers, so a
# sanitized debug build still bakes assets at full speed.
function(brimblow_tool target)
  brimblow_warnings(${target})
endfunction()

# Adds every immediate subdirectory of the current folder that has a CMakeLists.txt,
# so each subsystem owns its own build file.
function(brimblow_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# brimblow_gtest(NAME n LABEL l SOURCES ... LIBS ...): a GoogleTest program whose
# tests are registered with CTest under the subsystem's label.
function(brimblow_gtest)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  brimblow_target(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE BRIMBLOW_BUNDLE_DIR="${BRIMBLOW_BUNDLE_DIR}"
                                               BRIMBLOW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Window tests draw through llvmpipe, which runs threads of its own, and
  # play matches against the wall clock: on a wide machine each takes two of
  # ctest's slots, so a parallel run does not starve them.
  set(slots "")
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  if(T_LABEL STREQUAL "desktop" AND cores GREATER 4)
    set(slots PROCESSORS 2)
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${T_LABEL} ${slots}
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
