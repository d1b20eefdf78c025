#include "Classes/HostKeyEvents.h"

#include "Classes/EngineInput.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Utilities/UnicodeConversion.h"

#include <vector>

namespace Tarne
{
namespace
{
// Host codes of keys without a character carry this bit.
constexpr int kHostScancodeBit = 1 << 30;
constexpr int kFunctionKeyModifier = 64;
// Engine codes of the keys after the 8-bit characters.
constexpr int kEngineUpArrow = 273, kEngineDownArrow = 274, kEngineRightArrow = 275, kEngineLeftArrow = 276;
constexpr int kEngineInsert = 277, kEngineHome = 278, kEngineEnd = 279, kEnginePageUp = 280, kEnginePageDown = 281;
constexpr int kEngineF1 = 282;
// The host's scancode numbers of those keys.
constexpr int kHostF1 = 58, kHostF12 = 69, kHostInsert = 73, kHostHome = 74, kHostPageUp = 75, kHostEnd = 77,
              kHostPageDown = 78, kHostRight = 79, kHostLeft = 80, kHostDown = 81, kHostUp = 82;
} // namespace

int EngineKeyCodeFromHostKey(int hostKey)
{
    if (hostKey > 0 && hostKey < 256)
        return hostKey;
    if ((hostKey & kHostScancodeBit) == 0)
        return 0;
    const int scancode = hostKey & ~kHostScancodeBit;
    if (scancode >= kHostF1 && scancode <= kHostF12)
        return kEngineF1 + (scancode - kHostF1);
    switch (scancode)
    {
    case kHostInsert: return kEngineInsert;
    case kHostHome: return kEngineHome;
    case kHostPageUp: return kEnginePageUp;
    case kHostEnd: return kEngineEnd;
    case kHostPageDown: return kEnginePageDown;
    case kHostRight: return kEngineRightArrow;
    case kHostLeft: return kEngineLeftArrow;
    case kHostDown: return kEngineDownArrow;
    case kHostUp: return kEngineUpArrow;
    default: return 0;
    }
}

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
