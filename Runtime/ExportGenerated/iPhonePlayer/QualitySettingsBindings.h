#pragma once
// Internal calls of QualitySettings.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
// The index of the current quality level; 0 while no quality manager is loaded.
int QualitySettings_CUSTOM_GetQualityLevel();
} // namespace Tarne
