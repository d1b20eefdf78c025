/*
 * Forwards three engine service calls to the manager, which is looked up afresh each time, so
 * these hooks hold no pointer that could outlive it.
 */
#include "Runtime/Audio/AudioManagerServices.h"

#include "Runtime/Audio/AudioManager.h"

namespace Tarne
{
void AudioManagerServices::FixedUpdate()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FixedUpdate();
}

void AudioManagerServices::Update()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->Update();
}

void AudioManagerServices::SetPause(bool pause)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(pause);
}
} // namespace Tarne
