#pragma once
// Internal calls of the managed GUI frame and of a skin's text settings.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
void GUIUtility_CUSTOM_Internal_ExitGUI();

float GUISettings_CUSTOM_Internal_GetCursorFlashSpeed();
} // namespace Tarne
