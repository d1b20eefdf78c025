#pragma once
// Internal calls of Random (the one generator that scripts share).
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Quaternionf.h"

namespace Tarne
{
float Random_CUSTOM_Range(float min, float max);
int Random_CUSTOM_RandomRangeInt(int min, int max);
float Random_CUSTOM_get_value();
Quaternionf Random_CUSTOM_get_rotation();
} // namespace Tarne
