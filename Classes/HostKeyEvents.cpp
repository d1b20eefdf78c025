#include "Classes/HostKeyEvents.h"

#include "Classes/EngineInput.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Utilities/UnicodeConversion.h"

#include <vector>

namespace Tarne
{
namespace
{
constexpr int kFunctionKeyModifier = 64;
} // namespace

bool QueueHostKeyEvent(const HostInputEvent& event)
{
    const EngineInput& input = GetEngineInput();
    if (event.type == HostInputEvent::kKeyDown)
    {
        InputEvent key;
        key.type = InputEvent::kKeyDown;
        key.keyCode = uint16_t(EngineKeyCodeFromHostKey(event.key));
        // Keys without a character (arrows, function keys, home and the rest) are function keys.
        key.modifiers = event.modifiers | ((event.key & kHostScancodeBit) != 0 ? kFunctionKeyModifier : 0);
        input.queueGUIEvent(key);
        return true;
    }
    if (event.type != HostInputEvent::kText)
        return false;
    std::vector<uint16_t> units(event.text.size());
    int count = 0;
    if (!units.empty() && ConvertUTF8toUTF16(event.text.data(), int(event.text.size()), units.data(), count))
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
} // namespace Tarne
