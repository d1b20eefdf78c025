#include "Runtime/Audio/RegisterAudioClasses.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"

namespace Tarne
{
void RegisterAudioClasses()
{
    RegisterClassCallbacks<AudioManager, &AudioManager::InitializeClass, nullptr, &AudioManager::CleanupClass>();
    RegisterClassCallbacks<AudioClip, &AudioClip::InitializeClass, nullptr, &AudioClip::CleanupClass>();
}
} // namespace Tarne
