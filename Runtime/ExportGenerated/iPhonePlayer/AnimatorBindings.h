#pragma once
// Internal calls of Animator: only the name hashing of states, tags and parameters.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>

namespace Tarne
{
int32_t Animator_CUSTOM_StringToHash(ScriptingStringPtr name);
} // namespace Tarne
