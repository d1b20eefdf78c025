#pragma once
// Key codes and their names. Codes are 0..569 (0 is no key): printable characters use their
// 8-bit character codes, then the keypad, the cursor and function keys, the modifiers, seven
// mouse buttons and 20 buttons on each of 12 joysticks. Stored input axes name their keys; memory
// holds codes. Names are lower-case ASCII. Main thread only.

#include <string>

namespace Tarne
{
inline constexpr int kKeyCodeCount = 570;
inline constexpr int kFirstMouseButtonKey = 323; // "mouse 0"
inline constexpr int kMouseButtonCount = 7;
inline constexpr int kFirstJoystickButtonKey = 330; // "joystick button 0"
inline constexpr int kJoystickButtonsPerJoystick = 20;
static_assert(kFirstJoystickButtonKey + 12 * kJoystickButtonsPerJoystick == kKeyCodeCount);

inline bool IsValidKeyCode(int code)
{
    return code >= 0 && code < kKeyCodeCount;
}

// The name of a code; empty for a code without one.
const std::string& KeyToString(int code);
// The code of a name; 0 (no key) for an unknown or empty name.
int StringToKey(const std::string& name);
// Number of named codes (for tests walking the table).
int GetKeyNameCount();

// The tables are built on first use; the input manager's class cleanup frees them.
void CleanupKeyNames();
} // namespace Tarne
