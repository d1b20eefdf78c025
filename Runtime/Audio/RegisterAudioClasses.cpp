/*
 * Hooks the static setup and teardown of the audio classes into the class registry, then installs
 * the factory for script filters.
 */
#include "Runtime/Audio/RegisterAudioClasses.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"

namespace Tarne
{
void RegisterAudioClasses()
{
    RegisterClassCallbacks<AudioManager, &AudioManager::InitializeClass, nullptr, &AudioManager::CleanupClass>();
    RegisterClassCallbacks<AudioClip, &AudioClip::InitializeClass, nullptr, &AudioClip::CleanupClass>();
    // AudioBehaviour, the base of AudioSource, passes no callbacks; the other four pass an
    // InitializeClass and a CleanupClass, with null for the callback between them.
    RegisterClassCallbacks<AudioBehaviour>();
    RegisterClassCallbacks<AudioSource, &AudioSource::InitializeClass, nullptr, &AudioSource::CleanupClass>();
    RegisterClassCallbacks<AudioListener, &AudioListener::InitializeClass, nullptr, &AudioListener::CleanupClass>();
    // Behaviours whose scripts read audio blocks get their filters from here on.
    AudioCustomFilter::InstallFactory();
}
} // namespace Tarne
