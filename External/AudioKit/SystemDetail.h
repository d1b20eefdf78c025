#pragma once
// The system's private parts that its source files share: a voice's state, the outputs and the
// stream thread. Not for the kit's callers.

#include "External/AudioKit/System.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace AudioKit
{
struct System::ChannelState
{
    uint32_t generation = 1; // bumped when the voice is freed or taken, so old handles go stale
    bool active = false;
    Sound* sound = nullptr; // or
    DSP* dsp = nullptr;
    ChannelGroup* group = nullptr;
    bool paused = false;
    bool mute = false;
    float volume = 1.0f;
    float pan = 0.0f;
    float frequency = 0.0f;
    uint32_t mode = 0; // kModeLoopNormal / kMode3D / kMode3DCustomRolloff bits that apply
    int priority = 128;
    uint64_t position = 0;   // 32.32 fixed-point frame of the sound, or of the stage for pulled sources
    uint64_t startClock = 0; // delayed start on this DSP clock frame; 0: none
    uint64_t framesPlayed = 0;
    void* userData = nullptr;

    Vector position3D, velocity3D, coneOrientation{0, 0, 1};
    float minDistance = 1.0f, maxDistance = 10000.0f;
    float coneInside = 360.0f, coneOutside = 360.0f, coneOutsideVolume = 1.0f;
    float dopplerLevel = 1.0f, panLevel = 1.0f, spread = 0.0f;
    // Left by System::update for the mixer.
    float gain3D = 1.0f, pan3D = 0.0f, doppler = 1.0f;

    // Pulled sources (compressed samples, streams, DSPs): frames as floats, and the decoder of a
    // compressed sample's own play.
    std::unique_ptr<Decoder> decoder;
    std::vector<uint8_t> decoded;
    std::vector<float> stage;
    size_t stageFrames = 0;
    bool sourceEnded = false;
};

// How the mixed frames leave the system.
class Output
{
public:
    virtual ~Output() = default;
    virtual Result Start(System& system) = 0;
    virtual void Stop() = 0;
    virtual void Update(System&) {}
    // Whether a pulled stream may be waited for: only where nothing plays in real time.
    virtual bool WaitsForStreams() const { return false; }
    virtual bool PullsOffline() const { return false; }

protected:
    static void Mix(System& system, float* out, uint32_t frames) { system.Mix(out, frames); }
};

// SDL's audio subsystem, counted: each system that asks SDL for drivers holds it until released.
bool AcquireSDLAudio();
void ReleaseSDLAudio();
// SDL audio's driver count, or 0 without a working SDL audio driver.
int SDLDriverCount();
const char* SDLDriverName(int driver);
std::unique_ptr<Output> MakeSDLOutput();
std::unique_ptr<Output> MakeClockedOutput(ClockCallback clock, void* user, const std::string& capturePath);
std::unique_ptr<Output> MakeOfflineOutput();

// Keeps every stream's ring topped up, one thread for the system.
class StreamThread
{
public:
    StreamThread();
    ~StreamThread();
    void Add(Sound* sound);
    void Remove(Sound* sound); // waits until the thread no longer touches it
    void Wake();

private:
    void Run();
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::vector<Sound*> m_Streams;
    Sound* m_Busy = nullptr;
    std::condition_variable m_Idle;
    bool m_Quit = false;
    std::thread m_Thread;
};

template <class Fn>
Result System::WithChannel(const Channel& handle, Fn&& fn)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    ChannelState* state = Resolve(handle);
    if (state == nullptr)
        return kErrInvalidHandle;
    return fn(*state);
}
} // namespace AudioKit
