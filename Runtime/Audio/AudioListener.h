#pragma once
// The ear of the kit's 3D mix. Enabled listeners join the manager's list; the first is the active
// listener the sources measure pan-level and spread distances from, and every listener hands the
// kit its position, velocity and orientation as kit listener 0. Script filters on its game object
// sit on the kit's master group and so process the whole mix. Main thread only.

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioSourceEntry.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
class AudioListener : public AudioBehaviour, public AudioListenerEntry
{
public:
    static constexpr std::string_view kClassName = "AudioListener";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = AudioBehaviour;

    AudioListener(MemLabelId memLabel, ObjectCreationMode mode) : AudioBehaviour(memLabel, mode) {}
    ~AudioListener() override;
    int GetClassIDVirtual() const override { return kClassID; }

    // Registers "OnDidAddComponent", so a script filter added later is attached.
    static void InitializeClass();
    static void CleanupClass() {}

    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void AttachFilters();
    void UpdateAttributes();
    const Vector3f& GetLastPosition() const { return m_LastPosition; }

private:
    void AudioUpdate() override { Update(); }
    void AudioFixedUpdate() override { FixedUpdate(); }
    void ReattachFilters() override { AttachFilters(); }

    Vector3f m_LastPosition;
};
} // namespace Tarne
