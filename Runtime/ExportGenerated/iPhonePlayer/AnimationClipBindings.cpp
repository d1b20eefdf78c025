/*
 * Lets scripts create animation clips, read their time range, and edit their curves and events.
 * Calls on an existing clip first resolve the managed object to its native AnimationClip and do
 * nothing more when that yields null. Curves and events are not engine objects but native records
 * behind a handle in the managed object, so they are fetched with GetHandlePointer instead.
 * Creation runs the other way: the managed object exists first and a native clip is bound to it.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/AnimationClipBindings.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace Tarne
{
namespace
{
// Compared with the class ID found for a managed type, to pick out the types that also need their
// script asset.
constexpr int kMonoBehaviourClassID = 114;
}

void AnimationClip_CUSTOM_Internal_CreateAnimationClip(ScriptingObjectPtr self)
{
    // On failure the managed object simply stays unbound.
    AnimationClip* clip = CreateObject<AnimationClip>();
    if (clip == nullptr)
        return;
    // The clip is awakened before it is bound, so the managed object never refers to one that has
    // not been through its load step.
    clip->AwakeFromLoad(kAwakeFromInstantiate);
    Scripting::BindManagedObject(self, clip);
}

float AnimationClip_CUSTOM_get_length(ScriptingObjectPtr self)
{
    // The end of the range, not its width: a clip keyed from 1 s to 3 s is 3 s long.
    AnimationClip* clip = Scripting::ToNativeObjectOrThrow<AnimationClip>(self);
    return clip != nullptr ? clip->GetRange().second : 0.0f;
}

float AnimationClip_CUSTOM_get_startTime(ScriptingObjectPtr self)
{
    AnimationClip* clip = Scripting::ToNativeObjectOrThrow<AnimationClip>(self);
    return clip != nullptr ? clip->GetRange().first : 0.0f;
}

// Length already reports the end of the range, so the two agree: a clip keyed from 1 s to 3 s
// gives 3 for both, and its start time gives 1.
float AnimationClip_CUSTOM_get_stopTime(ScriptingObjectPtr self) { return AnimationClip_CUSTOM_get_length(self); }

void AnimationClip_CUSTOM_SetCurve(ScriptingObjectPtr self, ScriptingStringPtr relativePath, ScriptingObjectPtr type,
                                   ScriptingStringPtr propertyName, ScriptingObjectPtr curve)
{
    AnimationClip* clip = Scripting::ToNativeObjectOrThrow<AnimationClip>(self);
    if (clip == nullptr)
        return;
    // Checked before the type is resolved, so a null type raises instead of reaching the registry
    // lookup.
    if (type == nullptr)
    {
        Scripting::RaiseNullReferenceExceptionWithMessage("(null)");
        return;
    }
    ScriptingManager* scripting = GetScriptingManagerPtr();
    ScriptingClassPtr klass =
        scripting != nullptr ? Scripting::ClassFromSystemType(scripting->GetTypeRegistry(), type) : nullptr;
    // A type that resolves to no class gets -1 and is still passed on to the clip with an empty
    // script reference.
    const int classID = klass != nullptr ? Scripting::ClassIDForManagedClass(klass) : -1;
    PPtr<Object> script;
    // The class ID alone cannot tell one script class from another, so a curve on a script also
    // carries a reference to its MonoScript. For built-in components the reference stays empty.
    if (classID == kMonoBehaviourClassID)
    {
        MonoManager* mono = GetMonoManagerPtr();
        MonoScript* found = mono != nullptr ? mono->FindRuntimeScript(klass) : nullptr;
        // An unknown script class is logged, not raised, and the clip keeps the curves it had.
        if (found == nullptr)
        {
            ErrorAtLine("The script class couldn't be found", __LINE__);
            return;
        }
        script = PPtr<Object>(found);
    }
    clip->SetCurve(ManagedStringArg{relativePath}.ToUtf8(), classID, script, ManagedStringArg{propertyName}.ToUtf8(),
                   Scripting::GetHandlePointer<AnimationCurve>(curve));
}

void AnimationClip_CUSTOM_INTERNAL_CALL_EnsureQuaternionContinuity(ScriptingObjectPtr self)
{
    if (AnimationClip* clip = Scripting::ToNativeObjectOrThrow<AnimationClip>(self))
        clip->EnsureQuaternionContinuity();
}

void AnimationClip_CUSTOM_INTERNAL_CALL_ClearCurves(ScriptingObjectPtr self)
{
    if (AnimationClip* clip = Scripting::ToNativeObjectOrThrow<AnimationClip>(self))
        clip->ClearCurves();
}

void AnimationClip_CUSTOM_AddEvent(ScriptingObjectPtr self, ScriptingObjectPtr event)
{
    AnimationClip* clip = Scripting::ToNativeObjectOrThrow<AnimationClip>(self);
    if (clip == nullptr)
        return;
    // A managed event has a record only while a handler holds it, or when it owns one.
    const AnimationEvent* record = Scripting::GetHandlePointer<AnimationEvent>(event);
    if (record == nullptr)
    {
        Scripting::RaiseNullReferenceExceptionWithMessage("(null)");
        return;
    }
    clip->AddEvent(*record);
}

void AnimationEvent_CUSTOM_Destroy(ScriptingObjectPtr self)
{
    // Without a record there is nothing to free, so a repeated call is harmless.
    if (AnimationEvent* record = Scripting::GetHandlePointer<AnimationEvent>(self))
    {
        TARNE_DELETE(record, kMemAnimation);
        // Clearing the handle after the delete keeps the managed event from pointing at freed
        // memory and makes a second Destroy find null.
        Scripting::SetHandlePointer(self, nullptr);
    }
}
} // namespace Tarne
