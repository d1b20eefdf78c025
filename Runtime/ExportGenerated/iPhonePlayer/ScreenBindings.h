/*
 * Declares the script calls that read and change the cursor state and read the screen size and
 * sleep timeout.
 */
#pragma once
// Internal calls of Screen.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
MonoBoolean Screen_CUSTOM_get_showCursor();
void Screen_CUSTOM_set_showCursor(MonoBoolean show);
MonoBoolean Screen_CUSTOM_get_lockCursor();
void Screen_CUSTOM_set_lockCursor(MonoBoolean lock);
int Screen_CUSTOM_get_width();
int Screen_CUSTOM_get_height();
int Screen_CUSTOM_get_sleepTimeout();
} // namespace Tarne
