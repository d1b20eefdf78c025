#pragma once
// Internal calls of AudioClip: its length and format, sample access through float arrays, and
// clips made by scripts.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <mono/utils/mono-publib.h>

namespace Tarne
{
float AudioClip_CUSTOM_get_length(ScriptingObjectPtr self);
int AudioClip_CUSTOM_get_samples(ScriptingObjectPtr self);
int AudioClip_CUSTOM_get_channels(ScriptingObjectPtr self);
int AudioClip_CUSTOM_get_frequency(ScriptingObjectPtr self);
MonoBoolean AudioClip_CUSTOM_get_isReadyToPlay(ScriptingObjectPtr self);
void AudioClip_CUSTOM_GetData(ScriptingObjectPtr self, ScriptingArrayPtr data, int offsetSamples);
void AudioClip_CUSTOM_SetData(ScriptingObjectPtr self, ScriptingArrayPtr data, int offsetSamples);
ScriptingObjectPtr AudioClip_CUSTOM_Construct_Internal();
void AudioClip_CUSTOM_Init_Internal(ScriptingObjectPtr self, ScriptingStringPtr name, int lengthSamples, int channels,
                                    int frequency, MonoBoolean is3D, MonoBoolean stream);
} // namespace Tarne
