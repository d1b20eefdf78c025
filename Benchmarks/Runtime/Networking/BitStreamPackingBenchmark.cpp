// 1,000 transform states (position, rotation, scale: 10 floats) through a plain BitStreamPacker,
// beside memcpy of the same 40 bytes per state into one buffer; the goal is at most 4 times the
// copy. The delta packer on unchanged states (one bit per value) is reported beside them.

#include "Runtime/Networking/BitStreamPacker.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kStates = 1000;

struct TransformState
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
};
static_assert(sizeof(TransformState) == 40);

std::vector<TransformState> MakeStates()
{
    std::vector<TransformState> states(kStates);
    for (int i = 0; i < kStates; ++i)
        states[i] = {Vector3f(float(i), 1.5f, -float(i)), Quaternionf(0, 0.38268343f, 0, 0.9238795f), Vector3f(1, 1, 1)};
    return states;
}

void Pack(BitStreamPacker& packer, TransformState& state)
{
    packer.SerializeTransformState(state.position, state.rotation, state.scale, 0.0f, 0.0f, 0.0f);
}

void MemcpyStates(benchmark::State& run)
{
    std::vector<TransformState> states = MakeStates();
    std::vector<uint8_t> buffer(kStates * sizeof(TransformState));
    for (auto _ : run)
    {
        for (int i = 0; i < kStates; ++i)
            std::memcpy(buffer.data() + i * sizeof(TransformState), &states[i], sizeof(TransformState));
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed(run.iterations() * kStates);
}
BENCHMARK(MemcpyStates);

void PlainPackerStates(benchmark::State& run)
{
    std::vector<TransformState> states = MakeStates();
    PeerKit::BitStream stream;
    for (auto _ : run)
    {
        stream.Reset();
        BitStreamPacker packer(stream, false);
        for (TransformState& state : states)
            Pack(packer, state);
        benchmark::DoNotOptimize(stream.GetData());
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed(run.iterations() * kStates);
}
BENCHMARK(PlainPackerStates);

void DeltaPackerUnchangedStates(benchmark::State& run)
{
    std::vector<TransformState> states = MakeStates();
    // The remembered state of the previous send: the same values.
    std::vector<uint8_t> previous;
    {
        PeerKit::BitStream first;
        BitStreamPacker packer(first, &previous, nullptr, 0, false);
        for (TransformState& state : states)
            Pack(packer, state);
    }
    PeerKit::BitStream stream;
    std::vector<uint8_t> next;
    next.reserve(previous.size());
    for (auto _ : run)
    {
        stream.Reset();
        BitStreamPacker packer(stream, &next, previous.data(), static_cast<uint32_t>(previous.size()), false);
        for (TransformState& state : states)
            Pack(packer, state);
        benchmark::DoNotOptimize(stream.GetData());
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed(run.iterations() * kStates);
}
BENCHMARK(DeltaPackerUnchangedStates);
} // namespace
} // namespace Tarne
