// Loading a 20,000-vertex mesh: reading its stored bytes and waking it without a device, beside
// the physical limit (memcpy of the same bytes); and unpacking its level-2 positions beside a
// plain shift-and-mask loop over the same bits. Goals: read and wake within 2x of memcpy; the
// unpacking within 1.25x of the plain loop.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Mesh/CompressedMesh.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tools/MeshGenerator/MeshGenerator.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <mutex>
#include <vector>

using namespace Tarne;

namespace
{
struct Fixture
{
    std::vector<uint8_t> stored;
    CompressedMesh compressed;
    uint32_t vertexCount = 0;
};

const Fixture& GetFixture()
{
    static Fixture fixture;
    static std::once_flag once;
    std::call_once(once, [] {
        ExecuteRuntimeInitializeCallbacks();
        if (!InitializeEngineClasses(&RegisterMeshClasses))
            std::abort();
        MeshShape shape;
        shape.kind = MeshShape::kSphere;
        shape.segments = 199;
        shape.rings = 99; // 200 x 100 = 20,000 vertices
        Mesh* mesh = CreateObject<Mesh>();
        FillMesh(*mesh, GenerateMesh(shape));
        fixture.vertexCount = mesh->GetVertexCount();
        WriteObjectToVector(*mesh, fixture.stored);
        Mesh::Compress(fixture.compressed, *mesh, kMeshCompressionMed);
        Object::DestroyAndUnregister(mesh);
    });
    return fixture;
}

void BM_ReadAndAwakeMesh(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    for (auto _ : state)
    {
        Mesh* mesh = CreateObject<Mesh>();
        ReadObjectFromVector(*mesh, fixture.stored);
        mesh->AwakeFromLoad(0);
        benchmark::DoNotOptimize(mesh->GetVertexData().GetDataPtr());
        Object::DestroyAndUnregister(mesh);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.stored.size()));
    state.counters["vertices"] = fixture.vertexCount;
}
BENCHMARK(BM_ReadAndAwakeMesh);

void BM_MemcpyStoredBytes(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    for (auto _ : state)
    {
        std::vector<uint8_t> copy(fixture.stored.size());
        std::memcpy(copy.data(), fixture.stored.data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.stored.size()));
}
BENCHMARK(BM_MemcpyStoredBytes);

void BM_UnpackFloatsLevel2Positions(benchmark::State& state)
{
    const PackedBitVector& positions = GetFixture().compressed.m_Vertices;
    std::vector<float> out(positions.m_NumItems);
    for (auto _ : state)
    {
        positions.UnpackFloats(out.data(), 3, 12);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * positions.m_NumItems);
}
BENCHMARK(BM_UnpackFloatsLevel2Positions);

// The same items and the same arithmetic, read with a plain running shift and mask.
void BM_ShiftAndMaskBaseline(benchmark::State& state)
{
    const PackedBitVector& positions = GetFixture().compressed.m_Vertices;
    std::vector<float> out(positions.m_NumItems);
    const uint32_t bits = positions.m_BitSize;
    const uint32_t mask = (1u << bits) - 1;
    const float divisor = (1.0f / positions.m_Range) * float(mask);
    for (auto _ : state)
    {
        const uint8_t* data = positions.m_Data.data();
        size_t bit = 0;
        for (uint32_t i = 0; i < positions.m_NumItems; ++i, bit += bits)
        {
            // Up to 16 bits at any offset span at most 3 bytes; the third is read only when used.
            const size_t byte = bit >> 3;
            const uint32_t shift = uint32_t(bit & 7);
            uint32_t window = uint32_t(data[byte]) | (uint32_t(data[byte + 1]) << 8);
            if (shift + bits > 16)
                window |= uint32_t(data[byte + 2]) << 16;
            out[i] = float((window >> shift) & mask) / divisor + positions.m_Start;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * positions.m_NumItems);
}
BENCHMARK(BM_ShiftAndMaskBaseline);
} // namespace
