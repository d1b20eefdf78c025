#pragma once
// The text form of the headless host's input script, read from the file given to the player with
// --input=FILE, so that a whole run can be driven from outside. One event a line:
//
//     <when> <event> <arguments>
//
// when: "frame N" (display refresh N of the virtual clock, 0 is the first) or "time S" (S seconds
// of the virtual clock, delivered at the first refresh at or after it). Events, with pointer and
// key numbers as the desktop host reports them:
//
//     touch-down F X Y   touch-move F X Y   touch-up F X Y    finger F (0..15), X Y in screen points
//     mouse-down B X Y   mouse-move B X Y   mouse-up B X Y    button B (1 left, 2 middle, 3 right)
//     key-down K         key-up K                             host key code K
//     text T                                                  the rest of the line, UTF-8
//
// Blank lines and lines starting with "#" are ignored. Anything else is refused with its line
// number; the events keep their file order within one refresh.

#include "Classes/Host/HeadlessHost.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tarne
{
inline constexpr size_t kMaxInputScriptBytes = 1u << 20;
inline constexpr size_t kMaxInputScriptLine = 4096;

// False with "line N: what" in error (nothing in events) on the first bad line.
bool ParseInputScript(std::string_view text, double refreshRate, std::vector<ScriptedHostEvent>& events,
                      std::string& error);
// Reads and parses the file; a missing, unreadable or oversized file is an error too.
bool LoadInputScript(const std::string& path, double refreshRate, std::vector<ScriptedHostEvent>& events,
                     std::string& error);
} // namespace Tarne
