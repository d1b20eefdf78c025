/*
 * Wraps a system that mixes only when asked, so a test decides exactly how many frames pass
 * between two API calls. Sine and FloatWav build the input, FromMemory opens it, Play starts it
 * and Pull renders the result. The constructor makes all settings before init, and the destructor
 * releases the system.
 */
#pragma once
// An offline system whose mixed blocks tests pull and check, and sounds made from written files.

#include "External/AudioKit/System.h"
#include "Tools/AudioFileWriter/AudioFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace AudioKitTests
{
using namespace AudioKit;

struct OfflineSystem
{
    explicit OfflineSystem(int rate = 44100, int speakerMode = kSpeakerModeMono, unsigned int blockLength = 1024,
                           int maxChannels = 100)
    {
        EXPECT_EQ(System_Create(&system), kOK);
        EXPECT_EQ(system->setOutput(kOutputOffline), kOK);
        EXPECT_EQ(system->setSoftwareFormat(rate, kFormatPCMFloat, 0, 0), kOK);
        EXPECT_EQ(system->setSpeakerMode(speakerMode), kOK);
        EXPECT_EQ(system->setDSPBufferSize(blockLength, 4), kOK);
        EXPECT_EQ(system->init(maxChannels, 0, nullptr), kOK);
        // Pull sizes its buffer by this count, and anything but mono counts as two channels.
        outputs = speakerMode == kSpeakerModeMono ? 1 : 2;
    }
    ~OfflineSystem() { system->release(); }

    std::vector<float> Pull(unsigned int frames)
    {
        // The fill value lies far outside the test signals, so a frame the mixer leaves unwritten
        // shows up in a comparison.
        std::vector<float> out(size_t(frames) * size_t(outputs), -99.0f);
        EXPECT_EQ(system->mixOffline(frames, out.data()), kOK);
        return out;
    }

    Result FromMemory(const std::vector<uint8_t>& bytes, uint32_t mode, Sound** sound, int type = kSoundTypeUnknown)
    {
        CreateSoundExInfo info;
        // With kModeOpenMemory the name argument points to raw bytes, so the size has to come from
        // here.
        info.length = unsigned(bytes.size());
        info.suggestedSoundType = type;
        return system->createSound(reinterpret_cast<const char*>(bytes.data()), mode | kModeOpenMemory, &info, sound);
    }

    Channel Play(Sound* sound, bool paused = false)
    {
        Channel channel;
        EXPECT_EQ(system->playSound(-1, sound, paused, &channel), kOK);
        return channel;
    }

    System* system = nullptr;
    int outputs = 1;
};

// The period is in frames, not hertz: 100 at a rate of 44100 is a 441 Hz tone.
inline std::vector<float> Sine(size_t frames, double period, float amplitude = 0.5f)
{
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] = float(amplitude * std::sin(2.0 * M_PI * double(i) / period));
    return samples;
}

inline std::vector<uint8_t> FloatWav(const std::vector<float>& samples, int channels = 1, int rate = 44100)
{
    return Tarne::WriteAudioFile(Tarne::AudioFileKind::WavFloat, samples, channels, rate);
}
} // namespace AudioKitTests
