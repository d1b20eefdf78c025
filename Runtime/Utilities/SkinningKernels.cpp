#include "Runtime/Utilities/SkinningKernels.h"

#include "Runtime/Utilities/FloatLanes.h"
#include "Runtime/Utilities/Prefetch.h"

#include <immintrin.h>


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

#include "Runtime/Utilities/SkinningLoop.inl"

// The same loop where the processor has 256-bit lanes: a blend holds two columns in each
// register, so it takes half the multiplies, adds and loads, each element still computed by the
// same operations in the same order (the same bits). Broadcasts of single floats become loads.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx")
#endif
namespace Wide
{
using FloatLanes::Columns;

struct Halves
{
    __m256 c01, c23;

    Columns<FloatLanes::Sse> Split() const
    {
        return {_mm256_castps256_ps128(c01), _mm256_extractf128_ps(c01, 1), _mm256_castps256_ps128(c23),
                _mm256_extractf128_ps(c23, 1)};
    }
};

[[gnu::always_inline]] inline Halves WeightedBone(const Matrix4x4f& bone, const float* weight)
{
    const __m256 w = _mm256_broadcast_ss(weight);
    return {_mm256_mul_ps(_mm256_loadu_ps(bone.m_Data), w), _mm256_mul_ps(_mm256_loadu_ps(bone.m_Data + 8), w)};
}

[[gnu::always_inline]] inline Halves AddWeightedBone(const Halves& m, const Matrix4x4f& bone, const float* weight)
{
    const Halves wb = WeightedBone(bone, weight);
    return {_mm256_add_ps(m.c01, wb.c01), _mm256_add_ps(m.c23, wb.c23)};
}

template <class L>
[[gnu::always_inline]] inline Columns<L> Blend(const Matrix4x4f* bones, const std::int32_t& index)
{
    return Columns<L>::Load(bones[index].m_Data);
}

template <class L>
[[gnu::always_inline]] inline Columns<L> Blend(const Matrix4x4f* bones, const BoneInfluence2& inf)
{
    return AddWeightedBone(WeightedBone(bones[inf.boneIndex0], &inf.weight0), bones[inf.boneIndex1], &inf.weight1)
        .Split();
}

template <class L>
[[gnu::always_inline]] inline Columns<L> Blend(const Matrix4x4f* bones, const BoneInfluence& inf)
{
    Halves m = WeightedBone(bones[inf.boneIndex[0]], &inf.weight[0]);
    m = AddWeightedBone(m, bones[inf.boneIndex[1]], &inf.weight[1]);
    m = AddWeightedBone(m, bones[inf.boneIndex[2]], &inf.weight[2]);
    return AddWeightedBone(m, bones[inf.boneIndex[3]], &inf.weight[3]).Split();
}

#include "Runtime/Utilities/SkinningLoop.inl"
} // namespace Wide
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool HasWideLanes()
{
    static const bool has = __builtin_cpu_supports("avx") != 0;
    return has;
}
} // namespace

// Vector members take the 256-bit loop where the processor has it; the scalar twin has one form.
#define TARNE_SKIN_MEMBER(Name, Bones, Channels)                                                                \
    void Name(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output) \
    {                                                                                                            \
        if (HasWideLanes())                                                                                      \
            Wide::Skin<FloatLanes::Sse, Bones, Channels>(bones, begin, end, influences, output);                  \
        else                                                                                                     \
            Skin<FloatLanes::Sse, Bones, Channels>(bones, begin, end, influences, output);                        \
    }
#define TARNE_SKIN_SCALAR_MEMBER(Name, Bones, Channels)                                                         \
    void Name(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output) \
    {                                                                                                            \
        Skin<FloatLanes::Scalar, Bones, Channels>(bones, begin, end, influences, output);                         \
    }
#define TARNE_SKIN_MEMBERS(Member)           \
    Member(SkinFast1P, 1, kP)              \
    Member(SkinFast1PN, 1, kPN)            \
    Member(SkinFast1PNT, 1, kPNT)          \
    Member(SkinFast2P, 2, kP)              \
    Member(SkinFast2PN, 2, kPN)            \
    Member(SkinFast2PNT, 2, kPNT)          \
    Member(SkinFast4P, 4, kP)              \
    Member(SkinFast4PN, 4, kPN)            \
    Member(SkinFast4PNT, 4, kPNT)

TARNE_SKIN_MEMBERS(TARNE_SKIN_MEMBER)

namespace Scalar
{
TARNE_SKIN_MEMBERS(TARNE_SKIN_SCALAR_MEMBER)
} // namespace Scalar

#undef TARNE_SKIN_MEMBERS
#undef TARNE_SKIN_SCALAR_MEMBER
#undef TARNE_SKIN_MEMBER
} // namespace Tarne
