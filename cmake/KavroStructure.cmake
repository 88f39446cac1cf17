# Checks of the tree's structure, run by CTest with the other tests: no include, link or folder
# crosses a layer upward, and every C++ file follows .clang-format.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(KAVRO_CLANG_FORMAT NAMES clang-format-14 clang-format REQUIRED)

add_test(NAME structure.layers
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_layers.py ${PROJECT_SOURCE_DIR})
add_test(NAME structure.format
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_format.py ${PROJECT_SOURCE_DIR}
          ${KAVRO_CLANG_FORMAT})
set_tests_properties(structure.layers structure.format PROPERTIES LABELS structure)
