#include "Runtime/ExportGenerated/iPhonePlayer/GUIFrameBindings.h"

namespace Tarne
{
namespace
{
// The cursor's blink period on this platform, in seconds.
constexpr float kCursorFlashSpeed = 2.0f;
} // namespace

// The player keeps no state of a GUI pass that an exit would have to end.
void GUIUtility_CUSTOM_Internal_ExitGUI()
{
}

float GUISettings_CUSTOM_Internal_GetCursorFlashSpeed()
{
    return kCursorFlashSpeed;
}
} // namespace Tarne
