#pragma once
// The text form of the input script, read from the file given to the player with --input=FILE,
// so that a whole run can be driven from outside on either host. One event a line:
//
//     <when> <event> <arguments>
//
// when: "frame N" (display refresh N of the host's clock, 0 is the first) or "time S" (S seconds
// at the refresh rate, delivered at the first refresh at or after it); a line is never earlier
// than the one before it. Events, with pointer and key numbers as the desktop host reports them:
//
//     touch-down F X Y   touch-move F X Y   touch-up F X Y    finger F (0..15)
//     mouse-down B X Y   mouse-move B X Y   mouse-up B X Y    button B (1 left, 2 middle, 3 right;
//                                                             a move with 0 is the hovering mouse)
//     mouse-motion DX DY           the locked pointer moves DX pixels right, DY down (each
//                                  within 10000; screen pixels, even after "canvas")
//     mouse-wheel N                the wheel turns N notches (within 100), away from the user
//                                  when positive
//     key-down K         key-up K                             host key code K, or a key's name
//                                                             as the key line takes it
//     key NAME                     the key of that name ("return", "a", "page up", "left shift";
//                                  any case) down, up two refreshes later
//     text T                                                  the rest of the line, UTF-8
//     joystick-axis J A V          axis A (0..19) of joystick J (1..11) at V (-1..1)
//     joystick-down J B            button B (0..19) of joystick J goes down
//     joystick-up J B              and up
//     tap X Y                      finger 0 down, up two refreshes later
//     hold X Y D                   finger 0 down, up D seconds later (at least one refresh)
//     drag X1 Y1 X2 Y2 D           finger 0 down at X1 Y1, a move each refresh over D seconds
//                                  (the last at X2 Y2), up one refresh after the last move
//     shot NAME.png                a screenshot of the next presented frame, in the documents folder
//     quit                         the run ends after the next frame (status 0)
//
// Positions are screen pixels from the top-left corner, or, after a first line "canvas W H",
// points of a W x H canvas whose height fits the main screen's, centred across it. Blank lines and
// lines starting with "#" are ignored. Anything else is refused with its line number: as are a
// point off the canvas and a finger put down while it is down.

#include "Classes/Host/Host.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tarne
{
// Pointer numbers of the desktop host: mouse buttons 1..3 as themselves, fingers 0..15 from 16.
inline constexpr int kFingerPointerBase = 16;
inline constexpr int kFingerCount = 16;
inline constexpr int kPointerMouseButtons = 3;
// Joysticks 1..11 (0 is the combined row the input manager computes), axes and buttons 0..19.
inline constexpr int kInputJoysticks = 11;
inline constexpr int kInputJoystickInputs = 20;

// Pixels one movement of the locked pointer may go, and notches one turn of the wheel.
inline constexpr float kMaxMouseMotion = 10000.0f;
inline constexpr float kMaxWheelNotches = 100.0f;

inline constexpr size_t kMaxInputScriptBytes = 1u << 20;
inline constexpr size_t kMaxInputScriptLine = 4096;
// Gestures expand into an event a refresh; this bounds what a script may make of 1 MB.
inline constexpr size_t kMaxInputScriptEvents = 1u << 18;
// Past a day of refreshes a script is a typo, not a test.
inline constexpr uint64_t kMaxInputScriptRefresh = 60ull * 60 * 60 * 24;

struct InputScript
{
    std::vector<ScriptedHostEvent> events; // by refresh, file order within one
    // From "canvas W H": positions are canvas points. 0: they are screen pixels.
    int canvasWidth = 0;
    int canvasHeight = 0;
};

// False with "line N: what" in error (nothing in script) on the first bad line.
bool ParseInputScript(std::string_view text, double refreshRate, InputScript& script, std::string& error);
// Reads and parses the file; a missing, unreadable or oversized file is an error too.
bool LoadInputScript(const std::string& path, double refreshRate, InputScript& script, std::string& error);
// The events with their canvas points placed on the main screen (pixels); as they are without a canvas.
std::vector<ScriptedHostEvent> PlaceInputScript(const InputScript& script, const HostScreen& mainScreen);
} // namespace Tarne
