# The bash completion of gridly, and the Debian package built as a user builds it: their
# tests join the end-to-end executable (tests/e2e/CMakeLists.txt includes this file), since
# they too run programs and a bash in tmux.
target_sources(gridly_e2e_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bash_completion.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/command_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/completion_test.cpp
)
target_include_directories(gridly_e2e_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(gridly_e2e_tests PRIVATE
  GRIDLY_COMPLETION_SCRIPT="${PROJECT_SOURCE_DIR}/completion/gridly.bash")

# The package is built from the source tree by its own build (scripts/package), whatever
# the options of this one, so the sanitizer build leaves it to the plain one.
if(GRIDLY_SANITIZE)
  return()
endif()

# Built once per test run by the first test, which the others need; it skips, with the
# reason, where dpkg-buildpackage is missing. It builds with 4 jobs and counts as 4 tests
# run at once, so that ctest -j 8 keeps to 8 processes.
set(GRIDLY_PACKAGE_WORK "${PROJECT_BINARY_DIR}/tests/package/work")
add_test(NAME package_build
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/build_package.sh ${PROJECT_SOURCE_DIR} ${GRIDLY_PACKAGE_WORK})
set_tests_properties(package_build PROPERTIES
  LABELS package FIXTURES_SETUP gridly_package SKIP_RETURN_CODE 77 TIMEOUT 900 PROCESSORS 4
  ENVIRONMENT GRIDLY_PACKAGE_JOBS=4)

target_sources(gridly_e2e_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/package_test.cpp)
target_compile_definitions(gridly_e2e_tests PRIVATE
  GRIDLY_PACKAGE_WORK="${GRIDLY_PACKAGE_WORK}"
  GRIDLY_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
gtest_discover_tests(gridly_e2e_tests DISCOVERY_TIMEOUT 60 TEST_FILTER "PackageTest.*"
  PROPERTIES LABELS package FIXTURES_REQUIRED gridly_package TIMEOUT 120)
