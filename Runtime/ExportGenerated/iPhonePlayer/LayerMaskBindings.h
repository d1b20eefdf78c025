#pragma once
// Internal call of LayerMask.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
int LayerMask_CUSTOM_NameToLayer(ScriptingStringPtr layerName);
} // namespace Tarne
