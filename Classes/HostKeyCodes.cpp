#include "Classes/HostKeyCodes.h"

#include "Runtime/Input/KeyNames.h"

#include <cctype>
#include <string>

namespace Tarne
{
namespace
{
struct ScancodeKey
{
    int scancode; // the host's scancode of a key without a character
    int keyCode;  // the engine's code
};

// Both directions read this one table; the first row of an engine code is the host key it maps
// back to.
constexpr ScancodeKey kScancodeKeys[] = {
    // Function keys F1..F12, then F13..F15 further on.
    {58, 282}, {59, 283}, {60, 284}, {61, 285}, {62, 286}, {63, 287}, {64, 288}, {65, 289}, {66, 290},
    {67, 291}, {68, 292}, {69, 293}, {104, 294}, {105, 295}, {106, 296},
    // Cursor block.
    {73, 277}, {74, 278}, {75, 280}, {77, 279}, {78, 281}, {79, 275}, {80, 276}, {81, 274}, {82, 273},
    // Keypad: 0..9, then . / * - + enter =.
    {98, 256}, {89, 257}, {90, 258}, {91, 259}, {92, 260}, {93, 261}, {94, 262}, {95, 263}, {96, 264},
    {97, 265}, {99, 266}, {84, 267}, {85, 268}, {86, 269}, {87, 270}, {88, 271}, {103, 272},
    // Locks and modifiers: numlock, caps lock, scroll lock, right and left shift, ctrl, alt, cmd.
    {83, 300}, {57, 301}, {71, 302}, {229, 303}, {225, 304}, {228, 305}, {224, 306}, {230, 307},
    {226, 308}, {231, 309}, {227, 310},
    // Alt gr, help, print screen, sys req, menu (the application key first), power, undo.
    {257, 313}, {117, 315}, {70, 316}, {154, 317}, {101, 319}, {118, 319}, {102, 320}, {122, 322},
    // Pause and clear have character codes in the engine but scancodes on the host.
    {72, 19}, {156, 12},
};
} // namespace

int EngineKeyCodeFromHostKey(int hostKey)
{
    if (hostKey > 0 && hostKey < 256)
        return hostKey;
    if ((hostKey & kHostScancodeBit) == 0)
        return 0;
    const int scancode = hostKey & ~kHostScancodeBit;
    for (const ScancodeKey& key : kScancodeKeys)
        if (key.scancode == scancode)
            return key.keyCode;
    return 0;
}

int HostKeyFromEngineKeyCode(int keyCode)
{
    for (const ScancodeKey& key : kScancodeKeys)
        if (key.keyCode == keyCode)
            return kHostScancodeBit | key.scancode;
    if (keyCode > 0 && keyCode < 256)
        return keyCode;
    return 0;
}

int HostKeyFromKeyName(std::string_view name)
{
    // The longest name is "joystick 11 button 19".
    if (name.empty() || name.size() > 32)
        return 0;
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return HostKeyFromEngineKeyCode(StringToKey(lower));
}
} // namespace Tarne
