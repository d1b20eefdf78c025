// CPU skinning of one request. The packed routines of the engine core do the work when stream 0
// holds exactly positions, normals and tangents (the skinned meshes' stream layout); any other
// stream goes through the general path, one vertex at a time.
//
// This file sees the engine core's influence records (SkinningKernels.h), not the mesh's: both
// describe the same bytes (int32 index; two weights then two indices; four weights then four
// indices), and the general path reads them through the core's.

#include "Runtime/Mesh/CpuSkinning.h"

#include "Runtime/GfxDevice/SkinningJobs.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Prefetch.h"
#include "Runtime/Utilities/SkinningKernels.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace Tarne
{
static_assert(std::is_trivially_copyable_v<SkinMeshInfo>, "the device copies requests bytewise");

namespace
{
constexpr int kPositionBytes = 12;
constexpr int kNormalBytes = 12;
constexpr int kTangentBytes = 16;
constexpr int kPackedStride[3] = {kPositionBytes, kPositionBytes + kNormalBytes,
                                  kPositionBytes + kNormalBytes + kTangentBytes};
constexpr std::size_t kCacheHintStep = 32;

enum Layout
{
    kLayoutP,
    kLayoutPN,
    kLayoutPNT,
};

// [bones 1, 2, 4][layout]
constexpr SkinVerticesFunction kPackedRoutines[3][3] = {
    {SkinFast1P, SkinFast1PN, SkinFast1PNT},
    {SkinFast2P, SkinFast2PN, SkinFast2PNT},
    {SkinFast4P, SkinFast4PN, SkinFast4PNT},
};

int BoneRow(int bonesPerVertex)
{
    switch (bonesPerVertex)
    {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    default: return -1;
    }
}

void PrefetchRange(const void* begin, std::size_t bytes)
{
    for (std::size_t offset = 0; offset < bytes; offset += kCacheHintStep)
        PrefetchAhead(begin, offset);
}

Layout LayoutOf(const SkinMeshInfo& info)
{
    if (info.hasNormals && info.hasTangents)
        return kLayoutPNT;
    return info.hasNormals ? kLayoutPN : kLayoutP;
}

// The packed routines need the stream to hold the layout's channels and nothing else, at their
// packed offsets, the input 8-byte and the matrices 16-byte aligned.
bool FitsPackedRoutine(const SkinMeshInfo& info, Layout layout)
{
    if (info.hasTangents && !info.hasNormals)
        return false;
    const int stride = kPackedStride[layout];
    if (info.inStride != stride || info.outStride != stride)
        return false;
    if (layout != kLayoutP && info.normalOffset != kPositionBytes)
        return false;
    if (layout == kLayoutPNT && info.tangentOffset != kPositionBytes + kNormalBytes)
        return false;
    return reinterpret_cast<std::uintptr_t>(info.inVertices) % 8 == 0
        && reinterpret_cast<std::uintptr_t>(info.boneMatrices) % 16 == 0;
}

void AddWeighted(Matrix4x4f& m, const Matrix4x4f& bone, float weight)
{
    for (int e = 0; e < 16; ++e)
        m.m_Data[e] += bone.m_Data[e] * weight;
}

Matrix4x4f BlendedMatrix(const Matrix4x4f* bones, int bonesPerVertex, const void* influences, int32_t vertex)
{
    Matrix4x4f m;
    if (bonesPerVertex == 1)
        return bones[static_cast<const int32_t*>(influences)[vertex]];
    std::memset(m.m_Data, 0, sizeof m.m_Data);
    if (bonesPerVertex == 2)
    {
        const BoneInfluence2& inf = static_cast<const BoneInfluence2*>(influences)[vertex];
        AddWeighted(m, bones[inf.boneIndex0], inf.weight0);
        AddWeighted(m, bones[inf.boneIndex1], inf.weight1);
        return m;
    }
    const BoneInfluence& inf = static_cast<const BoneInfluence*>(influences)[vertex];
    for (int k = 0; k < 4; ++k)
        AddWeighted(m, bones[inf.boneIndex[k]], inf.weight[k]);
    return m;
}

void TransformDirection(const Matrix4x4f& m, const float* in, float* out)
{
    const float x = in[0], y = in[1], z = in[2];
    for (int r = 0; r < 3; ++r)
        out[r] = m.m_Data[r] * x + m.m_Data[4 + r] * y + m.m_Data[8 + r] * z;
}
} // namespace

void SkinMeshInfo::Clear()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
}

void SkinMeshInfo::AllocateBoneMatrices(int count)
{
    boneMatrices = static_cast<Matrix4x4f*>(
        TARNE_MALLOC_ALIGNED(kMemSkinning, std::size_t(std::max(count, 0)) * sizeof(Matrix4x4f), 64));
}

void SkinMeshInfo::ReleaseBoneMatrices()
{
    if (boneMatrices != nullptr)
        TARNE_FREE(kMemSkinning, boneMatrices);
    boneMatrices = nullptr;
}

void DeformSkinnedMeshGeneral(const SkinMeshInfo& info)
{
    if (BoneRow(info.bonesPerVertex) < 0 || info.vertexCount <= 0)
        return;
    const uint8_t* in = static_cast<const uint8_t*>(info.inVertices);
    uint8_t* out = static_cast<uint8_t*>(info.outVertices);
    const bool normals = info.hasNormals;
    const bool tangents = info.hasNormals && info.hasTangents;
    for (int32_t v = 0; v < info.vertexCount; ++v, in += info.inStride, out += info.outStride)
    {
        const Matrix4x4f m = BlendedMatrix(info.boneMatrices, info.bonesPerVertex, info.influences, v);
        float position[3], p[3];
        std::memcpy(p, in, sizeof p);
        for (int r = 0; r < 3; ++r)
            position[r] = m.m_Data[r] * p[0] + m.m_Data[4 + r] * p[1] + m.m_Data[8 + r] * p[2] + m.m_Data[12 + r];
        // Computed before anything is stored, so skinning in place works.
        float normal[3], tangent[4], source[4];
        if (normals)
        {
            std::memcpy(source, in + info.normalOffset, 3 * sizeof(float));
            TransformDirection(m, source, normal);
        }
        if (tangents)
        {
            std::memcpy(source, in + info.tangentOffset, 4 * sizeof(float));
            TransformDirection(m, source, tangent);
            tangent[3] = source[3];
        }
        std::memcpy(out, position, sizeof position);
        if (normals)
            std::memcpy(out + info.normalOffset, normal, sizeof normal);
        if (tangents)
            std::memcpy(out + info.tangentOffset, tangent, sizeof tangent);
    }
}

void DeformSkinnedMesh(SkinMeshInfo& info)
{
    // Nothing to read: the prefetch length below would be negative and the routines need a vertex.
    if (info.vertexCount <= 0)
        return;
    if (info.boneCount == 0)
    {
        std::memcpy(info.outVertices, info.inVertices, std::size_t(info.inStride) * std::size_t(info.vertexCount));
        return;
    }
    const int row = BoneRow(info.bonesPerVertex);
    if (row < 0)
        return;
    const Layout layout = LayoutOf(info);
    if (!FitsPackedRoutine(info, layout))
    {
        DeformSkinnedMeshGeneral(info);
        return;
    }
    PrefetchRange(info.boneMatrices, std::min<std::size_t>(std::size_t(info.boneCount) * sizeof(Matrix4x4f), 4096));
    const uint8_t* in = static_cast<const uint8_t*>(info.inVertices);
    PrefetchRange(in + info.inStride, std::min<std::size_t>(std::size_t(info.vertexCount - 1) * info.inStride, 512));
    kPackedRoutines[row][layout](info.boneMatrices, in, in + std::size_t(info.inStride) * info.vertexCount,
        info.influences, info.outVertices);
}

void InstallSkinningJobs()
{
    SkinningJobHooks hooks;
    hooks.infoSize = sizeof(SkinMeshInfo);
    hooks.setOutput = [](SkinMeshInfo& info, void* vertices) { info.outVertices = vertices; };
    hooks.skinMeshJob = &DeformSkinnedMesh;
    hooks.releaseSkinMeshInfo = [](SkinMeshInfo& info) { info.ReleaseBoneMatrices(); };
    SetSkinningJobHooks(hooks);
}
} // namespace Tarne
