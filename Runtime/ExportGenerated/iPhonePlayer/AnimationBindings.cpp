/*
 * Entry points through which managed scripts drive the legacy animation component and its states,
 * sample a clip on a game object, and hash names. Each call resolves its managed object to a
 * native one, converts strings and booleans, forwards to the native method and wraps a returned
 * object for the script. Components and clips are resolved through the object mapping, whereas
 * animation states are reached through a raw pointer held in a handle wrapper. Where resolving
 * yields null, the call does nothing or returns false, zero or null.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/AnimationBindings.h"

#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/Animation/Legacy/SampleAnimation.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Utilities/CRC32.h"

namespace Tarne
{
namespace
{
// Raises a managed exception when the component cannot be resolved. Callers still test for null,
// so if control comes back after the raise they leave without touching the component.
Animation* Self(ScriptingObjectPtr self) { return Scripting::ToNativeObjectOrThrow<Animation>(self); }

// Gives the native side its own UTF-8 copy, so it does not depend on the managed string staying in
// place.
std::string Name(ScriptingStringPtr name) { return ManagedStringArg{name}.ToUtf8(); }

// States are not mapped like components and clips; their wrapper is a handle of the AnimationState
// class around the native pointer, which State() reads back.
ScriptingObjectPtr StateWrapper(AnimationState* state)
{
    return Scripting::GetOrCreateHandleWrapper(state, Scripting::GetCommonClass(kCommonAnimationState));
}

// A handle without its state raises NullReferenceException with an empty message.
AnimationState* State(ScriptingObjectPtr self)
{
    // The pointer is null once the handle has lost its state, so a script may still hold a wrapper
    // that can no longer be used.
    AnimationState* state = Scripting::GetHandlePointer<AnimationState>(self);
    if (state == nullptr)
        Scripting::RaiseNullReferenceExceptionWithMessage("%s", "");
    return state;
}
} // namespace

ScriptingObjectPtr Animation_CUSTOM_get_clip(ScriptingObjectPtr self)
{
    Animation* animation = Self(self);
    // The component refers to its clip through a PPtr, which is dereferenced first and then mapped
    // to the managed object.
    return animation != nullptr ? Scripting::GetOrCreateManagedObject(animation->GetClip().Deref()) : nullptr;
}

void Animation_CUSTOM_set_clip(ScriptingObjectPtr self, ScriptingObjectPtr clip)
{
    if (Animation* animation = Self(self))
        animation->SetClip(PPtr<AnimationClip>(Scripting::ToNativeObject<AnimationClip>(clip)));
}

void Animation_CUSTOM_INTERNAL_CALL_Stop(ScriptingObjectPtr self)
{
    if (Animation* animation = Self(self))
        animation->Stop();
}

void Animation_CUSTOM_Internal_StopByName(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    if (Animation* animation = Self(self))
        animation->StopByName(Name(name));
}

void Animation_CUSTOM_Internal_RewindByName(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    if (Animation* animation = Self(self))
        animation->RewindByName(Name(name));
}

void Animation_CUSTOM_INTERNAL_CALL_Rewind(ScriptingObjectPtr self)
{
    if (Animation* animation = Self(self))
        animation->Rewind();
}

void Animation_CUSTOM_INTERNAL_CALL_Sample(ScriptingObjectPtr self)
{
    if (Animation* animation = Self(self))
        animation->Sample();
}

MonoBoolean Animation_CUSTOM_get_isPlaying(ScriptingObjectPtr self)
{
    Animation* animation = Self(self);
    // The null test comes first and short-circuits, so a component that did not resolve reads as
    // not playing.
    return animation != nullptr && animation->IsPlaying();
}

MonoBoolean Animation_CUSTOM_IsPlaying(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Animation* animation = Self(self);
    return animation != nullptr && animation->IsPlaying(Name(name));
}

MonoBoolean Animation_CUSTOM_Play(ScriptingObjectPtr self, ScriptingStringPtr name, int mode)
{
    Animation* animation = Self(self);
    // False means either that the component did not resolve or that the native Play reported
    // failure; the script sees no difference.
    return animation != nullptr && animation->Play(Name(name), mode);
}

void Animation_CUSTOM_CrossFade(ScriptingObjectPtr self, ScriptingStringPtr name, float fadeLength, int mode)
{
    if (Animation* animation = Self(self))
        animation->CrossFade(Name(name), fadeLength, mode);
}

void Animation_CUSTOM_Blend(ScriptingObjectPtr self, ScriptingStringPtr name, float targetWeight, float fadeLength)
{
    if (Animation* animation = Self(self))
        animation->Blend(Name(name), targetWeight, fadeLength);
}

ScriptingObjectPtr Animation_CUSTOM_CrossFadeQueued(ScriptingObjectPtr self, ScriptingStringPtr name, float fadeLength,
                                                    int queue, int mode)
{
    Animation* animation = Self(self);
    // Returns the state made for the queued playback, not the one looked up by name, so the script
    // can adjust this playback through it.
    return animation != nullptr ? StateWrapper(animation->QueueCrossFade(Name(name), fadeLength, queue, mode)) : nullptr;
}

// Playing from the queue is a queued cross-fade of length 0, so both calls share one path,
// including the resolving of self and the wrapping of the result.
ScriptingObjectPtr Animation_CUSTOM_PlayQueued(ScriptingObjectPtr self, ScriptingStringPtr name, int queue, int mode)
{
    return Animation_CUSTOM_CrossFadeQueued(self, name, 0.0f, queue, mode);
}

void Animation_CUSTOM_AddClip(ScriptingObjectPtr self, ScriptingObjectPtr clip, ScriptingStringPtr newName,
                              int firstFrame, int lastFrame, MonoBoolean addLoopFrame)
{
    Animation* animation = Self(self);
    if (animation == nullptr)
        return;
    // The clip must resolve as well, since it is passed on by reference; a null one raises instead
    // of being ignored.
    if (AnimationClip* native = Scripting::ToNativeObjectOrThrow<AnimationClip>(clip))
        animation->AddClip(*native, Name(newName), firstFrame, lastFrame, addLoopFrame != 0);
}

void Animation_CUSTOM_RemoveClip(ScriptingObjectPtr self, ScriptingObjectPtr clip)
{
    if (Animation* animation = Self(self))
        animation->RemoveClip(Scripting::ToNativeObject<AnimationClip>(clip));
}

void Animation_CUSTOM_RemoveClip2(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    if (Animation* animation = Self(self))
        animation->RemoveClipByName(Name(name));
}

MonoBoolean Animation_CUSTOM_PlayDefaultAnimation(ScriptingObjectPtr self, int mode)
{
    Animation* animation = Self(self);
    return animation != nullptr && animation->PlayDefaultAnimation(mode);
}

void Animation_CUSTOM_INTERNAL_CALL_SyncLayer(ScriptingObjectPtr self, int layer)
{
    if (Animation* animation = Self(self))
        animation->AddSyncedLayer(layer);
}

ScriptingObjectPtr Animation_CUSTOM_GetState(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Animation* animation = Self(self);
    // Unlike the look-up by index below, a null state raises no exception here; it goes on to
    // StateWrapper as it is.
    return animation != nullptr ? StateWrapper(animation->GetState(Name(name))) : nullptr;
}

ScriptingObjectPtr Animation_CUSTOM_GetStateAtIndex(ScriptingObjectPtr self, int index)
{
    Animation* animation = Self(self);
    if (animation == nullptr)
        return nullptr;
    AnimationState* state = animation->GetStateAtIndex(index);
    // The bounds test is the null result of the native look-up, so the index needs no check of its
    // own beforehand. The return keeps a null state away from the wrapper.
    if (state == nullptr)
    {
        Scripting::RaiseTarneException("Animation State out of bounds!");
        return nullptr;
    }
    return StateWrapper(state);
}

int Animation_CUSTOM_GetStateCount(ScriptingObjectPtr self)
{
    Animation* animation = Self(self);
    return animation != nullptr ? animation->GetStateCount() : 0;
}

MonoBoolean AnimationState_CUSTOM_get_enabled(ScriptingObjectPtr self)
{
    AnimationState* state = State(self);
    return state != nullptr && state->IsEnabled();
}

void AnimationState_CUSTOM_set_enabled(ScriptingObjectPtr self, MonoBoolean value)
{
    if (AnimationState* state = State(self))
        state->SetEnabled(value != 0, GetAnimationManagerTime());
}

void AnimationState_CUSTOM_set_weight(ScriptingObjectPtr self, float value)
{
    if (AnimationState* state = State(self))
        state->SetWeight(value);
}

int AnimationState_CUSTOM_get_wrapMode(ScriptingObjectPtr self)
{
    AnimationState* state = State(self);
    return state != nullptr ? state->GetWrapMode() : 0;
}

void AnimationState_CUSTOM_set_wrapMode(ScriptingObjectPtr self, int value)
{
    if (AnimationState* state = State(self))
        state->SetWrapMode(value);
}

float AnimationState_CUSTOM_get_time(ScriptingObjectPtr self)
{
    AnimationState* state = State(self);
    // Scripts get the time as a float, which is coarser the larger it grows: around 100000 seconds
    // neighbouring values are 1/128 of a second apart.
    return state != nullptr ? float(state->GetTime()) : 0.0f;
}

void AnimationState_CUSTOM_set_time(ScriptingObjectPtr self, float value)
{
    if (AnimationState* state = State(self))
        state->SetTime(value);
}

void AnimationState_CUSTOM_set_normalizedTime(ScriptingObjectPtr self, float value)
{
    if (AnimationState* state = State(self))
        state->SetNormalizedTime(value);
}

float AnimationState_CUSTOM_get_speed(ScriptingObjectPtr self)
{
    AnimationState* state = State(self);
    return state != nullptr ? state->GetSpeed() : 0.0f;
}

void AnimationState_CUSTOM_set_speed(ScriptingObjectPtr self, float value)
{
    if (AnimationState* state = State(self))
        state->SetSpeed(value);
}

float AnimationState_CUSTOM_get_length(ScriptingObjectPtr self)
{
    AnimationState* state = State(self);
    return state != nullptr ? state->GetLength() : 0.0f;
}

void AnimationState_CUSTOM_set_layer(ScriptingObjectPtr self, int value)
{
    if (AnimationState* state = State(self))
        state->SetLayer(value);
}

ScriptingObjectPtr AnimationState_CUSTOM_get_clip(ScriptingObjectPtr self)
{
    AnimationState* state = State(self);
    // GetClip already yields what the mapping takes, so no dereference is needed as in the
    // component's getter.
    return state != nullptr ? Scripting::GetOrCreateManagedObject(state->GetClip()) : nullptr;
}

void AnimationState_CUSTOM_AddMixingTransform(ScriptingObjectPtr self, ScriptingObjectPtr mix, MonoBoolean recursive)
{
    AnimationState* state = State(self);
    if (state == nullptr)
        return;
    // The state is resolved before the transform, so a bad state is reported first. The transform
    // is passed as its instance ID, not as a pointer, so the call hands over no reference that
    // could dangle.
    if (Transform* transform = Scripting::ToNativeObjectOrThrow<Transform>(mix))
        state->AddMixingTransform(transform->GetInstanceID(), recursive != 0);
}

ScriptingStringPtr AnimationState_CUSTOM_get_name(ScriptingObjectPtr self)
{
    AnimationState* state = State(self);
    // Builds a new managed string for each read, so scripts that poll the name allocate each time.
    return state != nullptr ? MonoStringNew(state->GetName()) : nullptr;
}

void AnimationState_CUSTOM_set_blendMode(ScriptingObjectPtr self, int value)
{
    if (AnimationState* state = State(self))
        state->SetBlendMode(value);
}

// Works on the game object itself and asks for no animation component. Both objects must resolve,
// the game object first, and the clip's own wrap mode decides how a time outside its length is
// treated.
void GameObject_CUSTOM_SampleAnimation(ScriptingObjectPtr self, ScriptingObjectPtr clip, float time)
{
    GameObject* go = Scripting::ToNativeObjectOrThrow<GameObject>(self);
    if (go == nullptr)
        return;
    if (AnimationClip* native = Scripting::ToNativeObjectOrThrow<AnimationClip>(clip))
        SampleAnimation(*go, *native, time, native->GetWrapMode());
}

int Animator_CUSTOM_StringToHash(ScriptingStringPtr name)
{
    // A null name hashes to 0 instead of raising.
    if (name == nullptr)
        return 0;
    const std::string bytes = MonoStringToStdString(name);
    // The unsigned 32-bit checksum is returned as a signed int with the same bits, so values from
    // 0x80000000 up turn negative: 0xFFFFFFFF becomes -1. The hash covers the converted bytes, so
    // names that differ only in case give different input.
    return static_cast<int>(ComputeCRC32(bytes.data(), bytes.size()));
}
} // namespace Tarne
