#pragma once
// The sound asset: the encoded bytes of an imported file, a range of the player's resource file,
// or nothing but a script's PCM callbacks. Made into a kit sound when loaded; hands paused channels
// to audio sources and gives scripts sample access. A streamed clip keeps one kit sound per
// channel that plays it.

#include "External/AudioKit/System.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Serialize/ResourceImage.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class AudioSourceEntry;
struct ScriptingMethod;

class AudioClip : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "AudioClip";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;

    // Script-made clips have 1 to this many channels.
    static constexpr int kMaxScriptChannels = 8;

    AudioClip(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode) {}
    ~AudioClip() override;
    int GetClassIDVirtual() const override { return kClassID; }

    // The shared reader lock and callbacks need no per-run state.
    static void InitializeClass() {}
    static void CleanupClass() {}

    void Reset() override;
    void AwakeFromLoad(int awakeMode) override;
    void AwakeFromLoadThreaded() override;
    int GetRuntimeMemorySize() const override;
    TARNE_DECLARE_TRANSFERS();

    bool LoadSound();
    void ReleaseSounds();
    // A paused channel for owner; null without a sound. owner may be null.
    AudioKit::Channel CreateChannel(AudioSourceEntry* owner);
    void Reload();
    bool IsStream() const { return (GetKitMode() & AudioKit::kModeCreateStream) != 0; }
    // Frames per channel of the current sound; 0 without one.
    unsigned int GetSampleCount() const;
    float GetLengthSeconds() const;
    int GetChannelCount() const { return m_Channels; }
    int GetFrequency() const { return m_Frequency; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    bool IsReadyToPlay() const { return true; }

    // frames per channel, from offsetFrames on; the script passes frames = array length / channels.
    void SetData(const float* samples, unsigned int frames, unsigned int offsetFrames);
    void GetData(float* samples, unsigned int frames, unsigned int offsetFrames);
    // False (with an error) for channels outside 1..8, a frequency outside the kit's rates or a
    // length whose samples do not fit; the clip then has no sound.
    bool InitScriptClip(const char* name, int lengthSamples, int channels, int frequency, bool is3D, bool stream);
    void ForgetOwner(const AudioSourceEntry* owner);

    uint32_t GetKitMode() const;
    AudioKit::CreateSoundExInfo BuildExtendedInfo() const;
    AudioKit::Sound* GetSound() const { return m_Sound; }
    const ResourceImageReference& GetResource() const { return m_Resource; }
    size_t GetStreamInstanceCount() const { return m_StreamInstances.size(); }
    // The kit's reader callback lands here, on the kit's threads.
    void ReadPCM(void* data, unsigned int bytes);
    void SetPCMPosition(unsigned int position);

    // Serialized.
    int format = 0; // kit sample format, 0: ask the kit
    int type = 0;   // kit sound type, 0: ask the kit
    bool is3D = true;
    bool useHardware = false;
    int loadMode = 0; // "m_Stream": 0 decompress, 1 compressed in memory, 2 stream from the resource file
    std::vector<uint8_t> audioData;

private:
    struct StreamInstance
    {
        AudioKit::Sound* sound = nullptr;
        AudioKit::Channel channel;
        AudioSourceEntry* owner = nullptr;
    };
    AudioKit::Sound* CreateSoundFromData();
    AudioKit::Channel GetStreamChannel(AudioSourceEntry* owner);
    // The sample format the sound holds, which data access converts by.
    int KitSampleFormat() const;
    bool CheckSampleAccess(const char* streamError);
    // Locks the bytes of frames frames from offsetFrames and hands them to use with their sample
    // count; a refused lock logs the kit's text.
    template <class Use>
    void WithLockedFrames(unsigned int frames, unsigned int offsetFrames, Use&& use);
    template <class TransferFunction>
    void TransferAudioData(TransferFunction& transfer);

    int m_Frequency = 0;
    int m_Channels = 0;
    int m_BitsPerSample = 0;
    ResourceImageReference m_Resource;
    bool m_ScriptCreated = false;
    int m_ScriptLength = 0;
    bool m_ScriptStream = true;
    ScriptingMethod* m_ReaderMethod = nullptr;
    ScriptingMethod* m_PositionMethod = nullptr;
    AudioKit::Sound* m_Sound = nullptr;
    std::vector<StreamInstance> m_StreamInstances;
};
} // namespace Tarne
