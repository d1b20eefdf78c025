#include "Classes/HostKeyEvents.h"

#include "Classes/EngineInput.h"
#include "Classes/ScriptPlatform.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Utilities/UnicodeConversion.h"

#include <bitset>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kFunctionKeyModifier = 64;

// The engine keys this route holds down, so that a lost focus can release exactly them.
std::bitset<kKeyCodeCount>& HeldKeys()
{
    static std::bitset<kKeyCodeCount> held;
    return held;
}

void SetKey(int keyCode, bool down)
{
    if (keyCode <= 0 || keyCode >= kKeyCodeCount)
        return;
    HeldKeys().set(static_cast<size_t>(keyCode), down);
    GetEngineInput().setKeyState(keyCode, down);
}
} // namespace

bool QueueHostKeyEvent(const HostInputEvent& event)
{
    const EngineInput& input = GetEngineInput();
    if (event.type == HostInputEvent::kKeyDown)
    {
        const int keyCode = EngineKeyCodeFromHostKey(event.key);
        SetKey(keyCode, true);
        InputEvent key;
        key.type = InputEvent::kKeyDown;
        key.keyCode = uint16_t(keyCode);
        // Keys without a character (arrows, function keys, home and the rest) are function keys.
        key.modifiers = event.modifiers | ((event.key & kHostScancodeBit) != 0 ? kFunctionKeyModifier : 0);
        input.queueGUIEvent(key);
        return true;
    }
    if (event.type == HostInputEvent::kKeyUp)
    {
        // Key ups are not GUI events.
        SetKey(EngineKeyCodeFromHostKey(event.key), false);
        return true;
    }
    if (event.type != HostInputEvent::kText)
        return false;
    std::vector<uint16_t> units(event.text.size());
    int count = 0;
    // Text that is not UTF-8 is dropped whole, from the typed text as from the GUI.
    if (units.empty() || !ConvertUTF8toUTF16(event.text.data(), int(event.text.size()), units.data(), count))
        return true;
    if (IsShellDesktopPlayer())
        input.appendInputString(event.text);
    for (int i = 0; i < count; ++i)
    {
        InputEvent character;
        character.type = InputEvent::kKeyDown;
        character.character = units[size_t(i)];
        character.modifiers = event.modifiers;
        input.queueGUIEvent(character);
    }
    return true;
}

void ReleaseHostKey(const HostInputEvent& event)
{
    const int keyCode = EngineKeyCodeFromHostKey(event.key);
    if (event.type == HostInputEvent::kKeyUp && keyCode > 0 && keyCode < kKeyCodeCount &&
        HeldKeys().test(static_cast<size_t>(keyCode)))
        SetKey(keyCode, false);
}

void ReleaseHostKeys()
{
    std::bitset<kKeyCodeCount>& held = HeldKeys();
    for (int code = 1; code < kKeyCodeCount && held.any(); ++code)
        if (held.test(static_cast<size_t>(code)))
            SetKey(code, false);
}
} // namespace Tarne
