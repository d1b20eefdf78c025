#include "Runtime/ExportGenerated/iPhonePlayer/GUISettingsBindings.h"

namespace Tarne
{
namespace
{
// The cursor's blink period on this platform, in seconds.
constexpr float kCursorFlashSpeed = 2.0f;
} // namespace

float GUISettings_CUSTOM_Internal_GetCursorFlashSpeed()
{
    return kCursorFlashSpeed;
}
} // namespace Tarne
