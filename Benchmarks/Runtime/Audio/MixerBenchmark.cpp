// The audio kit's mixer beside a plain loop: 32 and 100 playing channels of 16-bit stereo at pitch
// 1 mixed into one 1024-frame stereo block, against a loop that adds the same samples, already
// floats, with one gain per channel. The goal is at most 1.5 times the loop's time. Pitch 1.1 (the
// interpolating path) is reported beside them. The fairer baseline does the mixer's own work, 16-bit
// stereo samples scaled by a left and a right gain into the float block, in a loop the compiler
// vectorises (restrict pointers); goal: the mixer at most its time.

#include "External/AudioKit/System.h"
#include "Tools/AudioFileWriter/AudioFileWriter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
using namespace AudioKit;

constexpr unsigned int kBlock = 1024;
constexpr size_t kSoundFrames = 8192;

struct Mixer
{
    Mixer(int channels, float pitch)
    {
        System_Create(&system);
        system->setOutput(kOutputOffline);
        system->setSoftwareFormat(44100, kFormatPCMFloat, 0, 0);
        system->setSpeakerMode(kSpeakerModeStereo);
        system->setDSPBufferSize(kBlock, 4);
        system->init(100, 0, nullptr);
        for (int c = 0; c < channels; ++c)
        {
            std::vector<float> stereo(kSoundFrames * 2);
            for (size_t i = 0; i < stereo.size(); ++i)
                stereo[i] = 0.5f * std::sin(0.001f * float(i) * float(c + 1));
            const std::vector<uint8_t> wav = Tarne::WriteAudioFile(Tarne::AudioFileKind::Wav16, stereo, 2, 44100);
            CreateSoundExInfo info;
            info.length = unsigned(wav.size());
            Sound* sound = nullptr;
            system->createSound(reinterpret_cast<const char*>(wav.data()), kModeOpenMemory | kModeLoopNormal | kMode2D,
                                &info, &sound);
            Channel channel;
            system->playSound(-1, sound, false, &channel);
            channel.setVolume(0.5f);
            channel.setFrequency(44100.0f * pitch);
            // The floats the plain loop adds: the same samples as the mixer reads them.
            std::vector<float> floats(stereo.size());
            std::vector<int16_t> pcm(stereo.size());
            for (size_t i = 0; i < stereo.size(); ++i)
            {
                pcm[i] = int16_t(std::lround(stereo[i] * 32767.0f));
                floats[i] = float(pcm[i]) / 32768.0f;
            }
            baseline.push_back(std::move(floats));
            samples.push_back(std::move(pcm));
        }
        out.resize(kBlock * 2);
    }
    ~Mixer() { system->release(); }

    System* system = nullptr;
    std::vector<std::vector<float>> baseline;
    std::vector<std::vector<int16_t>> samples;
    std::vector<float> out;
};

void MixChannels(benchmark::State& state, float pitch)
{
    Mixer mixer(int(state.range(0)), pitch);
    for (auto _ : state)
    {
        mixer.system->mixOffline(kBlock, mixer.out.data());
        benchmark::DoNotOptimize(mixer.out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0) * kBlock);
}

void BM_MixerPitch1(benchmark::State& state) { MixChannels(state, 1.0f); }
void BM_MixerPitch1_1(benchmark::State& state) { MixChannels(state, 1.1f); }

void BM_PlainFloatLoop(benchmark::State& state)
{
    Mixer mixer(int(state.range(0)), 1.0f);
    const std::vector<float> gains(size_t(state.range(0)), 0.5f);
    size_t position = 0;
    for (auto _ : state)
    {
        float* out = mixer.out.data();
        std::fill(out, out + kBlock * 2, 0.0f);
        for (size_t c = 0; c < mixer.baseline.size(); ++c)
        {
            const float* in = mixer.baseline[c].data() + position * 2;
            const float gain = gains[c];
            for (size_t i = 0; i < kBlock * 2; ++i)
                out[i] += in[i] * gain;
        }
        position = (position + kBlock) % (kSoundFrames - kBlock);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0) * kBlock);
}

void AddStereo16(float* __restrict out, const int16_t* __restrict in, float left, float right)
{
    for (size_t i = 0; i < kBlock; ++i)
    {
        out[2 * i] += float(in[2 * i]) * left;
        out[2 * i + 1] += float(in[2 * i + 1]) * right;
    }
}

void BM_VectorisedMixLoop(benchmark::State& state)
{
    Mixer mixer(int(state.range(0)), 1.0f);
    const float gain = 0.5f / 32768.0f;
    size_t position = 0;
    for (auto _ : state)
    {
        float* out = mixer.out.data();
        std::fill(out, out + kBlock * 2, 0.0f);
        for (const std::vector<int16_t>& channel : mixer.samples)
            AddStereo16(out, channel.data() + position * 2, gain, gain);
        position = (position + kBlock) % (kSoundFrames - kBlock);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0) * kBlock);
}

BENCHMARK(BM_PlainFloatLoop)->Arg(32)->Arg(100);
BENCHMARK(BM_VectorisedMixLoop)->Arg(32)->Arg(100);
BENCHMARK(BM_MixerPitch1)->Arg(32)->Arg(100);
BENCHMARK(BM_MixerPitch1_1)->Arg(32)->Arg(100);
} // namespace
