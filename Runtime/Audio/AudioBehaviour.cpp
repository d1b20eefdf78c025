/*
 * Settles the velocity mode lazily: without a game object it stays undecided, and a later call
 * tries again.
 */
#include "Runtime/Audio/AudioBehaviour.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameObject.h"

namespace Tarne
{
bool AudioBehaviour::UsesVelocityUpdateMode(int wanted)
{
    if (m_VelocityUpdateMode == kVelocityUndecided && GetGameObjectPtr() != nullptr)
        m_VelocityUpdateMode = AudioManager::GetVelocityUpdateMode(GetGameObject());
    return m_VelocityUpdateMode == wanted;
}
} // namespace Tarne
