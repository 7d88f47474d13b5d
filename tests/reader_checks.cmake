# Reader checks: files that other programs read are opened in the tests by
# VTK's own readers (tests/files/vtk_probe.py).  Debian's python3 is the one
# that python3-vtk9 serves; another python3 earlier in PATH may lack it, so
# every python3 found is asked to import vtk, Debian's first.  Without one the
# checks fail: they are never skipped.
set(_telvo_vtk_python "")
find_program(_telvo_path_python NAMES python3 NO_CACHE)
foreach(_candidate /usr/bin/python3 ${_telvo_path_python})
  if(EXISTS "${_candidate}")
    execute_process(COMMAND "${_candidate}" -c "import vtk" RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
    if(_rc EQUAL 0)
      set(_telvo_vtk_python "${_candidate}")
      break()
    endif()
  endif()
endforeach()
if(_telvo_vtk_python)
  message(STATUS "VTK reader checks use ${_telvo_vtk_python}")
else()
  message(WARNING "No python3 imports vtk: the reader checks will fail (install python3-vtk9)")
endif()
target_compile_definitions(telvo_test_support PUBLIC
  TELVO_VTK_PYTHON="${_telvo_vtk_python}"
  TELVO_VTK_PROBE="${CMAKE_CURRENT_SOURCE_DIR}/files/vtk_probe.py")

# The steady flow of examples/channel, computed once (CTest fixture) for the
# checks of the files the result writer derives from it.
set(TELVO_CHANNEL_RESULT_DIR ${CMAKE_CURRENT_BINARY_DIR}/channel_result)
add_test(NAME ChannelResultFixture
         COMMAND ${CMAKE_COMMAND} -DENGINE=$<TARGET_FILE:telvo2-engine> -DCASE=${CMAKE_SOURCE_DIR}/examples/channel
                 -DOUT=${TELVO_CHANNEL_RESULT_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/files/channel/run_channel.cmake)
set_tests_properties(ChannelResultFixture PROPERTIES FIXTURES_SETUP ChannelResult TIMEOUT 900
                     ENVIRONMENT "OMP_WAIT_POLICY=passive;TELVO_TEST_TIMEOUT=900")
# A test program of the checks in `folder` (under tests/) that start from the
# computed channel (TELVO_CHANNEL_RESULT), each test with `timeout` seconds.
function(telvo_channel_result_tests target folder timeout)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  add_executable(${target} ${srcs})
  telvo_unity(${target})
  target_link_libraries(${target} PRIVATE ${TELVO_ENGINE_LIB} telvo_test_support GTest::gtest_main)
  telvo_test_pch(${target})
  target_compile_definitions(${target} PRIVATE TELVO_CHANNEL_RESULT="${TELVO_CHANNEL_RESULT_DIR}/result")
  telvo_discover_tests(${target} ${timeout} "OMP_WAIT_POLICY=passive" FIXTURES_REQUIRED ChannelResult)
endfunction()
telvo_channel_result_tests(tests_files_channel files/channel 300)
