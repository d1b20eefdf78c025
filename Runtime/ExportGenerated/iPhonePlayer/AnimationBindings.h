/*
 * Declares the native side of script calls that play, blend, queue and inspect legacy animations.
 * Calls on the component take a managed Animation as self, while the AnimationState group takes a
 * managed state, which a script gets from the lookup or queueing calls. Names travel as managed
 * strings, and modes, layers and wrap modes as plain ints. Sampling a clip on a game object and
 * hashing a name stand apart from both groups.
 */
#pragma once
// Internal calls of the legacy Animation component and its AnimationState handles, and the game
// object's clip sampling. Plain properties are property-binder rows naming the accessors, hence
// the class header.
#include "Runtime/Animation/Legacy/Animation.h"
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
ScriptingObjectPtr Animation_CUSTOM_get_clip(ScriptingObjectPtr self);
void Animation_CUSTOM_set_clip(ScriptingObjectPtr self, ScriptingObjectPtr clip);
// Acts on the whole component; the by-name variant below takes a clip name instead. Rewind comes
// in the same pair.
void Animation_CUSTOM_INTERNAL_CALL_Stop(ScriptingObjectPtr self);
void Animation_CUSTOM_Internal_StopByName(ScriptingObjectPtr self, ScriptingStringPtr name);
void Animation_CUSTOM_Internal_RewindByName(ScriptingObjectPtr self, ScriptingStringPtr name);
void Animation_CUSTOM_INTERNAL_CALL_Rewind(ScriptingObjectPtr self);
void Animation_CUSTOM_INTERNAL_CALL_Sample(ScriptingObjectPtr self);
MonoBoolean Animation_CUSTOM_get_isPlaying(ScriptingObjectPtr self);
// Asks about one named animation, whereas get_isPlaying takes no name and answers for the
// component.
MonoBoolean Animation_CUSTOM_IsPlaying(ScriptingObjectPtr self, ScriptingStringPtr name);
// The result tells the script whether playback started. The mode is a bare int, so the signature
// itself does not restrict it to valid values.
MonoBoolean Animation_CUSTOM_Play(ScriptingObjectPtr self, ScriptingStringPtr name, int mode);
void Animation_CUSTOM_CrossFade(ScriptingObjectPtr self, ScriptingStringPtr name, float fadeLength, int mode);
void Animation_CUSTOM_Blend(ScriptingObjectPtr self, ScriptingStringPtr name, float targetWeight, float fadeLength);
// Unlike CrossFade, which returns nothing, the queued forms hand back a managed object, so the
// script can go on to adjust what it has queued.
ScriptingObjectPtr Animation_CUSTOM_CrossFadeQueued(ScriptingObjectPtr self, ScriptingStringPtr name, float fadeLength,
                                                    int queue, int mode);
ScriptingObjectPtr Animation_CUSTOM_PlayQueued(ScriptingObjectPtr self, ScriptingStringPtr name, int queue, int mode);
// The range is given in whole frames, not in seconds as the state's times are.
void Animation_CUSTOM_AddClip(ScriptingObjectPtr self, ScriptingObjectPtr clip, ScriptingStringPtr newName,
                              int firstFrame, int lastFrame, MonoBoolean addLoopFrame);
void Animation_CUSTOM_RemoveClip(ScriptingObjectPtr self, ScriptingObjectPtr clip);
// Removes by name where RemoveClip takes the clip object; the suffix keeps the two entry points
// apart without overloading.
void Animation_CUSTOM_RemoveClip2(ScriptingObjectPtr self, ScriptingStringPtr name);
MonoBoolean Animation_CUSTOM_PlayDefaultAnimation(ScriptingObjectPtr self, int mode);
void Animation_CUSTOM_INTERNAL_CALL_SyncLayer(ScriptingObjectPtr self, int layer);
ScriptingObjectPtr Animation_CUSTOM_GetState(ScriptingObjectPtr self, ScriptingStringPtr name);
// Pairs with GetStateCount: a script walks the states by index from 0 up to the count.
ScriptingObjectPtr Animation_CUSTOM_GetStateAtIndex(ScriptingObjectPtr self, int index);
int Animation_CUSTOM_GetStateCount(ScriptingObjectPtr self);

// From here on self is a managed AnimationState, not the component.
MonoBoolean AnimationState_CUSTOM_get_enabled(ScriptingObjectPtr self);
void AnimationState_CUSTOM_set_enabled(ScriptingObjectPtr self, MonoBoolean value);
void AnimationState_CUSTOM_set_weight(ScriptingObjectPtr self, float value);
int AnimationState_CUSTOM_get_wrapMode(ScriptingObjectPtr self);
void AnimationState_CUSTOM_set_wrapMode(ScriptingObjectPtr self, int value);
float AnimationState_CUSTOM_get_time(ScriptingObjectPtr self);
void AnimationState_CUSTOM_set_time(ScriptingObjectPtr self, float value);
void AnimationState_CUSTOM_set_normalizedTime(ScriptingObjectPtr self, float value);
float AnimationState_CUSTOM_get_speed(ScriptingObjectPtr self);
void AnimationState_CUSTOM_set_speed(ScriptingObjectPtr self, float value);
float AnimationState_CUSTOM_get_length(ScriptingObjectPtr self);
void AnimationState_CUSTOM_set_layer(ScriptingObjectPtr self, int value);
ScriptingObjectPtr AnimationState_CUSTOM_get_clip(ScriptingObjectPtr self);
// The transform arrives as a managed object; recursive is a byte-sized managed boolean, to be
// tested against zero.
void AnimationState_CUSTOM_AddMixingTransform(ScriptingObjectPtr self, ScriptingObjectPtr mix, MonoBoolean recursive);
ScriptingStringPtr AnimationState_CUSTOM_get_name(ScriptingObjectPtr self);
void AnimationState_CUSTOM_set_blendMode(ScriptingObjectPtr self, int value);

// Here self is the game object, and the clip is passed in directly instead of being looked up by
// name.
void GameObject_CUSTOM_SampleAnimation(ScriptingObjectPtr self, ScriptingObjectPtr clip, float time);

// The hash of state and tag names: the CRC-32 of the name's UTF-8 bytes (ASCII names hash their
// characters as bytes); 0 for null.
int Animator_CUSTOM_StringToHash(ScriptingStringPtr name);
} // namespace Tarne
