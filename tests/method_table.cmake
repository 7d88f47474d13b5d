# The method table (tools/method-table) on the bundled channel: every row
# held to its targets runs with the build's engine and must meet them.  The
# rows are whole runs to convergence, so only a Release engine runs them, and
# the test carries the label `long`.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT TELVO_SANITIZE)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME MethodTableHeldRows
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/method-table --engine $<TARGET_FILE:telvo2-engine>
                   --held --check --jobs 2)
  set_tests_properties(MethodTableHeldRows PROPERTIES LABELS long PROCESSORS 2 TIMEOUT 1800
                       ENVIRONMENT "OMP_WAIT_POLICY=passive;TELVO_TEST_TIMEOUT=1800")
endif()
