# Runs one scenario of the game's test project in the headless player, in a fresh home folder:
# -DPLAYER=... -DPROJECT=... -DFRAMES=... -DHOME=<folder, emptied first> -DSECONDS=<bound>
# [-DINPUT=<input script>] [-DPORTS_FILE=<the game server's ports file>] [-DDATA=<folders>]
# [-DREPEAT_LIMIT=<n>]. TARNE_SCENARIO and the test's other variables come from its environment.
# Prints the player's output for the test's pass and fail expressions, and a line when the player
# ends with another status than 0 (which the fail expression catches), then the functions that the
# code addresses of a native crash report or a memory fault line name (scripts/lib/crash-symbols.py). With REPEAT_LIMIT, also a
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
# TARNE_REACH_RESULTS (a run GameTool.PlayerReach counts, cmake/PlayerReach.cmake): the run under the
# coverage profiler, its profile reduced per method into that file, which the test's first run empties.
set(tarne_reach_results "$ENV{TARNE_REACH_RESULTS}")
if(NOT tarne_reach_results STREQUAL "")
  if(NOT tarne_reach_emptied)
    file(REMOVE "${tarne_reach_results}")
    set(tarne_reach_emptied TRUE)
  endif()
  set(ENV{TARNE_MONO_PROFILE} "${HOME}/coverage.xml")
endif()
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
# A native crash report and a memory fault line name code by module offsets; the functions come
# from the binaries.
string(FIND "${output}" "native crash: " crashed)
string(FIND "${output}" "  freed from " misfreed)
if(NOT crashed EQUAL -1 OR NOT misfreed EQUAL -1)
  file(WRITE "${HOME}/player-output.txt" "${output}")
  execute_process(COMMAND python3 "${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/crash-symbols.py" "${HOME}/player-output.txt"
    OUTPUT_VARIABLE symbols)
  message("${symbols}")
endif()
if(NOT tarne_reach_results STREQUAL "")
  execute_process(COMMAND python3 "${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/class-reach.py" methods "${tarne_reach_results}"
    "${HOME}/coverage.xml")
endif()
if(DEFINED REPEAT_LIMIT AND NOT REPEAT_LIMIT STREQUAL "")
  include("${CMAKE_CURRENT_LIST_DIR}/RepeatedLines.cmake")
  tarne_repeated_lines(repeated "${output}" "${REPEAT_LIMIT}")
  if(NOT repeated STREQUAL "")
    message("${repeated}")
  endif()
endif()
