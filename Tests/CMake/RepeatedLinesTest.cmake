# GameTool.RepeatedLines: the scenario runs' check of repeated lines (cmake/RepeatedLines.cmake) on
# outputs shaped as the player prints them, then through cmake/RunScenario.cmake with a stand-in
# player, against the fail expression the scenarios use.
# cmake -DSOURCE=<checkout> -DWORK=<folder> -DFAIL_EXPRESSION=<regex> -P RepeatedLinesTest.cmake
# Run with -DSTAND_IN_OUTPUT=<file>, it is that stand-in: it prints the file and ignores the rest.
if(DEFINED STAND_IN_OUTPUT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${STAND_IN_OUTPUT}")
  return()
endif()

include("${SOURCE}/cmake/RepeatedLines.cmake")

# A managed Debug.Log entry, a one-line native entry and a managed exception, as the log prints them.
function(managed out text)
  set(${out} "${text}\n \n(Filename: Runtime/ExportGenerated/iPhonePlayer-armv7/TarneEngineDebug Line: 54)\n\n" PARENT_SCOPE)
endfunction()
function(native out text)
  set(${out} "${text} (Filename: Runtime/Physics/Collider.cpp Line: 133)\n" PARENT_SCOPE)
endfunction()
set(exception "NullReferenceException\n  at Kit.Panel.Refresh () in /src/Panel.cs:224 \n \n(Filename: /src/Panel.cs Line: 224)\n\n")

set(passed 0)
set(failed 0)
# [operations]: the report as the crawl holds it, a save per operation taken out.
function(expect what text expected)
  tarne_repeated_lines(got "${text}" 20)
  if(ARGC GREATER 3)
    tarne_repeated_saves_within(got "${got}" ${ARGV3})
  endif()
  if(got STREQUAL expected)
    math(EXPR n "${passed} + 1")
    set(passed ${n} PARENT_SCOPE)
  else()
    math(EXPR n "${failed} + 1")
    set(failed ${n} PARENT_SCOPE)
    message(SEND_ERROR "${what}:\nexpected:\n${expected}\ngot:\n${got}")
  endif()
endfunction()

managed(ac01 "player: the item AC01 has 8 stats, the missing ones read as 0")
managed(glow "drops: glow Glow_1")
string(REPEAT "${ac01}" 21 ac01x21)
string(REPEAT "${glow}" 20 glow20)
set(over_and_at "${ac01x21}${glow20}")
set(ac01_report "repeated line: 21 times (limit 20): player: the item AC01 has 8 stats, the missing ones read as 0\n")
expect("a text logged 21 times is named with its count, 20 times is within the limit, the framing lines are not counted"
  "${over_and_at}" "${ac01_report}")
expect("no output, nothing named" "" "")

string(REPEAT "flow: world: ready\n" 30 flow)
managed(logged "flow: logged")
native(native_flow "flow: native")
string(REPEAT "${logged}" 21 logged)
string(REPEAT "${native_flow}" 21 native_flow)
expect("flow lines are exempt; a logged text that begins as one is not"
  "${flow}${logged}${native_flow}"
  "repeated line: 21 times (limit 20): flow: logged\nrepeated line: 21 times (limit 20): flow: native (Filename: Runtime/Physics/Collider.cpp Line: 133)\n")

managed(effect "effects: kind 3 after 266 ms")
managed(effect_refused "effects: kind 3 is no effect kind")
string(REPEAT "${effect}" 21 effects)
string(REPEAT "${effect_refused}" 21 effects_refused)
expect("the effect library's line for each request is exempt; its other lines are not"
  "${effects}${effects_refused}"
  "repeated line: 21 times (limit 20): effects: kind 3 is no effect kind\n")

# A save's two lines, as many as the crawl's operations or fewer, are the game's; more are a loop.
managed(saving "player data: saving Ann;[Lee]")
managed(saved "player data: saved Ann;[Lee]")
string(REPEAT "${saving}${saved}${ac01}" 25 saves)
set(ac01_25 "repeated line: 25 times (limit 20): player: the item AC01 has 8 stats, the missing ones read as 0\n")
set(saves_25 "repeated line: 25 times (limit 20): player data: saved Ann;[Lee]\nrepeated line: 25 times (limit 20): player data: saving Ann;[Lee]\n")
expect("25 saves in 25 operations: only the other line" "${saves}" "${ac01_25}" 25)
expect("25 saves in 24 operations: both of the save's lines too" "${saves}" "${saves_25}${ac01_25}" 24)

string(REPEAT "${exception}" 21 exceptions)
expect("an exception every frame: each of its lines is named"
  "${exceptions}"
  "repeated line: 21 times (limit 20):   at Kit.Panel.Refresh () in /src/Panel.cs:224 \nrepeated line: 21 times (limit 20): NullReferenceException\n")

# CMake's lists split at ";" outside brackets and keep "\;" whole: none of it may join or split lines.
string(REPEAT "a;b [c\nx\\\n[open\nclose]\n" 21 special)
expect("semicolons, brackets and backslashes keep their lines apart and whole"
  "${special}a\nb [c\n"
  "repeated line: 21 times (limit 20): [open\nrepeated line: 21 times (limit 20): a;b [c\nrepeated line: 21 times (limit 20): close]\nrepeated line: 21 times (limit 20): x\\\n")

set(interleaved "")
foreach(frame RANGE 1 21)
  string(APPEND interleaved "tick\r\nframe ${frame}\n")
endforeach()
expect("lines apart from each other and ended by CR LF are counted together" "${interleaved}" "repeated line: 21 times (limit 20): tick\n")

# Through the scenario runner: the option on names the line in a way the fail expression catches;
# off, the output passes as it is.
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/output.txt" "${over_and_at}${flow}")
set(player "${CMAKE_COMMAND};-DSTAND_IN_OUTPUT=${WORK}/output.txt;-P;${CMAKE_CURRENT_LIST_FILE}")
foreach(limit 20 "")
  execute_process(COMMAND ${CMAKE_COMMAND} "-DPLAYER=${player}" -DPROJECT=project -DFRAMES=1 -DHOME=${WORK}/home -DSECONDS=60
                          -DREPEAT_LIMIT=${limit} -P "${SOURCE}/cmake/RunScenario.cmake"
                  OUTPUT_VARIABLE run ERROR_VARIABLE run)
  string(FIND "${run}" "${ac01_report}" at)
  if(run MATCHES "${FAIL_EXPRESSION}")
    set(caught ON)
  else()
    set(caught OFF)
  endif()
  if((limit STREQUAL "" AND at EQUAL -1 AND NOT caught) OR (NOT limit STREQUAL "" AND NOT at EQUAL -1 AND caught))
    math(EXPR passed "${passed} + 1")
  else()
    math(EXPR failed "${failed} + 1")
    message(SEND_ERROR "the scenario runner with REPEAT_LIMIT '${limit}': report at ${at}, fail expression caught: ${caught}:\n${run}")
  endif()
endforeach()

message("${passed} passed, ${failed} failed")
