// Sampling all 256 curves of a two-second clip at steadily increasing times, as a layer does each
// frame: EvaluateClip of the dense form beside a plain loop that interpolates the same two frames
// (goal: within 1.2x), and of the streamed form beside a plain loop that walks the same segments
// forward and evaluates their cubics (goal: within 1.5x).

#include "Runtime/Velkado/ClipSampling.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace velkado;
using namespace velkado::animation;

namespace
{
constexpr uint32_t kCurves = 256;
constexpr uint32_t kFrames = 61; // two seconds at 30 frames a second
constexpr float kRate = 30.0f;
constexpr int kSamplesPerPass = 240;
constexpr float kLength = 2.0f;

float SampleValue(uint32_t curve, uint32_t frame)
{
    return std::sin(0.1f * float(curve) + 0.2f * float(frame));
}

// Cubic coefficients of curve k in segment f: the frames' values joined by a line plus a bump.
void Coefficients(uint32_t curve, uint32_t frame, float c[4])
{
    const float a = SampleValue(curve, frame), b = SampleValue(curve, frame + 1);
    c[0] = 0.5f;
    c[1] = -0.25f;
    c[2] = (b - a) * kRate;
    c[3] = a;
}

uint32_t Word(float value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

Clip* MakeClip(TestSupport::ConstantBuilder& b, bool streamed)
{
    Clip* clip = b.New<Clip>();
    std::vector<ValueConstant> entries;
    for (uint32_t k = 0; k < kCurves; ++k)
        entries.push_back({k, 0, kFloatType, k});
    clip->m_Binding = b.New<ValueArrayConstant>();
    b.Fill(clip->m_Binding->m_ValueArray, entries);
    if (streamed)
    {
        std::vector<uint32_t> words;
        for (uint32_t f = 0; f < kFrames; ++f)
        {
            words.push_back(Word(float(f) / kRate));
            words.push_back(kCurves);
            for (uint32_t k = 0; k < kCurves; ++k)
            {
                float c[4];
                Coefficients(k, f, c);
                words.push_back(k);
                for (float coefficient : c)
                    words.push_back(Word(coefficient));
            }
        }
        b.Fill(clip->m_StreamedClip.data, words);
        clip->m_StreamedClip.curveCount = kCurves;
        return clip;
    }
    std::vector<float> samples;
    for (uint32_t f = 0; f < kFrames; ++f)
        for (uint32_t k = 0; k < kCurves; ++k)
            samples.push_back(SampleValue(k, f));
    clip->m_DenseClip = {int32_t(kFrames), kCurves, kRate, 0.0f, {}};
    b.Fill(clip->m_DenseClip.m_SampleArray, samples);
    return clip;
}

void RunEvaluateClip(benchmark::State& state, bool streamed)
{
    TestSupport::ConstantBuilder b(1 << 20);
    TestSupport::CountingAllocator allocator;
    const Clip* clip = MakeClip(b, streamed);
    ClipMemory* memory = CreateClipMemory(*clip, allocator);
    ClipOutput* output = CreateClipOutput(*clip, allocator);
    const float step = kLength / kSamplesPerPass;
    for (auto _ : state)
    {
        for (int i = 0; i < kSamplesPerPass; ++i)
        {
            EvaluateClip(*clip, float(i) * step, *memory, *output);
            benchmark::DoNotOptimize(output->m_Values->m_FloatValues.Get()[kCurves - 1]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSamplesPerPass * kCurves);
    DestroyClipOutput(output, allocator);
    DestroyClipMemory(memory, allocator);
}

void BM_EvaluateDenseClip(benchmark::State& state)
{
    RunEvaluateClip(state, false);
}
BENCHMARK(BM_EvaluateDenseClip);

// The baseline: the two frames around the time and one interpolation per curve.
void BM_PlainLerpLoop(benchmark::State& state)
{
    std::vector<float> samples;
    for (uint32_t f = 0; f < kFrames; ++f)
        for (uint32_t k = 0; k < kCurves; ++k)
            samples.push_back(SampleValue(k, f));
    std::vector<float> values(kCurves);
    const float step = kLength / kSamplesPerPass;
    for (auto _ : state)
    {
        for (int i = 0; i < kSamplesPerPass; ++i)
        {
            const float u = float(i) * step * kRate;
            const uint32_t left = uint32_t(u) < kFrames - 1 ? uint32_t(u) : kFrames - 1;
            const uint32_t right = left + 1 < kFrames ? left + 1 : kFrames - 1;
            const float t = u - float(uint32_t(u));
            const float* l = samples.data() + left * kCurves;
            const float* r = samples.data() + right * kCurves;
            for (uint32_t k = 0; k < kCurves; ++k)
                values[k] = l[k] + (r[k] - l[k]) * t;
            benchmark::DoNotOptimize(values[kCurves - 1]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSamplesPerPass * kCurves);
}
BENCHMARK(BM_PlainLerpLoop);

void BM_EvaluateStreamedClip(benchmark::State& state)
{
    RunEvaluateClip(state, true);
}
BENCHMARK(BM_EvaluateStreamedClip);

// The baseline: the segment index walked forward and each curve's cubic read in place.
void BM_PlainCubicLoop(benchmark::State& state)
{
    std::vector<float> coefficients(size_t(kFrames) * kCurves * 4);
    for (uint32_t f = 0; f < kFrames; ++f)
        for (uint32_t k = 0; k < kCurves; ++k)
            Coefficients(k, f, &coefficients[(size_t(f) * kCurves + k) * 4]);
    std::vector<float> values(kCurves);
    const float step = kLength / kSamplesPerPass;
    for (auto _ : state)
    {
        uint32_t segment = 0;
        for (int i = 0; i < kSamplesPerPass; ++i)
        {
            const float time = float(i) * step;
            while (segment + 1 < kFrames && float(segment + 1) / kRate < time)
                ++segment;
            const float d = time - float(segment) / kRate;
            const float* c = &coefficients[size_t(segment) * kCurves * 4];
            for (uint32_t k = 0; k < kCurves; ++k, c += 4)
                values[k] = ((c[0] * d + c[1]) * d + c[2]) * d + c[3];
            benchmark::DoNotOptimize(values[kCurves - 1]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSamplesPerPass * kCurves);
}
BENCHMARK(BM_PlainCubicLoop);
} // namespace
