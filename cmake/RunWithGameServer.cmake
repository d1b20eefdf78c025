# Runs a test command with the game server's ports in its environment:
# -DPORTS_FILE=<ports file> -DCOMMAND=<command;args> . Prints its output; a status other than 0
# prints a line that the test's fail expression catches.
include("${CMAKE_CURRENT_LIST_DIR}/GameServerPorts.cmake")
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
message("${output}")
if(NOT status STREQUAL "0")
  message("the test ended with status ${status}")
endif()
