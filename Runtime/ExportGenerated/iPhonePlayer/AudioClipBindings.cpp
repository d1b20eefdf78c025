/*
 * Lets scripts create audio clips, query their format and copy samples in and out. A script-made
 * clip takes two steps: Construct_Internal makes an empty native clip with its managed object,
 * then Init_Internal gives it a name, length and format. Sample data is exchanged through a
 * managed float array whose memory is passed directly to the clip, counted in frames and not in
 * single floats.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/AudioClipBindings.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/object.h>

namespace Tarne
{
namespace
{
// Can return null for an object without a native clip, so each caller tests the result and falls
// back to zero or does nothing.
AudioClip* Clip(ScriptingObjectPtr self) { return Scripting::ToNativeObjectOrThrow<AudioClip>(self); }

// Needs a non-null array; callers establish that through Frames, which gives 0 for null.
float* Samples(ScriptingArrayPtr data)
{
    return reinterpret_cast<float*>(mono_array_addr_with_size(data, sizeof(float), 0));
}

// Frames the array holds for the clip's channel count; 0 for a clip without channels (a refused
// script clip), which has no sound to read or write anyway.
unsigned int Frames(const AudioClip& clip, ScriptingArrayPtr data)
{
    // One frame is one sample for every channel, so 1000 floats make 500 stereo frames. The
    // division rounds down: 7 floats in stereo give 3 frames and the last float is left alone.
    const int channels = clip.GetChannelCount();
    if (data == nullptr || channels <= 0)
        return 0;
    return unsigned(Scripting::GetArrayLength(data)) / unsigned(channels);
}
} // namespace

float AudioClip_CUSTOM_get_length(ScriptingObjectPtr self)
{
    const AudioClip* clip = Clip(self);
    return clip != nullptr ? clip->GetLengthSeconds() : 0.0f;
}

int AudioClip_CUSTOM_get_samples(ScriptingObjectPtr self)
{
    const AudioClip* clip = Clip(self);
    return clip != nullptr ? int(clip->GetSampleCount()) : 0;
}

int AudioClip_CUSTOM_get_channels(ScriptingObjectPtr self)
{
    const AudioClip* clip = Clip(self);
    return clip != nullptr ? clip->GetChannelCount() : 0;
}

int AudioClip_CUSTOM_get_frequency(ScriptingObjectPtr self)
{
    const AudioClip* clip = Clip(self);
    return clip != nullptr ? clip->GetFrequency() : 0;
}

MonoBoolean AudioClip_CUSTOM_get_isReadyToPlay(ScriptingObjectPtr self)
{
    const AudioClip* clip = Clip(self);
    return clip != nullptr && clip->IsReadyToPlay();
}

void AudioClip_CUSTOM_GetData(ScriptingObjectPtr self, ScriptingArrayPtr data, int offsetSamples)
{
    AudioClip* clip = Clip(self);
    // A negative offset is refused before the cast to unsigned, which would turn -1 into
    // 4294967295.
    if (clip == nullptr || offsetSamples < 0)
        return;
    // The clip writes straight into the managed array, so the script sees the samples without a
    // further copy. An array shorter than one frame is left untouched.
    if (const unsigned int frames = Frames(*clip, data); frames > 0)
        clip->GetData(Samples(data), frames, unsigned(offsetSamples));
}

void AudioClip_CUSTOM_SetData(ScriptingObjectPtr self, ScriptingArrayPtr data, int offsetSamples)
{
    AudioClip* clip = Clip(self);
    if (clip == nullptr || offsetSamples < 0)
        return;
    // Same limits as GetData, with the samples going from the array into the clip.
    if (const unsigned int frames = Frames(*clip, data); frames > 0)
        clip->SetData(Samples(data), frames, unsigned(offsetSamples));
}

ScriptingObjectPtr AudioClip_CUSTOM_Construct_Internal()
{
    AudioClip* clip = CreateObject<AudioClip>(kMemAudio);
    if (clip == nullptr)
        return nullptr;
    // The new clip is reset to its defaults before a managed object is made for it, so scripts
    // never see it uninitialized.
    clip->Reset();
    return Scripting::GetOrCreateManagedObject(clip);
}

void AudioClip_CUSTOM_Init_Internal(ScriptingObjectPtr self, ScriptingStringPtr name, int lengthSamples, int channels,
                                    int frequency, MonoBoolean is3D, MonoBoolean stream)
{
    // Works on the clip made by Construct_Internal; length is in samples and frequency is passed
    // on as given.
    AudioClip* clip = Clip(self);
    if (clip == nullptr)
        return;
    // The whole channel count is checked: cut to 16 bits, 65537 channels would pass as one.
    clip->InitScriptClip(MonoStringToStdString(name).c_str(), lengthSamples, channels, frequency, is3D, stream);
}
} // namespace Tarne
