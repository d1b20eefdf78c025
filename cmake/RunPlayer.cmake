# Runs the player on a project and passes only when it ends with status 0 and its output matches
# EXPECT. -DPLAYER=... -DPROJECT=... -DFRAMES=... -DEXPECT=<regex> -DSECONDS=<bound>
# -DARGS=<more player options, space-separated>
separate_arguments(extra_args UNIX_COMMAND "${ARGS}")
# A capture left by an earlier run must not pass for this one's.
if(DEFINED CAPTURE)
  file(REMOVE "${CAPTURE}")
endif()
execute_process(COMMAND ${PLAYER} --host=headless --frames=${FRAMES} ${extra_args} ${PROJECT}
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
# -DCAPTURE=<file> -DCAPTURE_MIN_BYTES=<n>: the run left a file of at least n bytes there.
if(DEFINED CAPTURE)
  if(NOT EXISTS "${CAPTURE}")
    message(FATAL_ERROR "the player wrote no ${CAPTURE}:\n${output}")
  endif()
  file(SIZE "${CAPTURE}" capture_size)
  if(capture_size LESS CAPTURE_MIN_BYTES)
    message(FATAL_ERROR "${CAPTURE} holds ${capture_size} bytes, fewer than ${CAPTURE_MIN_BYTES}")
  endif()
endif()
# -DCHECK=<command and arguments, space-separated>: run after the player; must exit 0.
if(DEFINED CHECK)
  separate_arguments(check_command UNIX_COMMAND "${CHECK}")
  execute_process(COMMAND ${check_command} OUTPUT_VARIABLE check_output ERROR_VARIABLE check_output
    RESULT_VARIABLE check_status TIMEOUT ${SECONDS})
  message(STATUS "${check_output}")
  if(NOT check_status STREQUAL "0")
    message(FATAL_ERROR "the check ${CHECK} ended with ${check_status}:\n${check_output}\nplayer output:\n${output}")
  endif()
endif()
