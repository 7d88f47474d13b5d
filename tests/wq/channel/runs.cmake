# The water-quality computation on the tracer channel: the converged flow of
# the main job (the ChannelResult fixture of reader_checks.cmake) read back
# by letter R, and a substance let in with the inflow.
telvo_channel_result_tests(tests_wq_channel wq/channel 300)
