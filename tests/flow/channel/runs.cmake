# Flow variants started from the converged flow of the main job (the
# ChannelResult fixture of reader_checks.cmake), read back by letter R.
telvo_channel_result_tests(tests_flow_channel flow/channel 300)
