#include "Runtime/Utilities/SkinningKernels.h"

#include "Runtime/Utilities/FloatLanes.h"
#include "Runtime/Utilities/Prefetch.h"


namespace Tarne
{
namespace
{
using FloatLanes::Columns;

enum Layout
{
    kP,
    kPN,
    kPNT
};

template <int Bones>
struct InfluenceRecord;
template <>
struct InfluenceRecord<1>
{
    using Type = std::int32_t;
};
template <>
struct InfluenceRecord<2>
{
    using Type = BoneInfluence2;
};
template <>
struct InfluenceRecord<4>
{
    using Type = BoneInfluence;
};

// The blends are forced inline: called out of line, each vertex's matrix would come back through
// memory and the loop would wait on reloading it.
// The weight comes in every lane: the records' weights are loaded together and spread by a
// shuffle each, one load instead of one per weight.
template <class L>
[[gnu::always_inline]] inline Columns<L> WeightedBone(const Matrix4x4f& bone, typename L::V w)
{
    const Columns<L> b = Columns<L>::Load(bone.m_Data);
    return {L::Mul(b.c0, w), L::Mul(b.c1, w), L::Mul(b.c2, w), L::Mul(b.c3, w)};
}

template <class L>
[[gnu::always_inline]] inline Columns<L> AddWeightedBone(const Columns<L>& m, const Matrix4x4f& bone,
                                                         typename L::V w)
{
    const Columns<L> wb = WeightedBone<L>(bone, w);
    return {L::Add(m.c0, wb.c0), L::Add(m.c1, wb.c1), L::Add(m.c2, wb.c2), L::Add(m.c3, wb.c3)};
}

template <class L>
[[gnu::always_inline]] inline Columns<L> Blend(const Matrix4x4f* bones, const std::int32_t& index)
{
    return Columns<L>::Load(bones[index].m_Data);
}

template <class L>
[[gnu::always_inline]] inline Columns<L> Blend(const Matrix4x4f* bones, const BoneInfluence2& inf)
{
    // The 16-byte record in one load; lanes 0 and 1 are the weights.
    const typename L::V w = L::Load(reinterpret_cast<const float*>(&inf));
    return AddWeightedBone<L>(WeightedBone<L>(bones[inf.boneIndex0], L::template BroadcastLoaded<0>(w)),
                              bones[inf.boneIndex1], L::template BroadcastLoaded<1>(w));
}

template <class L>
[[gnu::always_inline]] inline Columns<L> Blend(const Matrix4x4f* bones, const BoneInfluence& inf)
{
    const typename L::V w = L::Load(inf.weight);
    Columns<L> m = WeightedBone<L>(bones[inf.boneIndex[0]], L::template BroadcastLoaded<0>(w));
    m = AddWeightedBone<L>(m, bones[inf.boneIndex[1]], L::template BroadcastLoaded<1>(w));
    m = AddWeightedBone<L>(m, bones[inf.boneIndex[2]], L::template BroadcastLoaded<2>(w));
    return AddWeightedBone<L>(m, bones[inf.boneIndex[3]], L::template BroadcastLoaded<3>(w));
}

template <class L, int Bones, Layout Channels>
void Skin(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output)
{
    constexpr int kFloats = Channels == kP ? 3 : Channels == kPN ? 6 : 10;
    using Record = typename InfluenceRecord<Bones>::Type;

    const float* in = static_cast<const float*>(begin);
    const float* const inEnd = static_cast<const float*>(end);
    const Record* inf = static_cast<const Record*>(influences);
    float* out = static_cast<float*>(output);
    for (; in < inEnd; in += kFloats, out += kFloats, ++inf)
    {
        // Hinted a miss to memory ahead (about 25 vertices of 40 bytes at this pace), and the
        // influence records too from two bones up: left to the hardware prefetcher, the two-bone
        // loop waited on both streams. One-bone records are 4 bytes, a line per 16 vertices.
        PrefetchAhead(in, 1024);
        if constexpr (Bones > 1)
            PrefetchAhead(inf, 512);
        // Every result is computed before anything is stored, so skinning in place works. The
        // inputs are read as single floats: copying the vertex to the stack first would stall
        // on store-to-load forwarding.
        const Columns<L> m = Blend<L>(bones, *inf);
        const typename L::V position = m.TransformPoint(in[0], in[1], in[2]);
        if constexpr (Channels == kP)
        {
            L::Store3(out, position);
        }
        else if constexpr (Channels == kPN)
        {
            const typename L::V normal = m.TransformDirection(in[3], in[4], in[5]);
            L::Store3(out, position);
            L::Store3(out + 3, normal);
        }
        else
        {
            const typename L::V normal = m.TransformDirection(in[3], in[4], in[5]);
            const typename L::V tangent = m.TransformDirection(in[6], in[7], in[8]);
            const float tangentW = in[9];
            // Whole-lane stores in order, each one's fourth lane overwritten by the next: all
            // within the vertex's 40 bytes, and no shuffles to split the lanes.
            L::Store(out, position);
            L::Store(out + 3, normal);
            L::Store(out + 6, tangent);
            out[9] = tangentW;
        }
    }
}
} // namespace

#define TARNE_SKIN_MEMBER(Name, Lanes, Bones, Channels)                                                         \
    void Name(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output) \
    {                                                                                                            \
        Skin<FloatLanes::Lanes, Bones, Channels>(bones, begin, end, influences, output);                          \
    }
#define TARNE_SKIN_MEMBERS(Lanes)                        \
    TARNE_SKIN_MEMBER(SkinFast1P, Lanes, 1, kP)      \
    TARNE_SKIN_MEMBER(SkinFast1PN, Lanes, 1, kPN)    \
    TARNE_SKIN_MEMBER(SkinFast1PNT, Lanes, 1, kPNT)  \
    TARNE_SKIN_MEMBER(SkinFast2P, Lanes, 2, kP)      \
    TARNE_SKIN_MEMBER(SkinFast2PN, Lanes, 2, kPN)    \
    TARNE_SKIN_MEMBER(SkinFast2PNT, Lanes, 2, kPNT)  \
    TARNE_SKIN_MEMBER(SkinFast4P, Lanes, 4, kP)      \
    TARNE_SKIN_MEMBER(SkinFast4PN, Lanes, 4, kPN)    \
    TARNE_SKIN_MEMBER(SkinFast4PNT, Lanes, 4, kPNT)

TARNE_SKIN_MEMBERS(Sse)

namespace Scalar
{
TARNE_SKIN_MEMBERS(Scalar)
} // namespace Scalar

#undef TARNE_SKIN_MEMBERS
#undef TARNE_SKIN_MEMBER
} // namespace Tarne
