/*
 * Checks plain C arguments, packs them into a HostInputEvent and passes it to the current Host's
 * queue. The exported functions share no state of their own: each one validates first and then
 * goes through Queue, so a refused call leaves nothing behind. The meaning of the event's
 * pointerID, key, x and y depends on its type, and matches what the input script's parser fills
 * in.
 */
#include "Classes/InjectedInput.h"

#include "Classes/Host/Host.h"
#include "Classes/HostKeyCodes.h"
#include "Classes/InputScript.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace Tarne
{
namespace
{
// A text longer than this is not typing.
constexpr size_t kMaxInjectedText = 4096;

int Queue(const HostInputEvent& event)
{
    Host* host = Host::Current();
    return host != nullptr && host->InjectInput(event) ? 1 : 0;
}

// The infinity and NaN tests come with a bound of a million pixels either way, the same size of
// limit the input script puts on its coordinates.
bool Finite(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= 1.0e6f && std::fabs(y) <= 1.0e6f;
}

// As the input script bounds its mouse-motion and mouse-wheel lines; false for NaN too.
bool Within(float value, float bound)
{
    return std::fabs(value) <= bound;
}
} // namespace

} // namespace Tarne

using namespace Tarne;

extern "C" int TarneInjectPointer(int kind, int mouse, int number, float x, float y)
{
    if (kind < 0 || kind > 2 || !Finite(x, y))
        return 0;
    const bool move = kind == 1;
    // Button 0 is accepted only for a move, since a press or release needs a real button. Fingers
    // count from 0, so their upper bound is exclusive while the mouse's is inclusive.
    if (mouse != 0 ? number < (move ? 0 : 1) || number > kPointerMouseButtons : number < 0 || number >= kFingerCount)
        return 0;
    HostInputEvent event;
    event.type = kind == 0 ? HostInputEvent::kPointerDown : move ? HostInputEvent::kPointerMove : HostInputEvent::kPointerUp;
    // Fingers are shifted by kFingerPointerBase so that finger 1 and mouse button 1 stay different
    // pointers.
    event.pointerID = mouse != 0 ? number : kFingerPointerBase + number;
    event.x = x;
    event.y = y;
    return Queue(event);
}

extern "C" int TarneInjectKey(int kind, int key)
{
    if ((kind != 0 && kind != 1) || key < 0)
        return 0;
    HostInputEvent event;
    event.type = kind == 0 ? HostInputEvent::kKeyDown : HostInputEvent::kKeyUp;
    event.key = key;
    return Queue(event);
}

extern "C" int TarneInjectNamedKey(int kind, const char* name)
{
    if (name == nullptr)
        return 0;
    // At most 64 bytes are looked at, so a longer or unterminated name is cut there before the
    // lookup. The lookup gives 0 for an unknown name.
    const int hostKey = HostKeyFromKeyName(std::string_view(name, strnlen(name, 64)));
    return hostKey != 0 ? TarneInjectKey(kind, hostKey) : 0;
}

extern "C" int TarneInjectText(const char* text)
{
    if (text == nullptr)
        return 0;
    // Looking one byte past the limit tells a text of exactly 4096 bytes, which is accepted, from
    // a longer one, which is refused whole rather than cut.
    const size_t length = strnlen(text, kMaxInjectedText + 1);
    if (length == 0 || length > kMaxInjectedText)
        return 0;
    HostInputEvent event;
    event.type = HostInputEvent::kText;
    event.text.assign(text, length);
    return Queue(event);
}

extern "C" int TarneInjectJoystickAxis(int joystick, int axis, float value)
{
    // The value is tested as a negated range so that NaN, for which both comparisons are false, is
    // refused too.
    if (joystick < 1 || joystick > kInputJoysticks || axis < 0 || axis >= kInputJoystickInputs || !(value >= -1.0f && value <= 1.0f))
        return 0;
    HostInputEvent event;
    event.type = HostInputEvent::kJoystickAxis;
    event.pointerID = joystick;
    event.key = axis;
    event.x = value;
    return Queue(event);
}

extern "C" int TarneInjectJoystickButton(int joystick, int button, int down)
{
    if (joystick < 1 || joystick > kInputJoysticks || button < 0 || button >= kInputJoystickInputs)
        return 0;
    HostInputEvent event;
    event.type = HostInputEvent::kJoystickButton;
    event.pointerID = joystick;
    event.key = button;
    // A button travels as an axis-like value in x: 1 for down, 0 for up.
    event.x = down != 0 ? 1.0f : 0.0f;
    return Queue(event);
}

extern "C" int TarneInjectMouseMotion(float dx, float dy)
{
    if (!Within(dx, kMaxMouseMotion) || !Within(dy, kMaxMouseMotion))
        return 0;
    HostInputEvent event;
    event.type = HostInputEvent::kMouseMotion;
    event.x = dx;
    event.y = dy;
    return Queue(event);
}

extern "C" int TarneInjectMouseWheel(float notches)
{
    if (!Within(notches, kMaxWheelNotches))
        return 0;
    HostInputEvent event;
    event.type = HostInputEvent::kMouseWheel;
    event.x = notches;
    return Queue(event);
}
