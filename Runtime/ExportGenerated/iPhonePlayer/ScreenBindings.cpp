#include "Runtime/ExportGenerated/iPhonePlayer/ScreenBindings.h"

#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/ScriptPlatformServices.h"

namespace Tarne
{
MonoBoolean Screen_CUSTOM_get_showCursor()
{
    return GetScriptPlatformServices().GetShowCursor() ? 1 : 0;
}

void Screen_CUSTOM_set_showCursor(MonoBoolean show)
{
    GetScriptPlatformServices().SetShowCursor(show != 0);
}

MonoBoolean Screen_CUSTOM_get_lockCursor()
{
    return GetScriptPlatformServices().GetLockCursor() ? 1 : 0;
}

void Screen_CUSTOM_set_lockCursor(MonoBoolean lock)
{
    GetScriptPlatformServices().SetLockCursor(lock != 0);
}

int Screen_CUSTOM_get_width()
{
    return GetEngineServices().textures->GetScreenWidth();
}

int Screen_CUSTOM_get_height()
{
    return GetEngineServices().textures->GetScreenHeight();
}

int Screen_CUSTOM_get_sleepTimeout()
{
    return GetScriptPlatformServices().GetSleepTimeout();
}
} // namespace Tarne
