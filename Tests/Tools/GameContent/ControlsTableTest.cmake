# The README's table of controls is the one the bindings print, and the content tool refuses rows
# the input manager would misread, naming the file and line.
# -DCOMPILER -DREADME -DBINDINGS -DWORK
function(run)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
  set(output "${output}" PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
  set(status "${status}" PARENT_SCOPE)
endfunction()

run(${COMPILER} --controls-table ${BINDINGS})
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the bindings' table was not printed (${status}):\n${output}${errors}")
endif()
file(READ "${README}" readme)
string(FIND "${readme}" "<!-- controls:begin -->\n" begin)
string(FIND "${readme}" "<!-- controls:end -->" end)
if(begin LESS 0 OR end LESS begin)
  message(FATAL_ERROR "README.md has no table between <!-- controls:begin --> and <!-- controls:end --> lines")
endif()
math(EXPR begin "${begin} + 24")
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${readme}" ${begin} ${length} quoted)
if(NOT quoted STREQUAL output)
  message(FATAL_ERROR "README.md's table of controls differs from the bindings' (paste the second):\n${quoted}\n----\n${output}")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(good "Attack | button | mouse 0 | | joystick button 16 | | | | | Attack")
set(cases
  "Attack | button | mouse 9 | | | | | | | Attack@controls.txt:1: unknown key name \"mouse 9\""
  "Attack | trigger | mouse 0 | | | | | | | Attack@controls.txt:1: unknown kind \"trigger\""
  "Look | mouse | | | | | 3 | | | Look@controls.txt:1: the mouse axis \"3\" is not a whole number from 0 to 2"
  "Look | joystick | w | | | | 1 | | | Look@controls.txt:1: a joystick row takes no keys"
  "Look | joystick | | | | | 1 | 12 | | Look@controls.txt:1: the joystick \"12\" is not a whole number from 0 to 11"
  "Look | joystick | | | | | 1 | | dead=0.1 dead=0.2 | Look@controls.txt:1: tuning \"dead\" given twice"
  "Look | joystick | | | | | 1 | | speed=2 | Look@controls.txt:1: unknown tuning \"speed=2\""
  "Look | joystick | | | | | 1 | | invert=yes | Look@controls.txt:1: tuning \"invert=yes\": invert is true or false"
  "Attack | button | mouse 0 | | | | Attack@controls.txt:1: a row has 10 cells"
  "Attack | button | mouse 0 | | | | | | |@controls.txt:1: the first row of \"Attack\" needs its action text")
foreach(case IN LISTS cases)
  string(FIND "${case}" "@" at)
  string(SUBSTRING "${case}" 0 ${at} row)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${case}" ${at} -1 message)
  file(WRITE "${WORK}/controls.txt" "// a comment\n${row}\n${good}\n")
  string(REPLACE "controls.txt:1:" "controls.txt:2:" message "${message}")
  run(${COMPILER} --controls-table "${WORK}/controls.txt")
  string(FIND "${errors}" "${message}" found)
  if(status STREQUAL "0" OR found LESS 0)
    message(FATAL_ERROR "the row '${row}' was not refused with '${message}':\n${output}${errors}")
  endif()
endforeach()
message(STATUS "the README's table is the bindings'; the bad rows are refused")
