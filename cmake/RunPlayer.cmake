# Runs the player on a project and passes only when it ends with status 0 and its output matches
# EXPECT. -DPLAYER=... -DPROJECT=... -DFRAMES=... -DEXPECT=<regex> -DSECONDS=<bound>
execute_process(COMMAND ${PLAYER} --host=headless --frames=${FRAMES} ${PROJECT}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status TIMEOUT ${SECONDS})
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the player ended with ${status}:\n${output}")
endif()
if(NOT output MATCHES "${EXPECT}")
  message(FATAL_ERROR "the player's output does not show '${EXPECT}':\n${output}")
endif()
# -DREJECT=<regex>: lines that must not appear.
if(DEFINED REJECT AND output MATCHES "${REJECT}")
  message(FATAL_ERROR "the player's output shows '${CMAKE_MATCH_0}':\n${output}")
endif()
