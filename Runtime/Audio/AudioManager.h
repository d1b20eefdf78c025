#pragma once
// The project's audio: owns the kit's system and its group tree ("MainMix" and "IgnoreMix" under
// the master, "Preview"), starts, restarts and closes the kit, applies the project's audio
// settings, keeps the lists of listeners and of playing, pause-held and scheduled sources, runs the
// per-frame and per-fixed-step updates and the global pause with its DSP-clock accounting, and
// holds the script audio buffer pool. Main thread only; the kit's callbacks run on its threads.

#include "External/AudioKit/System.h"
#include "Runtime/Audio/AudioSourceEntry.h"
#include "Runtime/Audio/ScriptAudioBufferPool.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tarne
{
class GameObject;

class AudioManager : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "AudioManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    static constexpr int kMaxChannels = 100;
    static constexpr unsigned int kStreamBufferBytes = 64000;
    static constexpr size_t kReaderArrayElements = 4096;

    AudioManager(MemLabelId memLabel, ObjectCreationMode mode);
    ~AudioManager() override;
    int GetClassIDVirtual() const override { return kClassID; }

    // The class's start and end: the output override set for the run is forgotten at cleanup.
    static void InitializeClass() {}
    static void CleanupClass();

    void Reset() override;
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    bool InitAudioSystem();
    bool ConfigureOutput();
    void CloseAudioSystem();
    void ReloadAudioSystem();
    static bool CheckResult(int result, const char* prefix);

    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    void SetPause(bool pause);
    bool GetPause() const { return m_Paused; }
    void Update();
    void FixedUpdate();
    void ProcessScheduledSources();

    void AddPlayingSource(AudioSourceEntry& source);
    void ScheduleSource(AudioSourceEntry& source, double time);
    void RemoveSource(AudioSourceEntry& source);
    // Every live source, for close and restart.
    void RegisterSource(AudioSourceEntry& source) { m_AllSources.push_back(source.registeredNode); }
    void AddListener(AudioListenerEntry& listener) { m_Listeners.push_back(listener.listenerNode); }
    void RemoveListener(AudioListenerEntry& listener) { listener.listenerNode.RemoveFromList(); }
    AudioListenerEntry* GetActiveListener();
    static int GetVelocityUpdateMode(const GameObject& gameObject);
    void UpdateListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                  const Vector3f& forward);

    AudioKit::Sound* CreateSound(const char* nameOrData, uint32_t mode, AudioKit::CreateSoundExInfo* info,
                                 bool useHardware);
    AudioKit::Channel PlaySound(AudioKit::Sound* sound);

    AudioKit::System* GetKitSystem() const { return m_System; }
    AudioKit::ChannelGroup* GetMainMix() const { return m_MainMix; }
    AudioKit::ChannelGroup* GetIgnoreMix() const { return m_IgnoreMix; }
    AudioKit::ChannelGroup* GetPreview() const { return m_Preview; }
    ScriptAudioBufferPool* GetScriptBufferPool() const { return m_BufferPool.get(); }
    uint64_t GetPausedDSPTime() const { return m_PausedDSPTime; }
    int GetSpeakerModeInUse() const { return m_SpeakerModeInUse; }
    int GetDriverSpeakerMode() const { return m_DriverSpeakerMode; }

    // Settings.
    float rolloffScale = 1.0f;
    float speedOfSound = 347.0f;
    float dopplerFactor = 1.0f;
    int defaultSpeakerMode = 2;
    int dspBufferSize = 0;

    // The kit output every later start uses in place of the driver choice: the player's capture
    // and the tests' offline output. An empty capture path keeps the output's default; clock null
    // keeps the real-time clock.
    struct OutputOverride
    {
        int outputType = AudioKit::kOutputAutodetect;
        std::string capturePath;
        AudioKit::ClockCallback clock = nullptr;
        void* clockUser = nullptr;
        int sampleRate = 0; // 0: the kit's default
    };
    static void SetOutputOverride(const OutputOverride& output);

private:
    void ReleaseGroups();

    float m_Volume = 1.0f;
    AudioKit::System* m_System = nullptr;
    AudioKit::ChannelGroup* m_MainMix = nullptr;
    AudioKit::ChannelGroup* m_Master = nullptr;
    AudioKit::ChannelGroup* m_IgnoreMix = nullptr;
    AudioKit::ChannelGroup* m_Preview = nullptr;
    bool m_Paused = false;
    int m_SpeakerModeInUse = 2;
    int m_DriverSpeakerMode = 2;
    uint64_t m_PausedDSPTime = 0;
    uint64_t m_PauseStart = 0;
    List<AudioListenerEntry> m_Listeners;
    List<AudioSourceEntry> m_Playing;
    List<AudioSourceEntry> m_PauseHeld;
    List<AudioSourceEntry> m_Scheduled;
    List<AudioSourceEntry> m_AllSources;
    std::unique_ptr<ScriptAudioBufferPool> m_BufferPool;
};

AudioManager* GetAudioManagerPtr();
AudioManager& GetAudioManager();
} // namespace Tarne
