# Whole runs of the free-surface update on copies of the bundled channel.
# They compare with the rigid-lid flow of the main job, computed once by
# the ChannelResult fixture (reader_checks.cmake).  The converging runs take
# some 20 s of CPU each in Debug, minutes on a loaded machine: the timeout
# is the fixture's.
telvo_channel_result_tests(tests_surface_channel surface/channel 900)

# A 4 km backwater reach under the structured-grid update ("F 36" 1),
# checked against the gradually-varied-flow profile: a whole run to
# convergence (some 15 s of CPU in Release), so only a Release engine runs
# it, with the label `long`.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT TELVO_SANITIZE)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME LongBackwaterStructuredSurface
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/long_backwater.py $<TARGET_FILE:telvo2-engine>)
  set_tests_properties(LongBackwaterStructuredSurface PROPERTIES LABELS long TIMEOUT 1800
                       ENVIRONMENT "OMP_WAIT_POLICY=passive;TELVO_TEST_TIMEOUT=1800")
endif()
