#pragma once
// The audio kit's system: a float software mixer of up to init's channel count over a tree of
// channel groups, DSP units, a 64-bit DSP clock of frames mixed, 3D positioning for listener 0 and
// an output. SDL audio mixes on SDL's audio thread; the no-sound and capture outputs mix in
// update() the frames their clock advanced (capture writes them to a WAV file); the offline output
// mixes only when mixOffline pulls. One recursive lock guards all mixer state, so every call may
// come from any thread; callbacks into the caller run with that lock held.

#include "External/AudioKit/AudioKitTypes.h"
#include "External/AudioKit/Channel.h"
#include "External/AudioKit/ChannelGroup.h"
#include "External/AudioKit/DSP.h"
#include "External/AudioKit/Sound.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace AudioKit
{
class Output;
struct MixGains;
class StreamThread;

Result System_Create(System** system);
// Installs the kit's allocation callbacks; refused while a system exists.
Result Memory_Initialize(void* pool, int poolLength, AllocCallback alloc, ReallocCallback realloc, FreeCallback free,
                         uint32_t memoryTypes);
Result Debug_SetLevel(uint32_t level);

// Seconds of the clock the no-sound and capture outputs follow.
using ClockCallback = double (*)(void* user);

class System
{
public:
    Result release();

    // Before init.
    Result setOutput(int output);
    Result getOutput(int* output);
    Result setCaptureFile(const char* path);
    Result setClock(ClockCallback clock, void* user);
    Result getNumDrivers(int* count);
    Result getDriver(int* driver);
    Result setDriver(int driver);
    Result getDriverInfo(int driver, char* name, int nameLength);
    Result getDriverCaps(int driver, uint32_t* caps, int* controlPanelRate, int* speakerMode);
    Result setSpeakerMode(int speakerMode); // mono and stereo only
    Result getSpeakerMode(int* speakerMode);
    Result setSoftwareFormat(int sampleRate, int format, int numOutputChannels, int maxInputChannels);
    Result getSoftwareFormat(int* sampleRate, int* format, int* numOutputChannels, int* maxInputChannels, int* bits);
    Result setDSPBufferSize(unsigned int length, int numBuffers);
    Result getDSPBufferSize(unsigned int* length, int* numBuffers);
    Result setStreamBufferSize(unsigned int size, TimeUnit unit);
    Result getStreamBufferSize(unsigned int* size, TimeUnit* unit);
    Result setCallback(SystemCallback callback);
    Result set3DRolloffCallback(RolloffCallback callback);
    Result set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    Result get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale);

    Result init(int maxChannels, uint32_t flags, void* extraDriverData);
    Result close();
    // 3D (custom rolloff callbacks run here), the device list, and the clocked outputs' mixing.
    Result update();

    Result set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity, const Vector* forward,
                                   const Vector* up);
    Result createSound(const char* nameOrData, uint32_t mode, CreateSoundExInfo* info, Sound** sound);
    Result createStream(const char* nameOrData, uint32_t mode, CreateSoundExInfo* info, Sound** sound);
    // channelIndex -1 takes a free channel, or the least important one when none is free.
    Result playSound(int channelIndex, Sound* sound, bool paused, Channel* channel);
    Result playDSP(int channelIndex, DSP* dsp, bool paused, Channel* channel);
    Result createChannelGroup(const char* name, ChannelGroup** group);
    Result getMasterChannelGroup(ChannelGroup** group);
    Result createDSP(const DSPDescription* description, DSP** dsp);
    Result getDSPClock(uint64_t* clock);
    Result getChannelsPlaying(int* count);
    // The offline output only: mixes frames frames, interleaved, into out.
    Result mixOffline(unsigned int frames, float* out);

private:
    friend class Channel;
    friend class ChannelGroup;
    friend class DSP;
    friend class Sound;
    friend class Output;
    friend Result System_Create(System** system);

    struct ChannelState;
    System();
    ~System();

    template <class Fn>
    Result WithChannel(const Channel& handle, Fn&& fn);
    ChannelState* Resolve(const Channel& handle);
    Result AcquireChannel(int channelIndex, int priority, uint32_t& index);
    void FreeChannel(ChannelState& state);
    void StopChannelsOf(const Sound* sound, const DSP* dsp);
    void StopChannelsIn(const ChannelGroup* group);
    Result LoadSound(const char* nameOrData, uint32_t mode, const CreateSoundExInfo* info, Sound& sound);
    void ReleaseSound(Sound* sound);
    void ReleaseGroup(ChannelGroup* group);
    void ReleaseDSP(DSP* dsp);
    int OutputChannels() const;
    void Update3D();

    // The mixer. Mix takes the lock; the rest run under it.
    void Mix(float* out, uint32_t frames);
    void MixBlock(float* out, uint32_t frames);
    // destinationSilent: destination holds only +0 so far.
    void MixGroup(ChannelGroup& group, float* destination, uint32_t frames, bool destinationSilent);
    void MixSources(ChannelGroup& group, float* buffer, uint32_t frames);
    // Neither a DSP to run nor a gain to apply: the group's buffer would reach its parent unchanged.
    static bool PassesThrough(const ChannelGroup& group);
    void MixChannel(ChannelState& channel, float* destination, uint32_t frames);
    void ChannelGainsAndStep(const ChannelState& channel, int sourceChannels, MixGains& gains, uint64_t& step) const;
    // A playing 16-bit stereo sample at pitch 1 whose next frames lie inside its sound: such
    // channels are summed several at a time. Leaves the channel's gains; may wrap its position.
    bool MixesWholeStereo16(ChannelState& channel, uint32_t frames, MixGains& gains);
    uint32_t MixPulled(ChannelState& channel, float* destination, uint32_t frames, int sourceChannels,
                       const MixGains& gains, uint64_t step);
    size_t PullFrames(ChannelState& channel, float* out, size_t frames, bool& ended);

    std::recursive_mutex m_Mutex;
    bool m_Initialized = false;
    int m_OutputType = kOutputAutodetect;
    std::string m_CapturePath;
    ClockCallback m_Clock = nullptr;
    void* m_ClockUser = nullptr;
    int m_Driver = 0;
    int m_SpeakerMode = kSpeakerModeStereo;
    int m_SampleRate = 48000;
    int m_MaxInputChannels = 8;
    unsigned int m_DSPBufferLength = 1024;
    int m_DSPBufferCount = 4;
    unsigned int m_StreamBufferBytes = 16384;
    TimeUnit m_StreamBufferUnit = kTimeUnitRawBytes;
    SystemCallback m_SystemCallback = nullptr;
    RolloffCallback m_RolloffCallback = nullptr;
    float m_DopplerScale = 1.0f, m_DistanceFactor = 1.0f, m_RolloffScale = 1.0f;
    Vector m_ListenerPosition, m_ListenerVelocity, m_ListenerForward{0, 0, 1}, m_ListenerUp{0, 1, 0};
    int m_KnownDriverCount = -1;

    std::vector<ChannelState> m_Channels;
    ChannelGroup* m_Master = nullptr;
    std::set<Sound*> m_Sounds;
    std::set<ChannelGroup*> m_Groups;
    std::set<DSP*> m_DSPs;
    uint64_t m_DSPClock = 0; // frames mixed since init
    std::unique_ptr<Output> m_Output;
    std::unique_ptr<StreamThread> m_StreamThread;
    std::vector<float> m_Scratch;     // a DSP chain's second buffer
    std::vector<float> m_PullSilence; // the input of a DSP that makes a channel's signal
};
} // namespace AudioKit
