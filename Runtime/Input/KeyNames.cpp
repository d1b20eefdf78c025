/*
 * Maps key codes to names and back through two maps that are built together on first use. Each
 * lookup goes through Tables, which fills the code map from the fixed list and the generated
 * ranges and then inverts it. CleanupKeyNames drops both maps, and a later lookup builds them
 * again.
 */
#include "Runtime/Input/KeyNames.h"

#include "Runtime/Utilities/StringUtility.h"

#include <map>
#include <memory>

namespace Tarne
{
namespace
{
struct KeyNameTables
{
    std::map<int, std::string> codeToName;
    std::map<std::string, int> nameToCode;
};

std::unique_ptr<KeyNameTables> s_Tables;

struct FixedKeyName
{
    int code;
    const char* name;
};

// The named keys outside the generated ranges, in code order.
constexpr FixedKeyName kFixedKeyNames[] = {
    {8, "backspace"}, {9, "tab"}, {12, "clear"}, {13, "return"}, {19, "pause"}, {27, "escape"},
    {32, "space"}, {127, "delete"},
    {266, "[.]"}, {267, "[/]"}, {268, "[*]"}, {269, "[-]"}, {270, "[+]"}, {271, "enter"}, {272, "equals"},
    {273, "up"}, {274, "down"}, {275, "right"}, {276, "left"}, {277, "insert"}, {278, "home"}, {279, "end"},
    {280, "page up"}, {281, "page down"},
    {300, "numlock"}, {301, "caps lock"}, {302, "scroll lock"}, {303, "right shift"}, {304, "left shift"},
    {305, "right ctrl"}, {306, "left ctrl"}, {307, "right alt"}, {308, "left alt"}, {309, "right cmd"},
    {310, "left cmd"}, {311, "left super"}, {312, "right super"}, {313, "alt gr"}, {314, "compose"},
    {315, "help"}, {316, "print screen"}, {317, "sys req"}, {318, "break"}, {319, "menu"}, {320, "power"},
    {321, "euro"}, {322, "undo"},
};

KeyNameTables& Tables()
{
    // The pointer doubles as the "already built" flag, so the filling below runs once per build.
    if (s_Tables != nullptr)
        return *s_Tables;
    s_Tables = std::make_unique<KeyNameTables>();
    std::map<int, std::string>& names = s_Tables->codeToName;
    for (const FixedKeyName& key : kFixedKeyNames)
        names[key.code] = key.name;
    // Printable characters name themselves; 37 and 65..90 (upper case) have no key.
    for (int c = 33; c <= 64; ++c)
        if (c != 37)
            names[c] = std::string(1, static_cast<char>(c));
    for (int c = 91; c <= 122; ++c)
        names[c] = std::string(1, static_cast<char>(c));
    // These blocks meet without overlapping: 160..255 here, then 256..265 for the keypad digits,
    // just before the fixed names starting at 266.
    for (int i = 0; i < 96; ++i)
        names[160 + i] = Format("world %d", i);
    for (int i = 0; i < 10; ++i)
        names[256 + i] = Format("[%d]", i);
    for (int i = 0; i < 15; ++i)
        names[282 + i] = Format("f%d", i + 1);
    for (int i = 0; i < kMouseButtonCount; ++i)
        names[kFirstMouseButtonKey + i] = Format("mouse %d", i);
    for (int joystick = 0; joystick < 12; ++joystick)
    {
        for (int button = 0; button < kJoystickButtonsPerJoystick; ++button)
        {
            // Joystick 2, button 3 gets 330 + 2 * 20 + 3 = 373. The last code is 330 + 11 * 20 +
            // 19 = 569, the highest valid one.
            const int code = kFirstJoystickButtonKey + joystick * kJoystickButtonsPerJoystick + button;
            // Block 0 stands for any joystick and carries no number in its name, so the numbered
            // names start at joystick 1.
            names[code] = joystick == 0 ? Format("joystick button %d", button)
                                        : Format("joystick %d button %d", joystick, button);
        }
    }
    // Made from the complete first map.
    for (const auto& [code, name] : names)
        s_Tables->nameToCode.emplace(name, code);
    // The inversion above uses emplace, which keeps an existing entry: should two codes ever be
    // given the same name, the name would resolve to the lower code.
    return *s_Tables;
}
} // namespace

const std::string& KeyToString(int code)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    const std::map<int, std::string>& names = Tables().codeToName;
    const auto found = names.find(code);
    // A reference into the map, so it is valid only until CleanupKeyNames.
    return found != names.end() ? found->second : kNone;
}

int StringToKey(const std::string& name)
{
    const std::map<std::string, int>& codes = Tables().nameToCode;
    const auto found = codes.find(name);
    // The match is exact, including case and spaces: "space" gives 32, "Space" gives 0.
    return found != codes.end() ? found->second : 0;
}

int GetKeyNameCount()
{
    return static_cast<int>(Tables().codeToName.size());
}

void CleanupKeyNames()
{
    s_Tables.reset();
}
} // namespace Tarne
