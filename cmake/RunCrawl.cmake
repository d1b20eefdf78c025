# Runs the crawl (the scenario Crawl, TARNE_SCENARIO in the environment) leg after leg, each a
# first launch in a fresh home run as RunScenario.cmake runs a scenario: while a leg ends with
# "crawl: more to crawl" and fewer than LEGS have run, another. The legs share OUT (emptied first;
# TARNE_CRAWL_OUT of the runs), where the last leaves crawl.json and crawl.dot; dot draws crawl.png
# from the latter. -DPLAYER -DPROJECT -DFRAMES -DSECONDS (each leg's) -DHOME -DOUT -DLEGS
# -DDOT=<dot or empty> -DKNOWN=<CrawlKnown.txt> -DWHOLE=<1: every listed finding must come>
# [-DPORTS_FILE] [-DREPEAT_LIMIT].
# With REPEAT_LIMIT each leg's lines are counted as RunScenario.cmake counts them, and a line over
# the limit is a finding "repeat LINE" (a stack frame's offset and file left out), held to KNOWN's
# "repeat" lines as the scenario holds its own findings to the rest: a crawl that opens the same
# screen again repeats a fault that the screen logs every frame, and the list names its mend.
# A character's saves are counted against the leg's operations instead: one for each is no repeat.
# IN_LIST.
cmake_policy(SET CMP0057 NEW)
include("${CMAKE_CURRENT_LIST_DIR}/RepeatedLines.cmake")
set(crawl_repeat_limit "${REPEAT_LIMIT}")
include("${CMAKE_CURRENT_LIST_DIR}/GameServerPorts.cmake")
# While lines are list items: ";", "[" and "]" as control characters the player never prints.
string(ASCII 1 crawl_semicolon)
string(ASCII 2 crawl_open)
string(ASCII 3 crawl_close)
function(crawl_encode out text)
  string(REPLACE ";" "${crawl_semicolon}" text "${text}")
  string(REPLACE "[" "${crawl_open}" text "${text}")
  string(REPLACE "]" "${crawl_close}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(crawl_decode out text)
  string(REPLACE "${crawl_semicolon}" ";" text "${text}")
  string(REPLACE "${crawl_open}" "[" text "${text}")
  string(REPLACE "${crawl_close}" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
set(ENV{TARNE_CRAWL_OUT} "${OUT}")
# The legs' bound, which the scenario tells apart from a crawl done.
set(ENV{TARNE_CRAWL_LEGS} "${LEGS}")
set(repeats "")
# TARNE_REACH_RESULTS (GameTool.PlayerReach, cmake/PlayerReach.cmake): each leg under the coverage
# profiler, its profile reduced per method into that file as RunScenario.cmake does.
set(crawl_reach "$ENV{TARNE_REACH_RESULTS}")
if(NOT crawl_reach STREQUAL "")
  file(REMOVE "${crawl_reach}")
  set(ENV{TARNE_MONO_PROFILE} "${HOME}/coverage.xml")
endif()
foreach(leg RANGE 1 ${LEGS})
  # The script runtime sometimes aborts a run in its thread suspension ("Native Crash
  # Reporting"), wherever the game happens to be: the leg runs again, a fresh launch with the
  # state the legs before it left, at most twice more.
  foreach(try RANGE 1 3)
    file(REMOVE_RECURSE "${HOME}")
    file(MAKE_DIRECTORY "${HOME}")
    set(ENV{XDG_DATA_HOME} "${HOME}/data")
    set(ENV{XDG_CACHE_HOME} "${HOME}/cache")
    execute_process(COMMAND ${PLAYER} --host=headless --frames=${FRAMES} ${PROJECT}
      OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status TIMEOUT ${SECONDS})
    if(status STREQUAL "0" OR NOT output MATCHES "Native Crash Reporting" OR try EQUAL 3)
      break()
    endif()
    message("crawl: leg ${leg} aborted in the script runtime (try ${try}); it runs again")
  endforeach()
  if(NOT crawl_reach STREQUAL "")
    execute_process(COMMAND python3 "${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/class-reach.py" methods "${crawl_reach}"
      "${HOME}/coverage.xml")
  endif()
  message("${output}")
  if(NOT status STREQUAL "0")
    message("the player ended with status ${status}")
  endif()
  if(NOT crawl_repeat_limit STREQUAL "")
    tarne_repeated_lines(report "${output}" "${crawl_repeat_limit}")
    # A save per operation of the leg is the game's, not a repeat (RepeatedLines.cmake); a leg
    # that ends before it tells its operations has none.
    set(operations 0)
    if(output MATCHES "crawl: leg [0-9]+ ended after [0-9]+ new controls in ([0-9]+) operations")
      set(operations "${CMAKE_MATCH_1}")
    endif()
    tarne_repeated_saves_within(report "${report}" "${operations}")
    crawl_encode(report "${report}")
    string(REPLACE "\n" ";" report "${report}")
    foreach(line IN LISTS report)
      if(line MATCHES "^repeated line: [0-9]+ times \\(limit [0-9]+\\): *(.*)$")
        set(text "${CMAKE_MATCH_1}")
        string(REGEX REPLACE " ${crawl_open}0x[0-9a-f]+${crawl_close}" "" text "${text}")
        string(REGEX REPLACE " in [^ ]+:[0-9]+ *$" "" text "${text}")
        string(STRIP "${text}" text)
        list(APPEND repeats "repeat ${text}")
      endif()
    endforeach()
  endif()
  if(NOT status STREQUAL "0" OR NOT output MATCHES "crawl: more to crawl")
    break()
  endif()
endforeach()

if(NOT crawl_repeat_limit STREQUAL "")
  list(REMOVE_DUPLICATES repeats)
  set(listed "")
  # "desktop repeat" and "sometimes repeat" lines: met only by the desktop crawl or on some
  # routes, so never reported gone.
  set(optional "")
  if(EXISTS "${KNOWN}")
    file(STRINGS "${KNOWN}" known_lines REGEX "^((desktop|sometimes) )?repeat ")
    foreach(line IN LISTS known_lines)
      crawl_encode(line "${line}")
      if(line MATCHES "^((desktop|sometimes) )?(repeat .*): [a-z-]+$")
        list(APPEND listed "${CMAKE_MATCH_3}")
        if(NOT CMAKE_MATCH_1 STREQUAL "")
          list(APPEND optional "${CMAKE_MATCH_3}")
        endif()
      endif()
    endforeach()
  endif()
  foreach(found IN LISTS repeats)
    if(NOT found IN_LIST listed)
      crawl_decode(shown "${found}")
      message("crawl: finding new: ${shown} (over ${crawl_repeat_limit} times in a leg)")
    endif()
  endforeach()
  if(WHOLE)
    foreach(known IN LISTS listed)
      if(NOT known IN_LIST repeats AND NOT known IN_LIST optional)
        crawl_decode(shown "${known}")
        message("crawl: finding gone (take it out of CrawlKnown.txt): ${shown}")
      endif()
    endforeach()
  endif()
endif()

if(EXISTS "${OUT}/crawl.dot")
  if(DOT STREQUAL "")
    message("crawl: no dot to draw crawl.png with (scripts/deps installs graphviz)")
  else()
    execute_process(COMMAND "${DOT}" -Tpng "${OUT}/crawl.dot" -o "${OUT}/crawl.png" RESULT_VARIABLE drawn ERROR_VARIABLE why TIMEOUT 60)
    if(drawn STREQUAL "0")
      message("crawl: drew ${OUT}/crawl.png")
    else()
      message("crawl: dot failed to draw crawl.png: ${drawn} ${why}")
    endif()
  endif()
endif()
