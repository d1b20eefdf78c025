// Sampling a 30-key curve at steadily increasing times, as the legacy animation does each frame:
// AnimationCurve::Evaluate (cache hits inside a segment, three-probe searches at its end) beside a
// plain loop that walks the same keys forward and evaluates the same Hermite segments. Goal:
// Evaluate within 1.2x of the plain loop.

#include "Runtime/Animation/AnimationCurve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Tarne;

namespace
{
constexpr int kKeyCount = 30;
constexpr int kSamplesPerPass = 1800; // 60 samples a segment on average
constexpr float kLength = 29.0f;

std::vector<Keyframe> MakeKeys()
{
    std::vector<Keyframe> keys;
    for (int i = 0; i < kKeyCount; ++i)
    {
        const float t = float(i);
        keys.push_back({t, std::sin(t * 0.7f), std::cos(t * 0.7f) * 0.7f, std::cos(t * 0.7f) * 0.7f});
    }
    return keys;
}

void BM_CurveEvaluate(benchmark::State& state)
{
    const std::vector<Keyframe> keys = MakeKeys();
    AnimationCurve curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    const float step = kLength / kSamplesPerPass;
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kSamplesPerPass; ++i)
            sum += curve.Evaluate(float(i) * step);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamplesPerPass);
}
BENCHMARK(BM_CurveEvaluate);

// The baseline: a forward walk over the keys and the Hermite segment in its textbook form.
void BM_PlainHermiteLoop(benchmark::State& state)
{
    const std::vector<Keyframe> keys = MakeKeys();
    const float step = kLength / kSamplesPerPass;
    for (auto _ : state)
    {
        float sum = 0.0f;
        size_t k = 0;
        for (int i = 0; i < kSamplesPerPass; ++i)
        {
            const float t = float(i) * step;
            while (k + 2 < keys.size() && keys[k + 1].time <= t)
                ++k;
            const Keyframe& l = keys[k];
            const Keyframe& r = keys[k + 1];
            const float dx = r.time - l.time;
            const float s = (t - l.time) / dx;
            const float s2 = s * s, s3 = s2 * s;
            sum += (2 * s3 - 3 * s2 + 1) * l.value + (s3 - 2 * s2 + s) * dx * l.outSlope +
                   (s3 - s2) * dx * r.inSlope + (-2 * s3 + 3 * s2) * r.value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamplesPerPass);
}
BENCHMARK(BM_PlainHermiteLoop);
} // namespace
