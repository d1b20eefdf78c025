/*
 * Declares the functions that stand behind the scripts' audio methods. Their parameter lists must
 * match the managed declarations, which the C++ compiler cannot see: receiver first, objects as
 * managed references, truth values as MonoBoolean.
 */
#pragma once
// Internal calls of AudioSource and AudioListener: playback control, the source's settings and the
// volume of the game mix.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <mono/utils/mono-publib.h>

#include <cstdint>

namespace Tarne
{
float AudioSource_CUSTOM_get_volume(ScriptingObjectPtr self);
void AudioSource_CUSTOM_set_volume(ScriptingObjectPtr self, float volume);
float AudioSource_CUSTOM_get_pitch(ScriptingObjectPtr self);
// An infinite or NaN pitch is ignored with a warning and the source keeps its old one.
void AudioSource_CUSTOM_set_pitch(ScriptingObjectPtr self, float pitch);
ScriptingObjectPtr AudioSource_CUSTOM_get_clip(ScriptingObjectPtr self);
void AudioSource_CUSTOM_set_clip(ScriptingObjectPtr self, ScriptingObjectPtr clip);
// The delay counts samples at 44.1 kHz, so 22050 is half a second; any value but 0 also logs a
// deprecation warning.
void AudioSource_CUSTOM_Play(ScriptingObjectPtr self, uint64_t delay);
void AudioSource_CUSTOM_Stop(ScriptingObjectPtr self);
void AudioSource_CUSTOM_INTERNAL_CALL_Pause(ScriptingObjectPtr self);
MonoBoolean AudioSource_CUSTOM_get_isPlaying(ScriptingObjectPtr self);
// Does nothing when the clip has no native object.
void AudioSource_CUSTOM_PlayOneShot(ScriptingObjectPtr self, ScriptingObjectPtr clip, float volumeScale);
void AudioSource_CUSTOM_set_loop(ScriptingObjectPtr self, MonoBoolean loop);
void AudioSource_CUSTOM_set_playOnAwake(ScriptingObjectPtr self, MonoBoolean playOnAwake);
void AudioSource_CUSTOM_set_mute(ScriptingObjectPtr self, MonoBoolean mute);
void AudioSource_CUSTOM_set_maxDistance(ScriptingObjectPtr self, float distance);
void AudioSource_CUSTOM_set_rolloffMode(ScriptingObjectPtr self, int mode);
void AudioListener_CUSTOM_set_volume(float volume);
} // namespace Tarne
