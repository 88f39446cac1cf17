# kavro_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS slow])
# One GoogleTest executable whose tests CTest discovers when it runs them, with the given labels.
find_package(GTest REQUIRED)
include(GoogleTest)

function(kavro_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  # Every test carries the suppressions of the system libraries' exit-time leaks (fontconfig, SDL),
  # which LeakSanitizer reports in any test that draws text, whether or not the test names them.
  if(NOT "kavro_leak_suppressions" IN_LIST ARG_LIBS)
    list(APPEND ARG_LIBS kavro_leak_suppressions)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KAVRO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    # A hung test fails alone instead of holding the whole run until CI gives up. LABELS comes last:
    # an empty label list is dropped, and what follows it would be taken for labels.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
               TIMEOUT 900
               LABELS "${ARG_LABELS}")
endfunction()

# kavro_run_beside_engine(TARGET FOLDER)
# Builds TARGET into FOLDER with a copy of the real engine library beside it, where the program
# opens it, as the application opens the engine shipped beside it.
function(kavro_run_beside_engine target folder)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  add_dependencies(${target} kavro_engine)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:kavro_engine> ${folder}/libkavro_engine.so)
endfunction()
