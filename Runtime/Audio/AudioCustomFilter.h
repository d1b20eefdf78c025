#pragma once
// A script's audio filter: the kit DSP unit of a MonoBehaviour whose script has OnAudioFilterRead.
// Its read callback runs on the kit's mixer thread and hands each block to the script through the
// manager's pinned filter array. A unit is bypassed from creation until its behaviour is enabled.
// The behaviour owns its filter; creation, release and bypass changes happen on the main thread.

#include "External/AudioKit/System.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/IntrusiveList.h"

#include <atomic>

namespace Tarne
{
class AudioSource;

class AudioCustomFilter : public MonoBehaviourAudioFilter
{
public:
    explicit AudioCustomFilter(MonoBehaviour& owner);
    ~AudioCustomFilter() override;
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // Installs the factory the behaviours make their filters with.
    static void InstallFactory();

    AudioKit::DSP* GetUnit() override;
    AudioKit::DSP* PeekUnit() const override { return m_Unit; }
    void SetBypass(bool bypass) override;
    void OnOwnerEnabled() override;
    // Stops the source that plays this filter, then releases the unit.
    void ReleaseUnit();

    MonoBehaviour& GetOwner() const { return m_Owner; }
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }

    // The kit system goes: every filter forgets its unit, which the system frees with itself.
    static void ForgetAllUnits();

    // One block on the mixer thread: frames x channels interleaved floats from in to out. The input
    // passes through unchanged when the owner is disabled, the script throws or the block does not
    // fit the filter array.
    void Read(const float* in, float* out, unsigned int frames, int channels);

private:
    void CreateUnit();

    MonoBehaviour& m_Owner;
    ScriptingDomainPtr m_Domain = nullptr;
    AudioKit::DSP* m_Unit = nullptr;
    AudioSource* m_PlayingSource = nullptr;
    std::atomic<bool> m_ReportedOversizedBlock{false};
    ListNode<AudioCustomFilter> m_LiveNode{this}; // every filter with a unit
};

// The kit's read callback of every script filter unit; the unit's user data is its filter.
AudioKit::Result AudioCustomFilterReadCallback(AudioKit::DSPState* state, float* in, float* out, unsigned int frames,
                                               int inChannels, int outChannels);
} // namespace Tarne
