#pragma once
// Internal calls of Shader: the look-up by name, the global maximum level of detail and the queue.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
ScriptingObjectPtr Shader_CUSTOM_Find(ScriptingStringPtr name);
void Shader_CUSTOM_set_globalMaximumLOD(int value);
int Shader_CUSTOM_get_renderQueue(ScriptingObjectPtr self);
} // namespace Tarne
