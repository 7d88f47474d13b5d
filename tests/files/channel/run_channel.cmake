# Runs telvo2-engine on a fresh copy of the channel case in OUT; the computed
# `result` stays there for the checks.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
foreach(f control unstruc koordina)
  file(COPY "${CASE}/${f}" DESTINATION "${OUT}")
endforeach()
execute_process(COMMAND "${ENGINE}" WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS "${OUT}/result")
  message(FATAL_ERROR "the channel run ended with ${rc}:\n${out}")
endif()
