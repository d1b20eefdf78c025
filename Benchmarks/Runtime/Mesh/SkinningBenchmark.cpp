// DeformSkinnedMesh over a frame of many characters: 16 meshes of 65,000 position-normal-tangent
// vertices with 32 bones, about 80 MB of vertices and influences, more than the last-level cache
// holds, so every iteration streams from memory as a crowd does. Baselines in the same run:
// memcpy of the bytes the skinning reads and writes (the vertex stream and the influences; the
// stream alone as the floor), and the general path's plain scalar loop over the same requests.
// The fair floor moves what the skinning moves: it reads the vertex stream and the influences and
// writes only the vertex stream; goal: the skinning within 1.5 times it at 1, 2 and 4 bones.

#include "Runtime/Mesh/CpuSkinning.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kMeshes = 16;
constexpr int kVertices = 65000;
constexpr int kBones = 32;
constexpr int kFloatsPerVertex = 10; // position, normal, tangent: 40 bytes

struct Character
{
    std::vector<float> in, out;
    std::vector<uint8_t> influences; // 32 bytes a vertex, read as 1, 2 or 4 bones
    std::vector<uint8_t> influenceCopy;
    SkinMeshInfo info{};

    Character(std::mt19937& random) : in(size_t(kVertices) * kFloatsPerVertex), out(in.size())
    {
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        std::uniform_int_distribution<int32_t> bone(0, kBones - 1);
        for (float& f : in)
            f = value(random);
        info.Clear();
        info.AllocateBoneMatrices(kBones);
        for (int b = 0; b < kBones; ++b)
        {
            info.boneMatrices[b].SetIdentity();
            for (int e = 0; e < 12; ++e)
                info.boneMatrices[b].m_Data[e] += 0.1f * value(random);
            for (int e = 12; e < 15; ++e)
                info.boneMatrices[b].m_Data[e] = value(random);
        }
        // One 32-byte record per vertex whose first bytes also read as the 1- and 2-bone forms.
        influences.resize(size_t(kVertices) * 32);
        for (int v = 0; v < kVertices; ++v)
        {
            int32_t record[8];
            const float w[4] = {0.4f, 0.3f, 0.2f, 0.1f};
            std::memcpy(record, w, sizeof w);
            for (int k = 4; k < 8; ++k)
                record[k] = bone(random);
            std::memcpy(influences.data() + size_t(v) * 32, record, sizeof record);
        }
        influenceCopy.resize(influences.size());
        info.boneCount = kBones;
        info.inVertices = in.data();
        info.outVertices = out.data();
        info.inStride = info.outStride = kFloatsPerVertex * 4;
        info.normalOffset = 12;
        info.tangentOffset = 24;
        info.hasNormals = info.hasTangents = true;
        info.vertexCount = kVertices;
    }
    ~Character() { info.ReleaseBoneMatrices(); }
    Character(const Character&) = delete;

    // The 1- and 2-bone forms are 4 and 16 bytes a vertex: those records are packed separately.
    void Use(int bonesPerVertex, std::vector<uint8_t>& packed)
    {
        info.bonesPerVertex = bonesPerVertex;
        if (bonesPerVertex == 4)
        {
            info.influences = influences.data();
            return;
        }
        const size_t bytes = bonesPerVertex == 1 ? 4 : 16;
        packed.resize(size_t(kVertices) * bytes);
        for (int v = 0; v < kVertices; ++v)
        {
            const uint8_t* record = influences.data() + size_t(v) * 32;
            uint8_t* target = packed.data() + size_t(v) * bytes;
            if (bonesPerVertex == 1)
                std::memcpy(target, record + 16, 4);
            else
            {
                const float w[2] = {0.5f, 0.5f};
                std::memcpy(target, w, 8);
                std::memcpy(target + 8, record + 16, 8);
            }
        }
        info.influences = packed.data();
    }
    size_t InfluenceBytes(int bonesPerVertex) const { return size_t(kVertices) * (bonesPerVertex == 4 ? 32 : bonesPerVertex == 2 ? 16 : 4); }
};

struct Crowd
{
    std::vector<std::unique_ptr<Character>> characters;
    std::vector<std::vector<uint8_t>> packed;
    int bonesPerVertex;

    explicit Crowd(int bones) : packed(kMeshes), bonesPerVertex(bones)
    {
        std::mt19937 random(42);
        for (int i = 0; i < kMeshes; ++i)
        {
            characters.push_back(std::make_unique<Character>(random));
            characters.back()->Use(bones, packed[i]);
        }
    }
    int64_t BytesPerFrame() const
    {
        const size_t vertices = size_t(kVertices) * kFloatsPerVertex * 4;
        return int64_t(kMeshes) * int64_t(2 * vertices + characters[0]->InfluenceBytes(bonesPerVertex));
    }
};

template <class Work>
void RunFrames(benchmark::State& state, Work work)
{
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        for (auto& character : crowd.characters)
            work(*character, crowd.bonesPerVertex);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kMeshes) * kVertices);
    state.SetBytesProcessed(state.iterations() * crowd.BytesPerFrame());
}

void Deform(benchmark::State& state)
{
    RunFrames(state, [](Character& c, int) { DeformSkinnedMesh(c.info); });
}

void GeneralPath(benchmark::State& state)
{
    RunFrames(state, [](Character& c, int) { DeformSkinnedMeshGeneral(c.info); });
}

// The vertex stream alone: less than the skinning moves, the floor of what it can cost.
void CopyVertexStream(benchmark::State& state)
{
    RunFrames(state, [](Character& c, int) { std::memcpy(c.out.data(), c.in.data(), c.in.size() * sizeof(float)); });
}

void CopySameBytes(benchmark::State& state)
{
    RunFrames(state, [](Character& c, int bones) {
        std::memcpy(c.out.data(), c.in.data(), c.in.size() * sizeof(float));
        std::memcpy(c.influenceCopy.data(), c.info.influences, c.InfluenceBytes(bones));
    });
}
// Reads what the skinning reads, writes what it writes (the influences are only read).
void WriteVertexStream(benchmark::State& state)
{
    RunFrames(state, [](Character& c, int bones) {
        std::memcpy(c.out.data(), c.in.data(), c.in.size() * sizeof(float));
        const uint8_t* influences = static_cast<const uint8_t*>(c.info.influences);
        uint64_t sum = 0;
        for (size_t i = 0, n = c.InfluenceBytes(bones); i < n; i += 8)
        {
            uint64_t word;
            std::memcpy(&word, influences + i, 8);
            sum += word;
        }
        benchmark::DoNotOptimize(sum);
    });
}
} // namespace

BENCHMARK(CopyVertexStream)->ArgName("bones")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CopySameBytes)->ArgName("bones")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteVertexStream)->ArgName("bones")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(Deform)->ArgName("bones")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneralPath)->ArgName("bones")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
} // namespace Tarne
