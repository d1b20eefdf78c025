#pragma once
// Internal calls of AnimationCurve: the native curve behind a managed handle, made by its
// constructor and freed by its finalizer. Index checks raise IndexOutOfRangeException, a missing
// curve NullReferenceException.
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
void AnimationCurve_CUSTOM_Init(ScriptingObjectPtr self, ScriptingArrayPtr keys);
void AnimationCurve_CUSTOM_Cleanup(ScriptingObjectPtr self);
float AnimationCurve_CUSTOM_Evaluate(ScriptingObjectPtr self, float time);
int AnimationCurve_CUSTOM_AddKey(ScriptingObjectPtr self, float time, float value);
int AnimationCurve_CUSTOM_INTERNAL_CALL_AddKey_Internal(ScriptingObjectPtr self, const Keyframe* key);
int AnimationCurve_CUSTOM_INTERNAL_CALL_MoveKey(ScriptingObjectPtr self, int index, const Keyframe* key);
void AnimationCurve_CUSTOM_RemoveKey(ScriptingObjectPtr self, int index);
int AnimationCurve_CUSTOM_get_length(ScriptingObjectPtr self);
void AnimationCurve_CUSTOM_SetKeys(ScriptingObjectPtr self, ScriptingArrayPtr keys);
Keyframe AnimationCurve_CUSTOM_GetKey_Internal(ScriptingObjectPtr self, int index);
ScriptingArrayPtr AnimationCurve_CUSTOM_GetKeys(ScriptingObjectPtr self);
void AnimationCurve_CUSTOM_SmoothTangents(ScriptingObjectPtr self, int index, float weight);
int AnimationCurve_CUSTOM_get_preWrapMode(ScriptingObjectPtr self);
void AnimationCurve_CUSTOM_set_preWrapMode(ScriptingObjectPtr self, int mode);
int AnimationCurve_CUSTOM_get_postWrapMode(ScriptingObjectPtr self);
void AnimationCurve_CUSTOM_set_postWrapMode(ScriptingObjectPtr self, int mode);
} // namespace Tarne
