/*
 * Drives the mixer in three interchangeable ways, each an Output subclass. The SDL one is pulled
 * by the device's callback on SDL's audio thread, the clocked one mixes inside Update as far as
 * its clock has moved and can write the result to a WAV file, and the offline one mixes nothing
 * itself. The SDL audio subsystem must be initialised before the SDL output can start or devices
 * can be listed.
 */
#include "External/AudioKit/SystemDetail.h"

#include <SDL2/SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace AudioKit
{
namespace
{
bool SDLAudioReady() { return SDL_WasInit(SDL_INIT_AUDIO) != 0; }

class SDLOutput : public Output
{
public:
    // The callback holds a raw pointer to this object, so the device has to be closed before the
    // members go away.
    ~SDLOutput() override { Stop(); }

    Result Start(System& system) override
    {
        if (!SDLAudioReady())
            return kErrOutputInit;
        int rate = 0, channels = 0;
        unsigned int length = 0;
        system.getSoftwareFormat(&rate, nullptr, &channels, nullptr, nullptr);
        system.getDSPBufferSize(&length, nullptr);
        // Both members are set before the device opens, since the callback reads them from another
        // thread.
        m_System = &system;
        m_Channels = channels;
        SDL_AudioSpec want{}, have{};
        want.freq = rate;
        want.format = AUDIO_F32SYS;
        want.channels = Uint8(channels);
        // The cap makes the value fit 16 bits: 1024 passes unchanged, 100000 becomes 8192.
        want.samples = Uint16(std::min(length, 8192u));
        want.callback = [](void* user, Uint8* stream, int bytes) {
            auto* self = static_cast<SDLOutput*>(user);
            // A float sample takes 4 bytes, so 8192 bytes of stereo are 1024 frames.
            Mix(*self->m_System, reinterpret_cast<float*>(stream), uint32_t(bytes) / uint32_t(4 * self->m_Channels));
        };
        want.userdata = this;
        // With no allowed changes, SDL converts to the hardware's format itself, and the callback
        // keeps getting the rate, channels and floats asked for.
        m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_Device == 0)
            return kErrOutputInit;
        // SDL opens devices paused; the callback starts running from here.
        SDL_PauseAudioDevice(m_Device, 0);
        return kOK;
    }

    void Stop() override
    {
        if (m_Device != 0)
            SDL_CloseAudioDevice(m_Device); // waits for a running callback
        m_Device = 0;
    }

private:
    System* m_System = nullptr;
    int m_Channels = 2;
    SDL_AudioDeviceID m_Device = 0;
};

double SteadySeconds(void*)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Mixes in update() the frames its clock advanced since the start; at most one second per update,
// so a stalled caller does not make the next update mix minutes of sound.
class ClockedOutput : public Output
{
public:
    ClockedOutput(ClockCallback clock, void* user, std::string capturePath)
        : m_Clock(clock != nullptr ? clock : &SteadySeconds), m_ClockUser(user), m_CapturePath(std::move(capturePath))
    {
    }
    ~ClockedOutput() override { Stop(); }

    Result Start(System& system) override
    {
        system.getSoftwareFormat(&m_Rate, nullptr, &m_Channels, nullptr, nullptr);
        if (!m_CapturePath.empty())
        {
            SF_INFO info{};
            info.samplerate = m_Rate;
            info.channels = m_Channels;
            info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
            m_File = sf_open(m_CapturePath.c_str(), SFM_WRITE, &info);
            if (m_File == nullptr)
                return kErrOutputInit;
            // The header stays valid after every write, so a capture cut short still reads.
            sf_command(m_File, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
            // Without clipping, floats beyond full scale would wrap around when converted to 16
            // bits.
            sf_command(m_File, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        }
        m_Start = m_Clock(m_ClockUser);
        m_Mixed = 0;
        return kOK;
    }

    void Stop() override
    {
        if (m_File != nullptr)
            sf_close(m_File);
        m_File = nullptr;
    }

    void Update(System& system) override
    {
        const double elapsed = m_Clock(m_ClockUser) - m_Start;
        // Written as a negation so that a NaN from the clock is turned away too, along with a
        // clock that stands still or runs back.
        if (!(elapsed > 0))
            return;
        // Counting from the start keeps rounding from adding up: at 48000 Hz, 0.01001 s gives 480
        // frames, and the lost 0.48 is still in the next total.
        const uint64_t target = uint64_t(std::floor(elapsed * m_Rate));
        if (target <= m_Mixed)
            return;
        uint64_t frames = target - m_Mixed;
        if (frames > uint64_t(m_Rate))
        {
            // After a 3 s stall at 48000 Hz, 144000 frames are due: 96000 are skipped, 48000
            // mixed, and the count still ends level with the clock.
            m_Mixed += frames - uint64_t(m_Rate); // dropped, not mixed
            frames = uint64_t(m_Rate);
        }
        m_Block.resize(size_t(frames) * size_t(m_Channels));
        Mix(system, m_Block.data(), uint32_t(frames));
        if (m_File != nullptr)
            sf_writef_float(m_File, m_Block.data(), sf_count_t(frames));
        m_Mixed += frames;
    }

private:
    ClockCallback m_Clock;
    void* m_ClockUser;
    std::string m_CapturePath;
    SNDFILE* m_File = nullptr;
    int m_Rate = 48000, m_Channels = 2;
    double m_Start = 0;
    uint64_t m_Mixed = 0;
    std::vector<float> m_Block;
};

class OfflineOutput : public Output
{
public:
    Result Start(System&) override { return kOK; }
    void Stop() override {}
    bool WaitsForStreams() const override { return true; }
    bool PullsOffline() const override { return true; }
};
} // namespace

// SDL counts these calls, so each successful acquire needs one release.
bool AcquireSDLAudio() { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }
void ReleaseSDLAudio() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

int SDLDriverCount()
{
    if (!SDLAudioReady())
        return 0;
    // SDL answers -1 when it can't list the devices, which becomes 0 here.
    return std::max(0, SDL_GetNumAudioDevices(0));
}

const char* SDLDriverName(int driver)
{
    if (!SDLAudioReady())
        return nullptr;
    const char* name = SDL_GetAudioDeviceName(driver, 0);
    // A device without a name is shown under the name of the audio driver in use.
    return name != nullptr ? name : SDL_GetCurrentAudioDriver();
}

std::unique_ptr<Output> MakeSDLOutput() { return std::make_unique<SDLOutput>(); }
std::unique_ptr<Output> MakeClockedOutput(ClockCallback clock, void* user, const std::string& capturePath)
{
    return std::make_unique<ClockedOutput>(clock, user, capturePath);
}
std::unique_ptr<Output> MakeOfflineOutput() { return std::make_unique<OfflineOutput>(); }
} // namespace AudioKit
