# One static library per source folder. A folder's library is named after its path below
# Runtime/ (Runtime/Utilities -> TarneUtilities); its tests live in the mirrored folder under
# Tests/ and its benchmarks under Benchmarks/. Sources are globbed so that adding a file needs
# no edit here.
#
# Modules are declared in dependency order: a module links only modules declared before it, so
# the graph has no cycle and nothing depends upward. The check runs once the top-level list file
# is done, over the libraries each module finally links (DEPENDS and any later
# target_link_libraries alike), and a violation stops the configuration.

include_guard(GLOBAL)

set(TARNE_WARNINGS -Wall -Wextra)

function(tarne_target_name out path)
  string(REGEX REPLACE "^Runtime/" "" stem "${path}")
  string(REPLACE "/" "" stem "${stem}")
  set(${out} "Tarne${stem}" PARENT_SCOPE)
endfunction()

# tarne_module(<folder> [SUBDIRS <sub>...] [DEPENDS <folder>...] [LIBS <target>...]
#              [TEST_LIBS <target>...] [TEST_LABEL <label>])
# TEST_LABEL replaces the "unit" label of the folder's tests (the sanitizer pass runs "unit" only).
function(tarne_module path)
  cmake_parse_arguments(ARG "" "TEST_LABEL" "SUBDIRS;DEPENDS;LIBS;TEST_LIBS" ${ARGN})
  tarne_target_name(target "${path}")
  get_property(declared GLOBAL PROPERTY TARNE_DECLARED_MODULES)
  foreach(dep IN LISTS ARG_DEPENDS)
    if(NOT dep IN_LIST declared)
      message(FATAL_ERROR "tarne_module(${path}) depends on ${dep}, which is not declared before it: "
        "modules are declared in dependency order")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TARNE_DECLARED_MODULES "${path}")

  set(globs "${path}/*.cpp" "${path}/*.c")
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND globs "${path}/${sub}/*.cpp" "${path}/${sub}/*.c")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  if(NOT sources)
    return() # folder not started yet
  endif()

  add_library(${target} STATIC ${sources})
  set_property(GLOBAL APPEND PROPERTY TARNE_MODULE_TARGETS ${target})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE ${TARNE_WARNINGS})
  target_link_libraries(${target} PUBLIC Threads::Threads ${ARG_LIBS})
  foreach(dep IN LISTS ARG_DEPENDS)
    tarne_target_name(dep_target "${dep}")
    if(TARGET ${dep_target})
      target_link_libraries(${target} PUBLIC ${dep_target})
    endif()
  endforeach()

  if(NOT ARG_TEST_LABEL)
    set(ARG_TEST_LABEL unit)
  endif()
  tarne_module_tests("${path}" ${target} ${ARG_TEST_LABEL} ${ARG_TEST_LIBS})
  tarne_module_benchmarks("${path}" ${target})
endfunction()

# GoogleTest and the standard headers the tests share take about three seconds of every test
# file's compile: one precompiled header, built once per build tree, serves all test executables.
# Under ccache it needs CCACHE_SLOPPINESS=pch_defines,time_macros (scripts/test sets it), else
# those files compile uncached.
function(tarne_test_precompiled_headers exe)
  if(NOT TARGET TarneTestHeaders)
    set(stub "${PROJECT_BINARY_DIR}/TarneTestHeaders.cpp")
    if(NOT EXISTS "${stub}")
      file(WRITE "${stub}" "// Carries the tests' shared precompiled header.\n")
    endif()
    add_library(TarneTestHeaders OBJECT "${stub}")
    target_link_libraries(TarneTestHeaders PRIVATE GTest::gtest Threads::Threads)
    # The header serves only files compiled with the same macros; mono's flags define _REENTRANT
    # for the tests that link it, so every test defines it.
    target_compile_definitions(TarneTestHeaders PRIVATE _REENTRANT)
    target_precompile_headers(TarneTestHeaders PRIVATE <gtest/gtest.h> <algorithm> <cmath> <cstring>
      <functional> <memory> <string> <thread> <vector>)
  endif()
  target_compile_definitions(${exe} PRIVATE _REENTRANT)
  target_precompile_headers(${exe} REUSE_FROM TarneTestHeaders)
  # GCC before 13 does not keep the standard library's own diagnostic pragmas in a precompiled
  # header, so its known false positives of these warnings surface in every test; the sanitizer
  # pass still catches real out-of-bounds access.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${exe} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# A test executable's files compile in batches of TARNE_TEST_BATCH_SIZE: a generated file per batch
# includes its members (most of a test file's compile is the engine headers it shares with its
# neighbours). Sets `out` to what the executable compiles: the batch files and the files that
# compile alone. Members are included by their full paths, so that each keeps the file name the
# engine's log trims to the project's own path.
function(tarne_test_batches exe out)
  include("${PROJECT_SOURCE_DIR}/cmake/TestsCompiledAlone.cmake")
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/TestBatches/${exe}")
  set(compiled "")
  set(text "")
  set(members 0)
  set(index 0)
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source}")
    if(relative IN_LIST TARNE_TESTS_COMPILED_ALONE)
      list(APPEND compiled "${source}")
      continue()
    endif()
    string(APPEND text "#include \"${source}\"\n")
    math(EXPR members "${members} + 1")
    if(members EQUAL TARNE_TEST_BATCH_SIZE)
      file(CONFIGURE OUTPUT "${folder}/batch_${index}.cpp" CONTENT "${text}" @ONLY)
      list(APPEND compiled "${folder}/batch_${index}.cpp")
      math(EXPR index "${index} + 1")
      set(text "")
      set(members 0)
    endif()
  endforeach()
  if(members GREATER 0)
    file(CONFIGURE OUTPUT "${folder}/batch_${index}.cpp" CONTENT "${text}" @ONLY)
    list(APPEND compiled "${folder}/batch_${index}.cpp")
  endif()
  set(${out} "${compiled}" PARENT_SCOPE)
endfunction()

# Every Tests/<folder>/*.cpp joins one GoogleTest executable per folder; each test is its own
# CTest entry so that one crashing test names itself.
function(tarne_module_tests path target label)
  set(extra_libs ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tests/${path}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(exe "${target}Tests")
  if(TARNE_TEST_BATCH_SIZE)
    tarne_test_batches(${exe} compiled ${sources})
    add_executable(${exe} ${compiled})
    # A batch includes its test files, so GCC takes each for a header and warns of every fixture in
    # an anonymous namespace that a test derives from; in a file of its own that is no fault.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${exe} PRIVATE -Wno-subobject-linkage)
    endif()
  else()
    add_executable(${exe} ${sources})
  endif()
  target_compile_options(${exe} PRIVATE ${TARNE_WARNINGS})
  tarne_test_precompiled_headers(${exe})
  target_link_libraries(${exe} PRIVATE ${target} GTest::gtest GTest::gmock GTest::gtest_main ${extra_libs})
  # The sanitizer pass builds only what its tests run.
  if(NOT TARGET tarne-${label}-tests)
    add_custom_target(tarne-${label}-tests)
  endif()
  add_dependencies(tarne-${label}-tests ${exe})
  gtest_discover_tests(${exe}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${label};${target}")
endfunction()

# Every Benchmarks/<folder>/*.cpp becomes its own Google Benchmark executable, built but not run
# by the test suite. Extra libraries for one benchmark: set TARNE_BENCH_LIBS_<stem> before the
# module is declared.
function(tarne_module_benchmarks path target)
  if(NOT TARNE_BENCHMARKS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Benchmarks/${path}/*.cpp")
  foreach(src IN LISTS sources)
    get_filename_component(stem "${src}" NAME_WE)
    set(exe "Bench${stem}")
    add_executable(${exe} "${src}")
    target_compile_options(${exe} PRIVATE ${TARNE_WARNINGS})
    target_link_libraries(${exe} PRIVATE ${target} benchmark::benchmark benchmark::benchmark_main
      ${TARNE_BENCH_LIBS_${stem}})
  endforeach()
endfunction()

function(tarne_module_links out target)
  get_property(modules GLOBAL PROPERTY TARNE_MODULE_TARGETS)
  get_target_property(links ${target} LINK_LIBRARIES)
  set(result "")
  foreach(dep IN LISTS links)
    if(dep IN_LIST modules)
      list(APPEND result ${dep})
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Depth-first walk from one module; a module met again while still on the path closes a cycle.
function(tarne_module_graph_visit target path)
  get_property(done GLOBAL PROPERTY TARNE_MODULE_GRAPH_DONE)
  if(target IN_LIST done)
    return()
  endif()
  list(APPEND path ${target})
  tarne_module_links(links ${target})
  foreach(dep IN LISTS links)
    list(FIND path ${dep} start)
    if(NOT start EQUAL -1)
      list(SUBLIST path ${start} -1 cycle)
      list(APPEND cycle ${dep})
      list(JOIN cycle " -> " text)
      message(FATAL_ERROR "module cycle: ${text}")
    endif()
    tarne_module_graph_visit(${dep} "${path}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TARNE_MODULE_GRAPH_DONE ${target})
endfunction()

function(tarne_check_module_graph)
  get_property(modules GLOBAL PROPERTY TARNE_MODULE_TARGETS)
  foreach(target IN LISTS modules)
    tarne_module_graph_visit(${target} "")
  endforeach()
  # Without a cycle an upward link is still an order the list file does not show.
  set(earlier "")
  foreach(target IN LISTS modules)
    tarne_module_links(links ${target})
    foreach(dep IN LISTS links)
      if(NOT dep IN_LIST earlier)
        message(FATAL_ERROR "module ${target} links ${dep}, which is declared after it: "
          "modules are declared in dependency order")
      endif()
    endforeach()
    list(APPEND earlier ${target})
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL tarne_check_module_graph)
