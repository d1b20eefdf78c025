#pragma once
// Internal calls of AnimationClip: creation, the range, curve editing by type and property name.
// The frame rate, wrap mode and local bounds are bound to the clip's accessors directly. Events
// added from scripts, and the release of an event record a managed event owns.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
void AnimationClip_CUSTOM_Internal_CreateAnimationClip(ScriptingObjectPtr self);
float AnimationClip_CUSTOM_get_length(ScriptingObjectPtr self);
float AnimationClip_CUSTOM_get_startTime(ScriptingObjectPtr self);
float AnimationClip_CUSTOM_get_stopTime(ScriptingObjectPtr self);
void AnimationClip_CUSTOM_SetCurve(ScriptingObjectPtr self, ScriptingStringPtr relativePath, ScriptingObjectPtr type,
                                   ScriptingStringPtr propertyName, ScriptingObjectPtr curve);
void AnimationClip_CUSTOM_INTERNAL_CALL_EnsureQuaternionContinuity(ScriptingObjectPtr self);
void AnimationClip_CUSTOM_INTERNAL_CALL_ClearCurves(ScriptingObjectPtr self);
void AnimationClip_CUSTOM_AddEvent(ScriptingObjectPtr self, ScriptingObjectPtr event);
void AnimationEvent_CUSTOM_Destroy(ScriptingObjectPtr self);
} // namespace Tarne
