# The water-quality computation on the tracer channel: the converged flow of
# the main job (the ChannelResult fixture of reader_checks.cmake) read back
# by letter R, and a substance let in with the inflow.
file(GLOB _telvo_wq_channel CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/wq/channel/*.cpp)
add_executable(tests_wq_channel ${_telvo_wq_channel})
target_link_libraries(tests_wq_channel PRIVATE engine2n telvo_test_support GTest::gtest_main)
target_compile_definitions(tests_wq_channel PRIVATE TELVO_CHANNEL_RESULT="${TELVO_CHANNEL_RESULT_DIR}/result")
gtest_discover_tests(tests_wq_channel DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED ChannelResult ENVIRONMENT "OMP_WAIT_POLICY=passive")
