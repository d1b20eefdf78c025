# Included by the test run scripts: with -DPORTS_FILE=<the fixture's ports file>, each of its
# NAME=value lines becomes an environment variable of the run.
if(DEFINED PORTS_FILE AND NOT PORTS_FILE STREQUAL "")
  if(NOT EXISTS "${PORTS_FILE}")
    message(FATAL_ERROR "no game server ports file ${PORTS_FILE}: the GameServer fixture did not start")
  endif()
  file(STRINGS "${PORTS_FILE}" tarne_port_lines REGEX "^TARNE_GAME_[A-Z_]+=")
  foreach(tarne_port_line IN LISTS tarne_port_lines)
    string(REGEX MATCH "^([^=]+)=(.*)$" tarne_pair "${tarne_port_line}")
    set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
  endforeach()
endif()
