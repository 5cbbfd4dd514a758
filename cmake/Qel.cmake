# qel_library(<name> SOURCES ... LINKS ...): one library per subsystem, headers under src/.
# A subsystem that has only headers so far becomes an interface library of the same name.
function(qel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_SOURCES)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# qel_test(<name> SOURCES ... LINKS ...): a GoogleTest binary whose cases ctest discovers.
# Tests run from the build tree so they find ./Bundles/ and the packed data. Their temp folder
# (TMPDIR, which the processes they start inherit) is the build tree's tmp/: every test removes
# what it made there, and whatever a killed or timed-out test could not remove stays with the
# build instead of in the machine's temp folder. A test folder without sources yet adds nothing.
function(qel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/tmp)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300 LABELS ${name} ENVIRONMENT "TMPDIR=${PROJECT_BINARY_DIR}/tmp")
endfunction()
