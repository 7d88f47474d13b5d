# Whole runs of the free-surface update on copies of the bundled channel.
# They compare with the rigid-lid flow of the main job, computed once by
# the ChannelResult fixture (reader_checks.cmake).  The converging runs take
# some 20 s of CPU each in Debug, minutes on a loaded machine: the timeout
# is the fixture's.
telvo_channel_result_tests(tests_surface_channel surface/channel 900)
