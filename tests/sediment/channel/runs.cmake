# Sediment runs on the converged flow of the main job (the ChannelResult
# fixture of reader_checks.cmake), read back by letter R.
telvo_channel_result_tests(tests_sediment_channel sediment/channel 300)
