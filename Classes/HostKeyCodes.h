#pragma once
// Host (SDL) key codes and the engine's key codes, both ways: characters are their own codes, keys
// without one are host scancodes with bit 30 set. Pure functions, any thread.

#include <string_view>

namespace Tarne
{
// Host codes of keys without a character carry this bit beside their scancode.
inline constexpr int kHostScancodeBit = 1 << 30;

// The engine's key code for a host key code; 0 for a key the engine has no code for.
int EngineKeyCodeFromHostKey(int hostKey);
// The host key code that EngineKeyCodeFromHostKey maps to the engine's code; 0 when the host has
// no key for it (the engine's mouse and joystick buttons, break, compose, euro and the left and
// right super keys, which the host reports as cmd).
int HostKeyFromEngineKeyCode(int keyCode);
// The host key of an engine key's name in any case ("return", "a", "page up", "left shift"); 0 for
// a name of no key the host has.
int HostKeyFromKeyName(std::string_view name);
} // namespace Tarne
