/*
 * Drives an audio System through three kinds of output: no sound, SDL's dummy driver and capture
 * to a file. Where FakeClock is installed, the audio that update() produces follows from s_Now and
 * can be checked to the frame; the SDL test has to wait on real time instead. Tests that need a
 * certain driver set SDL_AUDIODRIVER before the System is created and unset it at the end, because
 * the environment is shared by the whole process.
 */
#include "Tests/External/AudioKit/AudioKitFixtures.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace AudioKitTests;

namespace
{
// Time in seconds that FakeClock returns. It outlives a single test, so a test that installs the
// clock sets its own start value before init.
double s_Now = 0;
double FakeClock(void*) { return s_Now; }

TEST(AudioKitOutput, NoDriverLeavesTheNoSoundOutput)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOK);
    int drivers = -1;
    ASSERT_EQ(system->getNumDrivers(&drivers), kOK);
    EXPECT_EQ(drivers, 0);
    // With no driver init fails, but the system stays usable: the output can still be changed and
    // init called again.
    EXPECT_EQ(system->init(100, 0, nullptr), kErrOutputInit);
    ASSERT_EQ(system->setOutput(kOutputNoSound), kOK);
    ASSERT_EQ(system->getNumDrivers(&drivers), kOK);
    EXPECT_EQ(drivers, 1);
    ASSERT_EQ(system->setClock(&FakeClock, nullptr), kOK);
    // Starting at 10 rather than 0 makes the DSP clock below depend on the time passed since init,
    // not on the absolute reading.
    s_Now = 10.0;
    ASSERT_EQ(system->init(100, 0, nullptr), kOK);
    s_Now = 10.5;
    ASSERT_EQ(system->update(), kOK);
    uint64_t clock = 0;
    system->getDSPClock(&clock);
    EXPECT_EQ(clock, 24000u); // half a second at the default 48 kHz
    std::vector<float> out(16);
    EXPECT_EQ(system->mixOffline(8, out.data()), kErrUnsupported);
    system->release();
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioKitOutput, SpeakerModesBeyondStereoAreRefused)
{
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOK);
    EXPECT_EQ(system->setSpeakerMode(kSpeakerModeMono), kOK);
    EXPECT_EQ(system->setSpeakerMode(kSpeakerModeStereo), kOK);
    for (int mode : {kSpeakerModeRaw, kSpeakerModeQuad, kSpeakerMode5Point1, kSpeakerModeProLogic})
        EXPECT_EQ(system->setSpeakerMode(mode), kErrInvalidSpeaker) << mode;
    system->release();
}

struct Counter
{
    // Atomic because the callback increments it on the output's thread while the test polls it.
    std::atomic<int> reads{0};
};

// Counts its calls and writes silence. The Counter set as userData in the description arrives here
// as pluginData.
Result CountReads(DSPState* state, float*, float* out, unsigned int length, int, int channels)
{
    static_cast<Counter*>(state->pluginData)->reads++;
    std::fill(out, out + length * unsigned(channels), 0.0f);
    return kOK;
}

TEST(AudioKitOutput, TheSDLDummyDriverPlaysOnItsOwnThread)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOK);
    int drivers = 0;
    ASSERT_EQ(system->getNumDrivers(&drivers), kOK);
    ASSERT_EQ(drivers, 1);
    uint32_t caps = 0;
    int speakerMode = 0;
    EXPECT_EQ(system->getDriverCaps(0, &caps, nullptr, &speakerMode), kOK);
    EXPECT_EQ(speakerMode, kSpeakerModeStereo);
    ASSERT_EQ(system->setDSPBufferSize(256, 4), kOK);
    ASSERT_EQ(system->init(100, 0, nullptr), kOK);
    Counter counter;
    DSPDescription description;
    description.read = &CountReads;
    description.userData = &counter;
    DSP* dsp = nullptr;
    ASSERT_EQ(system->createDSP(&description, &dsp), kOK);
    Channel channel;
    ASSERT_EQ(system->playDSP(-1, dsp, false, &channel), kOK);
    uint64_t clock = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Nothing calls update() here, so the reads must come from the output itself. The deadline
    // turns a stalled driver into failed expectations rather than a hang.
    while ((counter.reads < 3 || clock == 0) && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        system->getDSPClock(&clock);
    }
    EXPECT_GE(counter.reads.load(), 3);
    EXPECT_GT(clock, 0u);
    EXPECT_EQ(system->close(), kOK);
    system->release();
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioKitOutput, CaptureWritesWhatTheClockAdvanced)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "AudioKitOutput-capture.wav";
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), kOK);
    ASSERT_EQ(system->setOutput(kOutputCapture), kOK);
    ASSERT_EQ(system->setCaptureFile(path.c_str()), kOK);
    ASSERT_EQ(system->setClock(&FakeClock, nullptr), kOK);
    ASSERT_EQ(system->setSoftwareFormat(22050, kFormatPCMFloat, 0, 0), kOK);
    s_Now = 3.0;
    ASSERT_EQ(system->init(100, 0, nullptr), kOK);
    Sound* sound = nullptr;
    // 100000 frames at 22050 Hz last about 4.5 s, so the sound is still playing when the capture
    // ends after 0.75 s.
    const std::vector<uint8_t> wav = FloatWav(std::vector<float>(100000, 0.5f), 1, 22050);
    CreateSoundExInfo info;
    info.length = unsigned(wav.size());
    ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(wav.data()), kModeOpenMemory | kMode2D, &info, &sound), kOK);
    Channel channel;
    ASSERT_EQ(system->playSound(-1, sound, false, &channel), kOK);
    // The repeated 3.25 must add no frames: 0.25 s + 0 s + 0.5 s gives 0.75 s.
    for (double t : {3.25, 3.25, 3.75})
    {
        s_Now = t;
        ASSERT_EQ(system->update(), kOK);
    }
    system->release();

    SF_INFO sfInfo{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sfInfo);
    ASSERT_NE(file, nullptr);
    // Integer arithmetic: 66150 / 4 is 16537, the half frame dropped.
    EXPECT_EQ(sfInfo.frames, 22050 * 3 / 4);
    EXPECT_EQ(sfInfo.channels, 2);
    EXPECT_EQ(sfInfo.samplerate, 22050);
    std::vector<float> frames(size_t(sfInfo.frames) * 2);
    sf_readf_float(file, frames.data(), sfInfo.frames);
    sf_close(file);
    // The first value is the left sample of the first frame and the last one the right sample of
    // the last frame, so the mono sound reaches both sides at full level.
    EXPECT_NEAR(frames[0], 0.5f, 1.0f / 16384);
    EXPECT_NEAR(frames.back(), 0.5f, 1.0f / 16384);
    std::filesystem::remove(path);
}
} // namespace
