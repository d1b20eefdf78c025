// Light probe interpolation for renderers that stay in their cell from frame to frame (the cell
// of the previous frame is the hint), beside finding the cell by testing the cells of the same 5 040-cell
// set in order until one contains the point. Target: the warm search at least 20 times faster.

#include "Runtime/Camera/LightProbes.h"
#include "Tests/Support/LightProbeSets.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Tarne
{
namespace
{
constexpr int kQueries = 1024;

struct Fixture
{
    TestSupport::ProbeSet owned = TestSupport::MakeProbeGrid(12, 10, 7); // 840 cubes, six cells each
    LightProbes& set = *owned;
    std::vector<Vector3f> points;
    std::vector<int> lastCells;

    Fixture()
    {
        uint32_t seed = 2024;
        auto next = [&seed](float range) {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24) * range;
        };
        for (int i = 0; i < kQueries; ++i)
            points.emplace_back(next(12.0f), next(10.0f), next(7.0f));
        lastCells.assign(kQueries, -1);
        // The cells the previous frame found.
        float sh[LightProbes::kCoefficientCount];
        Vector4f weights;
        for (int i = 0; i < kQueries; ++i)
            set.Interpolate(points[size_t(i)], nullptr, sh, lastCells[size_t(i)], weights);
    }
};

void InterpolateWarmHint(benchmark::State& state)
{
    Fixture f;
    float sh[LightProbes::kCoefficientCount];
    Vector4f weights;
    for (auto _ : state)
    {
        for (int i = 0; i < kQueries; ++i)
        {
            int hint = f.lastCells[size_t(i)];
            f.set.Interpolate(f.points[size_t(i)], nullptr, sh, hint, weights);
            benchmark::DoNotOptimize(sh);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kQueries);
}

void InterpolateTestingEveryCell(benchmark::State& state)
{
    Fixture f;
    const int cellCount = int(f.set.cells.size());
    float sh[LightProbes::kCoefficientCount];
    for (auto _ : state)
    {
        for (int i = 0; i < kQueries; ++i)
        {
            const Vector3f& p = f.points[size_t(i)];
            for (int c = 0; c < cellCount; ++c)
            {
                const Vector4f w = f.set.GetCellWeights(p, c);
                if (w.x >= 0.0f && w.y >= 0.0f && w.z >= 0.0f && w.w >= 0.0f)
                {
                    std::fill(sh, sh + LightProbes::kCoefficientCount, 0.0f);
                    f.set.AccumulateSH(c, w, sh);
                    break;
                }
            }
            benchmark::DoNotOptimize(sh);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kQueries);
}
} // namespace

BENCHMARK(InterpolateWarmHint);
BENCHMARK(InterpolateTestingEveryCell);
} // namespace Tarne
