# qx_library(NAME SOURCES... [DEPS ...] [SYSTEM ...])
# One static library per subsystem; public headers live beside the sources and
# are included as "<subsystem>/<header>.h" from the src/ root.
function(qx_library name)
  cmake_parse_arguments(Q "" "" "SOURCES;DEPS;SYSTEM" ${ARGN})
  add_library(qx_${name} STATIC ${Q_SOURCES})
  target_include_directories(qx_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(dep IN LISTS Q_DEPS)
    target_link_libraries(qx_${name} PUBLIC qx_${dep})
  endforeach()
  if(Q_SYSTEM)
    target_link_libraries(qx_${name} PUBLIC ${Q_SYSTEM})
  endif()
endfunction()

# qx_test(NAME SOURCES... [LIBS ...]) — a GoogleTest executable registered with CTest.
function(qx_test name)
  cmake_parse_arguments(Q "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${Q_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QX_BIN_DIR="${QX_RUNTIME_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# qx_script_test(NAME SCRIPT [LABELS ...]) — an end-to-end shell script run by CTest.
# Scripts get the binary directory as $1 and the source directory as $2.
function(qx_script_test name script)
  cmake_parse_arguments(Q "" "" "LABELS" ${ARGN})
  add_test(NAME ${name} COMMAND bash ${script} ${QX_RUNTIME_DIR} ${PROJECT_SOURCE_DIR})
  if(Q_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${Q_LABELS}")
  endif()
  # The end-to-end scripts time a real terminal or window: run alone, no
  # other test steals the cycles their waits count on.
  if("e2e" IN_LIST Q_LABELS)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
