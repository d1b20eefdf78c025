#pragma once
// Internal calls of a skin's text settings.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
float GUISettings_CUSTOM_Internal_GetCursorFlashSpeed();
} // namespace Tarne
