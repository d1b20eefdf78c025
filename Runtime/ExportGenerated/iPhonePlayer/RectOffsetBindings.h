#pragma once
// Internal calls of RectOffset.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/Rectf.h"

namespace Tarne
{
// Offset handles: the native record of four ints behind a managed RectOffset, made by its
// constructor and freed by its finalizer (a record a style owns is never freed here). The
// handle's pointer is cleared first, so a second cleanup frees nothing; a handle without a record
// raises NullReferenceException.
void RectOffset_CUSTOM_Init(ScriptingObjectPtr self);
void RectOffset_CUSTOM_Cleanup(ScriptingObjectPtr self);
// Grown or shrunk by the offsets.
Rectf RectOffset_CUSTOM_INTERNAL_CALL_Add(ScriptingObjectPtr self, const Rectf* rect);
Rectf RectOffset_CUSTOM_INTERNAL_CALL_Remove(ScriptingObjectPtr self, const Rectf* rect);
int RectOffset_CUSTOM_get_left(ScriptingObjectPtr self);
void RectOffset_CUSTOM_set_left(ScriptingObjectPtr self, int value);
int RectOffset_CUSTOM_get_right(ScriptingObjectPtr self);
void RectOffset_CUSTOM_set_right(ScriptingObjectPtr self, int value);
int RectOffset_CUSTOM_get_top(ScriptingObjectPtr self);
void RectOffset_CUSTOM_set_top(ScriptingObjectPtr self, int value);
int RectOffset_CUSTOM_get_bottom(ScriptingObjectPtr self);
void RectOffset_CUSTOM_set_bottom(ScriptingObjectPtr self, int value);
int RectOffset_CUSTOM_get_horizontal(ScriptingObjectPtr self);
int RectOffset_CUSTOM_get_vertical(ScriptingObjectPtr self);
} // namespace Tarne
