#pragma once
// Internal calls of RectOffset.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
// Offset handles: the native record of four ints behind a managed RectOffset, made by its
// constructor and freed by its finalizer (a record a style owns is never freed here).
void RectOffset_CUSTOM_Init(ScriptingObjectPtr self);
void RectOffset_CUSTOM_Cleanup(ScriptingObjectPtr self);
} // namespace Tarne
