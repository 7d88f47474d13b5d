# Inputs larger than the memory under an address-space limit (run.sh).  An
# engine built with AddressSanitizer cannot start under such a limit (its
# shadow memory alone is larger), so only the Release engine of the long
# stage runs it; it takes a few seconds.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT TELVO_SANITIZE)
  add_test(NAME BigInputsUnderAMemoryLimit
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run.sh $<TARGET_FILE:telvo2-engine> ${CMAKE_SOURCE_DIR}/examples/channel)
  set_tests_properties(BigInputsUnderAMemoryLimit PROPERTIES LABELS long TIMEOUT 300
                       ENVIRONMENT "TELVO_TEST_TIMEOUT=300")
endif()
