#include "Runtime/ExportGenerated/iPhonePlayer/ScreenBindings.h"

#include "Runtime/Misc/ScreenManager.h"

namespace Tarne
{
// Each row asks the platform's screen manager; before it exists (or after its shutdown) they answer
// as the base screen manager would and set nothing.
namespace
{
const ScreenManager& Screen()
{
    static const ScreenManager s_None;
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? *screen : s_None;
}
} // namespace

MonoBoolean Screen_CUSTOM_get_showCursor()
{
    return Screen().GetShowCursor() ? 1 : 0;
}

void Screen_CUSTOM_set_showCursor(MonoBoolean show)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetShowCursor(show != 0);
}

MonoBoolean Screen_CUSTOM_get_lockCursor()
{
    return Screen().GetLockCursor() ? 1 : 0;
}

void Screen_CUSTOM_set_lockCursor(MonoBoolean lock)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetLockCursor(lock != 0);
}

int Screen_CUSTOM_get_width()
{
    return Screen().GetWidth();
}

int Screen_CUSTOM_get_height()
{
    return Screen().GetHeight();
}

int Screen_CUSTOM_get_sleepTimeout()
{
    return Screen().GetSleepTimeout();
}
} // namespace Tarne
