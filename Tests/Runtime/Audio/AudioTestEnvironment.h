#pragma once
// The audio tests share one start-up: the engine classes with the audio and physics classes. Each
// test gets an audio manager started on the kit's offline output at 44.1 kHz, whose mixed frames it
// pulls itself.

#include "External/AudioKit/System.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Tools/AudioFileWriter/AudioFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarne::TestSupport
{
// A source as the manager sees it: it counts what it is asked and holds one channel.
struct FakeSource : AudioSourceEntry
{
    bool IsPlaying() override { return playing; }
    void Pause() override
    {
        ++pauses;
        channel.setPaused(true);
    }
    void PlayAgain() override
    {
        ++plays;
        channel.setPaused(false);
    }
    void SetOneShotsPaused(bool paused) override { oneShotsPaused = paused; }
    AudioKit::Channel GetChannel() override { return channel; }
    bool IsPausedByScript() const override { return pausedByScript; }
    void AudioUpdate() override { log->push_back(name + ".update"); }
    void AudioFixedUpdate() override { log->push_back(name + ".fixed"); }
    void ReleaseForClose() override { log->push_back(name + ".close"); }
    void AwakeAfterRestart() override { log->push_back(name + ".restart"); }
    void OnChannelReleased() override { ++channelsLost; }

    std::string name = "source";
    std::vector<std::string>* log = &ownLog;
    std::vector<std::string> ownLog;
    AudioKit::Channel channel;
    bool playing = true;
    bool pausedByScript = false;
    bool oneShotsPaused = false;
    int pauses = 0, plays = 0, channelsLost = 0;
};

class AudioFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A manager in its slot, started unless start is false.
    void MakeManager(bool start = true);
    void DestroyManager();
    std::vector<float> Pull(unsigned int frames);
    // A clip read from stored bytes (as the loader reads it) and woken.
    AudioClip* MakeClip(const std::vector<uint8_t>& data, int loadMode = 0, int type = 0, int format = 0,
                        const char* name = "Clip");
    AudioClip* NewClip();

    AudioManager* manager = nullptr;
    std::vector<AudioClip*> clips;
};

// A stored clip: name, format, type, 3D flag, hardware flag, load mode and the data array.
std::vector<uint8_t> AudioClipBytes(const std::string& name, int format, int type, bool is3D, int loadMode,
                                    const std::vector<uint8_t>& data);
std::vector<uint8_t> ToneWav(Tarne::AudioFileKind kind, const std::vector<float>& samples, int channels = 1);
} // namespace Tarne::TestSupport
