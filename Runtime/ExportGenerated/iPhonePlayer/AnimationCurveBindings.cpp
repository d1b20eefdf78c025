/*
 * Gives scripts access to a native AnimationCurve whose address sits in the managed object's
 * handle. Init stores that pointer and Cleanup frees it; the calls in between fetch it through a
 * checking helper, with a second helper for those that take a key index. Keys cross the border as
 * raw Keyframe values, singly or as whole arrays, so the native and managed layouts must match.
 * After a raised exception the functions still return a neutral value.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/AnimationCurveBindings.h"

#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstring>

namespace Tarne
{
namespace
{
// Returns null after raising, so callers must test the result before using it.
AnimationCurve* CurveOrThrow(ScriptingObjectPtr self)
{
    AnimationCurve* curve = Scripting::GetHandlePointer<AnimationCurve>(self);
    if (curve == nullptr)
        Scripting::RaiseNullReferenceExceptionWithMessage("%s", "");
    return curve;
}

// The curve when index names one of its keys; raises otherwise.
AnimationCurve* CurveWithKey(ScriptingObjectPtr self, int index)
{
    AnimationCurve* curve = CurveOrThrow(self);
    // Valid indices run from 0 to the key count minus one: with three keys, 2 passes and 3 raises.
    // An empty curve therefore refuses every index.
    if (curve != nullptr && (index < 0 || index >= curve->GetKeyCount()))
    {
        Scripting::RaiseIndexOutOfRangeException("%s", "");
        return nullptr;
    }
    return curve;
}
} // namespace

void AnimationCurve_CUSTOM_Init(ScriptingObjectPtr self, ScriptingArrayPtr keys)
{
    if (self == nullptr)
        return;
    // The handle must be set before the keys are, because SetKeys reads the curve back from it.
    Scripting::SetHandlePointer(self, TARNE_NEW(AnimationCurve, kMemAnimation)());
    if (keys != nullptr)
        AnimationCurve_CUSTOM_SetKeys(self, keys);
}

void AnimationCurve_CUSTOM_Cleanup(ScriptingObjectPtr self)
{
    // Reads the handle directly instead of through CurveOrThrow, so cleaning up an object that has
    // no curve is silent and raises nothing.
    if (AnimationCurve* curve = Scripting::GetHandlePointer<AnimationCurve>(self))
        TARNE_DELETE(curve, kMemAnimation);
}

float AnimationCurve_CUSTOM_Evaluate(ScriptingObjectPtr self, float time)
{
    AnimationCurve* curve = CurveOrThrow(self);
    return curve != nullptr ? curve->Evaluate(time) : 0.0f;
}

int AnimationCurve_CUSTOM_AddKey(ScriptingObjectPtr self, float time, float value)
{
    AnimationCurve* curve = CurveOrThrow(self);
    // The curve's own result is passed on; -1 stands for a missing curve.
    return curve != nullptr ? curve->AddKey(time, value) : -1;
}

int AnimationCurve_CUSTOM_INTERNAL_CALL_AddKey_Internal(ScriptingObjectPtr self, const Keyframe* key)
{
    AnimationCurve* curve = CurveOrThrow(self);
    return curve != nullptr ? curve->AddKey(*key) : -1;
}

int AnimationCurve_CUSTOM_INTERNAL_CALL_MoveKey(ScriptingObjectPtr self, int index, const Keyframe* key)
{
    AnimationCurve* curve = CurveWithKey(self, index);
    // The index returned is the one the curve reports after the move, so a script should use it in
    // place of the index it passed in.
    return curve != nullptr ? curve->MoveKey(index, *key) : -1;
}

void AnimationCurve_CUSTOM_RemoveKey(ScriptingObjectPtr self, int index)
{
    if (AnimationCurve* curve = CurveWithKey(self, index))
        curve->RemoveKeys(index, index + 1);
}

int AnimationCurve_CUSTOM_get_length(ScriptingObjectPtr self)
{
    AnimationCurve* curve = CurveOrThrow(self);
    return curve != nullptr ? curve->GetKeyCount() : 0;
}

// Replaces the whole key list. A null or empty array gives an empty range and so clears the curve.
void AnimationCurve_CUSTOM_SetKeys(ScriptingObjectPtr self, ScriptingArrayPtr keys)
{
    AnimationCurve* curve = CurveOrThrow(self);
    if (curve == nullptr)
        return;
    const size_t count = keys != nullptr ? size_t(Scripting::GetArrayLength(keys)) : 0;
    // The element address is taken only when there is an element 0; otherwise the range is null to
    // null, which is a valid empty one.
    const Keyframe* first =
        count != 0 ? reinterpret_cast<const Keyframe*>(mono_array_addr_with_size(keys, sizeof(Keyframe), 0)) : nullptr;
    curve->Assign(first, first + count);
    // Scripts may pass keys in any order, so they are put in order after the bulk assignment.
    curve->Sort();
}

Keyframe AnimationCurve_CUSTOM_GetKey_Internal(ScriptingObjectPtr self, int index)
{
    AnimationCurve* curve = CurveWithKey(self, index);
    return curve != nullptr ? curve->GetKey(index) : Keyframe();
}

// Builds a new managed array on each call, so a script that edits the result must pass it back
// through SetKeys to change the curve.
ScriptingArrayPtr AnimationCurve_CUSTOM_GetKeys(ScriptingObjectPtr self)
{
    AnimationCurve* curve = CurveOrThrow(self);
    const size_t count = curve != nullptr ? size_t(curve->GetKeyCount()) : 0;
    MonoArray* keys = mono_array_new(mono_domain_get(), Scripting::GetCommonClass(kCommonKeyframe), count);
    // A nonzero count also proves that the curve is not null, since a missing curve counted as 0.
    // The keys are copied as raw bytes, count times the size of a Keyframe.
    if (keys != nullptr && count != 0)
        std::memcpy(mono_array_addr_with_size(keys, sizeof(Keyframe), 0), curve->GetKeys().data(),
                    count * sizeof(Keyframe));
    return keys;
}

void AnimationCurve_CUSTOM_SmoothTangents(ScriptingObjectPtr self, int index, float weight)
{
    // The index is checked first, so slopes are recalculated only around a key that exists.
    if (AnimationCurve* curve = CurveWithKey(self, index))
        curve->RecalculateSplineSlope(index, weight);
}

int AnimationCurve_CUSTOM_get_preWrapMode(ScriptingObjectPtr self)
{
    AnimationCurve* curve = CurveOrThrow(self);
    // The mode passes through as a plain int in both directions; 0 is returned when there is no
    // curve.
    return curve != nullptr ? curve->GetPreInfinity() : 0;
}

void AnimationCurve_CUSTOM_set_preWrapMode(ScriptingObjectPtr self, int mode)
{
    if (AnimationCurve* curve = CurveOrThrow(self))
        curve->SetPreInfinity(mode);
}

int AnimationCurve_CUSTOM_get_postWrapMode(ScriptingObjectPtr self)
{
    AnimationCurve* curve = CurveOrThrow(self);
    return curve != nullptr ? curve->GetPostInfinity() : 0;
}

void AnimationCurve_CUSTOM_set_postWrapMode(ScriptingObjectPtr self, int mode)
{
    if (AnimationCurve* curve = CurveOrThrow(self))
        curve->SetPostInfinity(mode);
}
} // namespace Tarne
