#pragma once
// Internal calls of Gradient.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
// Gradient handles: the native gradient behind a managed Gradient is made by engine code with
// TARNE_NEW(Gradient, kMemDefault) and freed here by the handle's finalizer; a handle without
// one is left alone.
void Gradient_CUSTOM_Cleanup(ScriptingObjectPtr self);
} // namespace Tarne
