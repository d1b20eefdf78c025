/*
 * Carries script calls on audio sources over to the native AudioSource. The instance calls resolve
 * their receiver through the Source helper and test the pointer before they forward anything;
 * getters fall back to zero, false or null when no native object comes back. Clips given as
 * arguments use the conversion that does not raise. Setting the pitch checks the value before the
 * receiver, and the listener's volume has no receiver at all: it goes to the audio manager.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/AudioSourceBindings.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Utilities/Logging.h"

#include <cmath>

namespace Tarne
{
namespace
{
// Raising does not leave the native caller: a null pointer still comes back for a dead receiver,
// so a caller must test the result before using it.
AudioSource* Source(ScriptingObjectPtr self) { return Scripting::ToNativeObjectOrThrow<AudioSource>(self); }

// One 44100th: the script's delay counts samples at 44.1 kHz whatever the output's rate.
constexpr double kSecondsPerDelaySample = 0.000022675736961451248;
} // namespace

float AudioSource_CUSTOM_get_volume(ScriptingObjectPtr self)
{
    const AudioSource* source = Source(self);
    return source != nullptr ? source->GetVolume() : 0.0f;
}

void AudioSource_CUSTOM_set_volume(ScriptingObjectPtr self, float volume)
{
    if (AudioSource* source = Source(self))
        source->SetVolume(volume);
}

float AudioSource_CUSTOM_get_pitch(ScriptingObjectPtr self)
{
    const AudioSource* source = Source(self);
    return source != nullptr ? source->GetPitch() : 0.0f;
}

void AudioSource_CUSTOM_set_pitch(ScriptingObjectPtr self, float pitch)
{
    // Tested before the receiver is resolved, so a non-finite pitch on a destroyed source logs a
    // warning and raises nothing.
    if (std::isinf(pitch) || std::isnan(pitch))
    {
        // The conversion that does not raise is enough here, as the object only labels the
        // warning; without one the ID is 0.
        AudioSource* alive = Scripting::ToNativeObject<AudioSource>(self);
        WarningAtLine(std::isinf(pitch) ? "Attempt to set pitch to infinite value from script ignored!"
                                        : "Attempt to set pitch to NaN value from script ignored!",
                      __LINE__, alive != nullptr ? alive->GetInstanceID() : 0);
        return;
    }
    if (AudioSource* source = Source(self))
        source->SetPitch(pitch);
}

ScriptingObjectPtr AudioSource_CUSTOM_get_clip(ScriptingObjectPtr self)
{
    const AudioSource* source = Source(self);
    AudioClip* clip = source != nullptr ? source->GetClip() : nullptr;
    return clip != nullptr ? Scripting::GetOrCreateManagedObject(clip) : nullptr;
}

void AudioSource_CUSTOM_set_clip(ScriptingObjectPtr self, ScriptingObjectPtr clip)
{
    // The converted clip is handed on without a null test, unlike in PlayOneShot, so a null result
    // reaches SetClip.
    if (AudioSource* source = Source(self))
        source->SetClip(Scripting::ToNativeObject<AudioClip>(clip));
}

// The delay is unsigned, so it becomes a double before the minus sign; negating the integer would
// wrap to a huge positive number. A delay of 44100 arrives at the source as -1.0 second, 22050 as
// -0.5.
void AudioSource_CUSTOM_Play(ScriptingObjectPtr self, uint64_t delay)
{
    AudioSource* source = Source(self);
    if (source == nullptr)
        return;
    // The warning does not stop the call; playback still starts with the delay.
    if (delay != 0)
        WarningAtLine("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                      __LINE__, source->GetInstanceID());
    // A negative time is a delay from the next audio update; a positive one would be an absolute
    // point of the DSP timeline, long past.
    source->Play(-double(delay) * kSecondsPerDelaySample);
}

void AudioSource_CUSTOM_Stop(ScriptingObjectPtr self)
{
    if (AudioSource* source = Source(self))
        source->Stop(true);
}

void AudioSource_CUSTOM_INTERNAL_CALL_Pause(ScriptingObjectPtr self)
{
    if (AudioSource* source = Source(self))
        source->Pause();
}

MonoBoolean AudioSource_CUSTOM_get_isPlaying(ScriptingObjectPtr self)
{
    AudioSource* source = Source(self);
    return source != nullptr && source->IsPlaying();
}

void AudioSource_CUSTOM_PlayOneShot(ScriptingObjectPtr self, ScriptingObjectPtr clip, float volumeScale)
{
    AudioSource* source = Source(self);
    // A clip without a native object is skipped silently, while a dead receiver has already raised
    // by this point.
    AudioClip* native = Scripting::ToNativeObject<AudioClip>(clip);
    if (source != nullptr && native != nullptr)
        source->PlayOneShot(*native, volumeScale);
}

void AudioSource_CUSTOM_set_loop(ScriptingObjectPtr self, MonoBoolean loop)
{
    // MonoBoolean is an integer type, so any non-zero value counts as true.
    if (AudioSource* source = Source(self))
        source->SetLoop(loop != 0);
}

void AudioSource_CUSTOM_set_playOnAwake(ScriptingObjectPtr self, MonoBoolean playOnAwake)
{
    if (AudioSource* source = Source(self))
        source->SetPlayOnAwake(playOnAwake != 0);
}

void AudioSource_CUSTOM_set_mute(ScriptingObjectPtr self, MonoBoolean mute)
{
    if (AudioSource* source = Source(self))
        source->SetMute(mute != 0);
}

void AudioSource_CUSTOM_set_maxDistance(ScriptingObjectPtr self, float distance)
{
    if (AudioSource* source = Source(self))
        source->SetMaxDistance(distance);
}

void AudioSource_CUSTOM_set_rolloffMode(ScriptingObjectPtr self, int mode)
{
    if (AudioSource* source = Source(self))
        source->SetRolloffMode(mode);
}

void AudioListener_CUSTOM_set_volume(float volume)
{
    // Without an audio manager the new volume is dropped.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetVolume(volume);
}
} // namespace Tarne
