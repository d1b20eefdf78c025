#pragma once
// Internal calls of GUIStyle and GUIStyleState: the handles of native style records.
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Vector2f.h"

namespace Tarne
{
// A style record is made by the managed constructor and freed by the finalizer; the handle's
// pointer is cleared first, so a second cleanup finds nothing to free.
void GUIStyle_CUSTOM_Init(ScriptingObjectPtr self);
void GUIStyle_CUSTOM_Cleanup(ScriptingObjectPtr self);
ScriptingStringPtr GUIStyle_CUSTOM_get_name(ScriptingObjectPtr self);
void GUIStyle_CUSTOM_set_name(ScriptingObjectPtr self, ScriptingStringPtr value);
// States 0-7 and offsets 0-3 (border, margin, padding, overflow); other indexes raise
// IndexOutOfRangeException.
void* GUIStyle_CUSTOM_GetStyleStatePtr(ScriptingObjectPtr self, int index);
void* GUIStyle_CUSTOM_GetRectOffsetPtr(ScriptingObjectPtr self, int index);
void GUIStyle_CUSTOM_AssignRectOffset(ScriptingObjectPtr self, int index, void* source);
int GUIStyle_CUSTOM_get_imagePosition(ScriptingObjectPtr self);
void GUIStyle_CUSTOM_set_alignment(ScriptingObjectPtr self, int value);
MonoBoolean GUIStyle_CUSTOM_get_wordWrap(ScriptingObjectPtr self);
void GUIStyle_CUSTOM_set_wordWrap(ScriptingObjectPtr self, MonoBoolean value);
void GUIStyle_CUSTOM_INTERNAL_get_contentOffset(ScriptingObjectPtr self, Vector2f* value);
void GUIStyle_CUSTOM_INTERNAL_set_contentOffset(ScriptingObjectPtr self, const Vector2f* value);
void GUIStyle_CUSTOM_INTERNAL_set_Internal_clipOffset(ScriptingObjectPtr self, const Vector2f* value);
float GUIStyle_CUSTOM_get_fixedWidth(ScriptingObjectPtr self);
float GUIStyle_CUSTOM_get_fixedHeight(ScriptingObjectPtr self);
void GUIStyle_CUSTOM_set_fixedHeight(ScriptingObjectPtr self, float value);
MonoBoolean GUIStyle_CUSTOM_get_stretchWidth(ScriptingObjectPtr self);
void GUIStyle_CUSTOM_set_stretchWidth(ScriptingObjectPtr self, MonoBoolean value);
MonoBoolean GUIStyle_CUSTOM_get_stretchHeight(ScriptingObjectPtr self);
void GUIStyle_CUSTOM_set_stretchHeight(ScriptingObjectPtr self, MonoBoolean value);
// A null style pointer raises NullReferenceException.
float GUIStyle_CUSTOM_Internal_GetLineHeight(void* style);
void GUIStyle_CUSTOM_set_fontSize(ScriptingObjectPtr self, int value);
void GUIStyle_CUSTOM_set_fontStyle(ScriptingObjectPtr self, int value);

void GUIStyleState_CUSTOM_Init(ScriptingObjectPtr self);
void GUIStyleState_CUSTOM_Cleanup(ScriptingObjectPtr self);
void GUIStyleState_CUSTOM_set_background(ScriptingObjectPtr self, ScriptingObjectPtr value);
void GUIStyleState_CUSTOM_INTERNAL_set_textColor(ScriptingObjectPtr self, const ColorRGBAf* value);
} // namespace Tarne
