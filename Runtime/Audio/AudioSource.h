#pragma once
// The component that plays sound in the scene: its clip on one main kit channel, any number of
// one-shot channels, or, without a clip, the output of a script filter on its game object. Its
// channels and script filters run through its own "Dry Group" and "Wet Group" under "MainMix".
// Each frame or fixed step it hands the kit its position, velocity, cone, pan level and spread;
// the kit's rolloff callback asks it for a gain by distance. Main thread only, except
// EvaluateRolloff (see there).

#include "External/AudioKit/System.h"
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioSourceEntry.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/Vector3f.h"

#include <memory>
#include <vector>

namespace Tarne
{
class AudioClip;

class AudioSource : public AudioBehaviour, public AudioSourceEntry
{
public:
    static constexpr std::string_view kClassName = "AudioSource";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = AudioBehaviour;

    enum RolloffMode : int32_t
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2,
    };

    AudioSource(MemLabelId memLabel, ObjectCreationMode mode);
    ~AudioSource() override;
    int GetClassIDVirtual() const override { return kClassID; }

    // Registers "OnDidAddComponent", so a script filter added later joins the chain.
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int deactivateMode) override;
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    TARNE_DECLARE_TRANSFERS();

    // time: 0 at the manager's next update; < 0 a delay of -time seconds from then; > 0 absolute
    // seconds on the pause-free DSP timeline.
    void Play(double time = 0.0);
    void PlayOneShot(AudioClip& clip, float volumeScale = 1.0f);
    void Stop(bool stopOneShots);
    void Pause() override;
    bool IsPlaying() override;

    void ApplySettings();
    float EvaluateRolloff(float distance) override;
    bool Update3DAttributes(AudioKit::Channel channel);
    void SetupGroups();
    void AttachFilters();
    void ReleaseGroups();
    // Manager close: stop, release the script filters' units and the groups.
    void Cleanup();
    void OnChannelReleased() override;
    void OnChannelReleased(AudioKit::Channel channel);
    void ShiftScheduledStart(uint64_t delta);
    void PauseOneShots();
    void ApplyPauseToOneShots();

    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    float GetPitch() const { return m_Pitch; }
    // NaN and infinities are refused with an error.
    void SetPitch(float pitch);
    AudioClip* GetClip() const;
    // Another clip (or none) stops the source with its one-shots first.
    void SetClip(AudioClip* clip);
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop);
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }
    bool GetMute() const { return m_Mute; }
    void SetMute(bool mute);
    int GetPriority() const { return m_Priority; }
    void SetPriority(int priority);
    float GetDopplerLevel() const { return m_DopplerLevel; }
    void SetDopplerLevel(float level);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);
    float GetPan() const { return m_Pan; }
    void SetPan(float pan);
    int GetRolloffMode() const { return m_RolloffMode; }
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    bool GetBypassEffects() const { return m_BypassEffects; }
    void SetBypassEffects(bool bypass);
    void SetConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    AnimationCurve& GetRolloffCurve() { return m_RolloffCurve; }
    AnimationCurve& GetPanLevelCurve() { return m_PanLevelCurve; }
    AnimationCurve& GetSpreadCurve() { return m_SpreadCurve; }

    AudioKit::Channel GetChannel() override { return m_Channel; }
    AudioKit::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    AudioKit::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    size_t GetOneShotCount() const { return m_OneShots.size(); }
    AudioKit::Channel GetOneShotChannel(size_t index) const { return m_OneShots[index]->channel; }

private:
    struct OneShot : AudioOneShot
    {
        AudioClip* clip = nullptr;
        float volumeScale = 1.0f;
    };
    // AudioSourceEntry.
    void PlayAgain() override;
    void SetOneShotsPaused(bool paused) override;
    bool IsPausedByScript() const override { return m_PausedByScript; }
    void AudioUpdate() override { Update(); }
    void AudioFixedUpdate() override { FixedUpdate(); }
    void ReleaseForClose() override { Cleanup(); }
    void AwakeAfterRestart() override;

    // Each pushes its stored value to the main channel and every one-shot channel.
    template <class Fn>
    void ForEachChannel(Fn&& fn);
    void ApplyPitch();
    void ApplyVolume();
    void AssignChannelGroup(AudioKit::Channel channel);
    void CollectFilterUnits(std::vector<AudioKit::DSP*>& units, bool create);
    void RemoveFiltersAndLeaveManager();
    void ClearPlayedFilter();
    void UpdatePlayback();
    // Nothing for a disabled or inactive source; else warns and answers false.
    bool CanPlay();
    void StopOneShot(size_t index);

    // Serialized.
    PPtr<AudioClip> m_Clip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    int m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan = 0.0f;
    int m_RolloffMode = kRolloffLogarithmic;
    bool m_BypassEffects = false;
    AnimationCurve m_RolloffCurve;
    AnimationCurve m_PanLevelCurve;
    AnimationCurve m_SpreadCurve;

    // Degrees; the outside volume in [0, 1].
    float m_ConeInsideAngle = 360.0f;
    float m_ConeOutsideAngle = 360.0f;
    float m_ConeOutsideVolume = 1.0f;
    AudioKit::Channel m_Channel;
    std::vector<std::unique_ptr<OneShot>> m_OneShots; // records stay put: their address is channel user data
    AudioKit::ChannelGroup* m_DryGroup = nullptr;
    AudioKit::ChannelGroup* m_WetGroup = nullptr;
    AudioKit::DSP* m_PlayedFilterUnit = nullptr; // the script filter played as the signal, or null
    bool m_PausedByScript = true;
    Vector3f m_LastPosition;
};

// The source of a channel from its user data: null for none; a one-shot record's owner when
// bit 0 is set.
AudioSource* AudioSourceFromChannel(AudioKit::Channel channel);
} // namespace Tarne
