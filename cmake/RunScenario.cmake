# Runs one scenario of the game's test project in the headless player, in a fresh home folder:
# -DPLAYER=... -DPROJECT=... -DFRAMES=... -DHOME=<folder, emptied first> -DSECONDS=<bound>
# [-DINPUT=<input script>] [-DPORTS_FILE=<the game server's ports file>] [-DDATA=<folders>]
# [-DREPEAT_LIMIT=<n>]. TARNE_SCENARIO and the test's other variables come from its environment.
# Prints the player's output for the test's pass and fail expressions, and a line when the player
# ends with another status than 0 (which the fail expression catches). With REPEAT_LIMIT, also a
# "repeated line: ..." line for each line but the flow lines that came more than n times
# (cmake/RepeatedLines.cmake), which the fail expression catches too.
file(REMOVE_RECURSE "${HOME}")
file(MAKE_DIRECTORY "${HOME}")
set(ENV{XDG_DATA_HOME} "${HOME}/data")
# -DDATA=<folders>: copied into the fresh data folder (a fixture's Documents, say) before the run.
foreach(folder IN LISTS DATA)
  file(COPY "${folder}" DESTINATION "${HOME}/data/tarne")
endforeach()
set(ENV{XDG_CACHE_HOME} "${HOME}/cache")
include("${CMAKE_CURRENT_LIST_DIR}/GameServerPorts.cmake")
set(input "")
if(DEFINED INPUT AND NOT INPUT STREQUAL "")
  set(input "--input=${INPUT}")
endif()
execute_process(COMMAND ${PLAYER} --host=headless --frames=${FRAMES} ${input} ${PROJECT}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status TIMEOUT ${SECONDS})
message("${output}")
if(NOT status STREQUAL "0")
  message("the player ended with status ${status}")
endif()
if(DEFINED REPEAT_LIMIT AND NOT REPEAT_LIMIT STREQUAL "")
  include("${CMAKE_CURRENT_LIST_DIR}/RepeatedLines.cmake")
  tarne_repeated_lines(repeated "${output}" "${REPEAT_LIMIT}")
  if(NOT repeated STREQUAL "")
    message("${repeated}")
  endif()
endif()
