#pragma once
// Host (SDL) key codes and the engine's key codes, both ways: characters are their own codes, keys
// without one are host scancodes with bit 30 set. Pure functions, any thread.

namespace Tarne
{
// Host codes of keys without a character carry this bit beside their scancode.
inline constexpr int kHostScancodeBit = 1 << 30;

// The engine's key code for a host key code; 0 for a key the engine has no code for.
int EngineKeyCodeFromHostKey(int hostKey);
// The host key code that EngineKeyCodeFromHostKey maps to the engine's code; 0 when the host has
// no key for it (the engine's mouse and joystick buttons, F13 to F15 and the rest).
int HostKeyFromEngineKeyCode(int keyCode);
} // namespace Tarne
