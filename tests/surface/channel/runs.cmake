# Whole runs of the free-surface update on copies of the bundled channel.
# They compare with the rigid-lid flow of the main job, computed once by
# the ChannelResult fixture (reader_checks.cmake).  The converging runs take
# some 20 s of CPU each in Debug, minutes on a loaded machine: the timeout
# is the fixture's.
file(GLOB _telvo_surface_runs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/surface/channel/*.cpp)
add_executable(tests_surface_channel ${_telvo_surface_runs})
target_link_libraries(tests_surface_channel PRIVATE engine2n telvo_test_support GTest::gtest_main)
target_compile_definitions(tests_surface_channel PRIVATE TELVO_CHANNEL_RESULT="${TELVO_CHANNEL_RESULT_DIR}/result")
gtest_discover_tests(tests_surface_channel DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 900 FIXTURES_REQUIRED ChannelResult ENVIRONMENT "OMP_WAIT_POLICY=passive")
