# Lists the native table through the test host, then compares it with the assembly both ways.
execute_process(COMMAND ${HOST} list-internal-calls OUTPUT_FILE ${OUT} RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "listing the native internal calls failed (${listed})")
endif()
execute_process(COMMAND ${MONO} ${CHECK} check ${DLL} ${OUT} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "internal-call cross-check failed")
endif()
