# tarne_repeated_lines(<out> <text> <limit>): for each line of the player's output <text> that comes
# more than <limit> times, "repeated line: N times (limit L): LINE\n" in <out>, the lines in sorted
# order; empty when none does. A condition is told once per cause, so a line that comes back with
# every frame, hit or spawn is a fault. The flow lines are exempt: they come back with the screens
# by design; so is the effect library's line for each request ("effects: kind K after T ms"), its
# record of the cooldown it applies, which a steady rate of hits repeats word for word.
#
# How the lines look: FlowLog.Write (and the boot chart's LogAction) print "flow: TEXT" straight to
# the console. The log frames each entry with its source: a one-line entry as "TEXT (Filename: F
# Line: N)"; a longer one, and every managed Debug.Log, as its lines, the last followed by a line
# " " (for a managed entry, the empty trace) and a line "(Filename: F Line: N)", then an empty
# line. So a flow line is a "flow: " line outside any log entry; the framing lines are not counted,
# and a log entry's text is, "flow: " or not.
function(tarne_repeated_lines out text limit)
  # CMake lists split at ";" (not within "[...]"), and "\;" escapes it: while the lines are a list,
  # these characters stand as control characters the player never prints.
  string(ASCII 1 semicolon)
  string(ASCII 2 open)
  string(ASCII 3 close)
  string(ASCII 4 backslash)
  string(ASCII 5 end)
  string(REPLACE "\\" "${backslash}" text "${text}")
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open}" text "${text}")
  string(REPLACE "]" "${close}" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  # A line is counted once the next one shows whether it ended a log entry.
  set(counted "")
  set(pending "")
  set(have_pending OFF)
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line STREQUAL " ")
      continue()
    endif()
    if(line MATCHES "^\\(Filename: .* Line: [0-9]+\\)$")
      if(have_pending)
        list(APPEND counted "${pending}")
      endif()
      set(have_pending OFF)
      continue()
    endif()
    if(have_pending AND (NOT pending MATCHES "^flow: " OR pending MATCHES " \\(Filename: .* Line: [0-9]+\\)$"))
      list(APPEND counted "${pending}")
    endif()
    set(pending "${line}")
    set(have_pending ON)
  endforeach()
  if(have_pending AND (NOT pending MATCHES "^flow: " OR pending MATCHES " \\(Filename: .* Line: [0-9]+\\)$"))
    list(APPEND counted "${pending}")
  endif()
  list(FILTER counted EXCLUDE REGEX "^effects: kind [0-9]+ after ([0-9]+ ms|none)$")
  list(SORT counted)
  # A sentinel that no line equals ends the last run.
  list(APPEND counted "${end}")
  set(report "")
  set(previous "")
  set(count 0)
  foreach(line IN LISTS counted)
    if(count GREATER 0 AND line STREQUAL previous)
      math(EXPR count "${count} + 1")
      continue()
    endif()
    if(count GREATER limit)
      string(APPEND report "repeated line: ${count} times (limit ${limit}): ${previous}\n")
    endif()
    set(previous "${line}")
    set(count 1)
  endforeach()
  string(REPLACE "${semicolon}" ";" report "${report}")
  string(REPLACE "${open}" "[" report "${report}")
  string(REPLACE "${close}" "]" report "${report}")
  string(REPLACE "${backslash}" "\\" report "${report}")
  set(${out} "${report}" PARENT_SCOPE)
endfunction()

# tarne_repeated_saves_within(<out> <report> <operations>): <report> of tarne_repeated_lines without
# the two lines of a character's save ("player data: saving NAME" and "player data: saved NAME")
# while each comes no more often than <operations>, the player's actions of the run. The game
# saves at once after every action that changes the character (a purchase, an exchange, a closed
# shop or bag), and logs each save before and after it, so a run of many such actions repeats
# them word for word; more saves than actions is a save loop, and stays named.
function(tarne_repeated_saves_within out report operations)
  # Line by line without a list, which would split a line at its ";".
  set(kept "")
  while(NOT report STREQUAL "")
    string(FIND "${report}" "\n" end)
    if(end EQUAL -1)
      set(line "${report}")
      set(report "")
    else()
      string(SUBSTRING "${report}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${report}" ${end} -1 report)
    endif()
    if(line MATCHES "^repeated line: ([0-9]+) times \\(limit [0-9]+\\): player data: sav(ing|ed) .+$")
      if(NOT CMAKE_MATCH_1 GREATER operations)
        continue()
      endif()
    endif()
    if(NOT line STREQUAL "")
      string(APPEND kept "${line}\n")
    endif()
  endwhile()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()
