/*
 * Checks the building blocks of skeleton poses: creation, copying, chain walks between local and
 * global transforms, rotation normalisation, and weighted blending. Poses are made through a
 * counting allocator, and most sit in a small owner that releases them at the end of its scope.
 * Results are compared in two ways: with a tolerance where different arithmetic leads to the same
 * transform, and byte for byte where a batched or lane-wise route has to reproduce the scalar one.
 * Several tests carry a pose from one call into the next, so the order of their steps is part of
 * the expectation.
 */
#include "Runtime/Velkado/Skeleton.h"
#include "Runtime/Velkado/XformMath.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace velkado::skeleton
{
namespace
{
using math::float4;
using math::xform;
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;

// Owns a pose for one scope and keeps only a reference to the allocator, so the allocator has to
// be declared before it and outlive it.
struct Pose
{
    CountingAllocator& allocator;
    SkeletonPose* pose;
    Pose(CountingAllocator& a, uint32_t count) : allocator(a), pose(SkeletonPoseCreate(count, a)) {}
    ~Pose() { SkeletonPoseDestroy(pose, allocator); }
    xform& operator[](uint32_t i) { return (*pose)[i]; }
};

// Builds a quaternion from half the angle: the axis scaled by its sine, the cosine in w. The
// result is not normalised, so the axis must have unit length. Axis z with angle 1 gives about (0,
// 0, 0.479, 0.878).
float4 AxisAngle(float x, float y, float z, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return {x * s, y * s, z * s, std::cos(angle * 0.5f)};
}

xform Transform(float4 t, float4 q, float4 s = {1, 1, 1, 1})
{
    xform x;
    x.t = t;
    x.q = q;
    x.s = s;
    return x;
}

// Compares component by component, so q and -q count as different although they are the same
// rotation.
void ExpectNear(const float4& expected, const float4& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
    EXPECT_NEAR(expected.w, actual.w, tolerance);
}

void ExpectNear(const xform& expected, const xform& actual, float tolerance = 1e-5f)
{
    ExpectNear(expected.t, actual.t, tolerance);
    ExpectNear(expected.q, actual.q, tolerance);
    ExpectNear(expected.s, actual.s, tolerance);
}
} // namespace

TEST(SkeletonPoses, CreationGivesIdentitiesAndAnEmptySkeletonNoArray)
{
    CountingAllocator allocator;
    ConstantBuilder b;
    {
        // The list gives each node's parent, with -1 for a root. The inner scope destroys this
        // pose before the allocation count is sampled below.
        Pose pose(allocator, b.Skeleton({-1, 0, 1})->NodeCount());
        ASSERT_EQ(3u, pose.pose->m_Count);
        EXPECT_EQ(xform{}, pose[2]);
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(&pose[0]) % 16);
    }
    const size_t before = allocator.allocations;
    // With no nodes there is one allocation, the pose itself, and its array pointer stays null.
    SkeletonPose* empty = SkeletonPoseCreate(*b.Skeleton({}), allocator);
    EXPECT_EQ(0u, empty->m_Count);
    EXPECT_TRUE(empty->m_X.IsNull());
    EXPECT_EQ(before + 1, allocator.allocations);
    SkeletonPoseDestroy(empty, allocator);
    // Destroying a null pose is accepted and does nothing to the count of live allocations.
    SkeletonPoseDestroy(nullptr, allocator);
    SkeletonMask* mask = SkeletonMaskCreate(0, nullptr, allocator);
    EXPECT_TRUE(mask->m_Data.IsNull());
    SkeletonMaskDestroy(mask, allocator);
    // The elements are out of index order on purpose: the mask keeps them as given, so index 2
    // stays first.
    const SkeletonMaskElement elements[] = {{2, 0.5f}, {0, 1.0f}};
    mask = SkeletonMaskCreate(2, elements, allocator);
    EXPECT_EQ(2u, mask->m_Data.Get()[0].m_Index);
    EXPECT_EQ(1.0f, mask->m_Data.Get()[1].m_Weight);
    SkeletonMaskDestroy(mask, allocator);
    EXPECT_EQ(0u, allocator.live);
}

TEST(SkeletonPoses, CopiesCoverTheCommonPrefix)
{
    CountingAllocator allocator;
    Pose source(allocator, 2), destination(allocator, 3);
    source[0].t = {1, 0, 0, 0};
    source[1].t = {2, 0, 0, 0};
    destination[2].t = {9, 0, 0, 0};
    // The poses differ in size, so only nodes 0 and 1 are copied, and the 9 in the destination's
    // third node survives.
    SkeletonPoseCopy(*source.pose, *destination.pose);
    EXPECT_EQ(2.0f, destination[1].t.x);
    EXPECT_EQ(9.0f, destination[2].t.x);
    // Only node 1 carries the copy flag, so node 0 keeps its 5 while node 1 takes the new 3.
    const uint32_t flags[] = {0, kNodeCopy};
    destination[0].t = {5, 0, 0, 0};
    source[1].t = {3, 0, 0, 0};
    SkeletonPoseCopyFlagged(*source.pose, *destination.pose, flags);
    EXPECT_EQ(5.0f, destination[0].t.x);
    EXPECT_EQ(3.0f, destination[1].t.x);
    // Source node i goes to destination node map[i]: the source's first node, with x = 1, lands in
    // node 2, and its second, with x = 3, in node 0.
    const int32_t map[] = {2, 0};
    SkeletonPoseCopyRemapped(*source.pose, *destination.pose, 2, map);
    EXPECT_EQ(1.0f, destination[2].t.x);
    EXPECT_EQ(3.0f, destination[0].t.x);
}

TEST(SkeletonPoses, FindNodeAndMarkChain)
{
    ConstantBuilder b;
    Skeleton* skeleton = b.Skeleton({-1, 0, 1, 1});
    // Overwrites one id with 0 to show that zero is searched for like another id. Node 2 still
    // answers to 1002.
    skeleton->m_ID[3] = 0;
    EXPECT_EQ(2, SkeletonFindNode(*skeleton, 1002));
    EXPECT_EQ(3, SkeletonFindNode(*skeleton, 0));
    EXPECT_EQ(-1, SkeletonFindNode(*skeleton, 77));
    // Parents are -1, 0, 1, 1, so the walk from node 3 goes 3, 1, 0 and never meets node 2. Each
    // expected array shows the value 4 at the nodes passed.
    struct Case
    {
        int32_t node, stop;
        std::vector<uint32_t> marked;
    } cases[] = {
        {3, 1, {0, 4, 0, 4}},  // up to the stop, which is marked
        {3, 3, {0, 0, 0, 4}},  // the node alone
        {0, -1, {4, 0, 0, 0}}, // a root alone
        {3, 2, {4, 4, 0, 4}},  // a stop off the chain: up to the root
    };
    for (const Case& c : cases)
    {
        std::vector<uint32_t> flags(4, 0);
        SkeletonMarkChain(*skeleton, flags.data(), c.node, c.stop, 4);
        EXPECT_EQ(c.marked, flags) << c.node << " " << c.stop;
    }
}

TEST(SkeletonPoses, GlobalAndLocalChainsRoundTrip)
{
    CountingAllocator allocator;
    ConstantBuilder b;
    Skeleton* skeleton = b.Skeleton({-1, 0, 1, 2});
    Pose local(allocator, 4), global(allocator, 4), back(allocator, 4);
    // The scale is uniform because a rotated non-uniform scale would shear, and a translation,
    // rotation and scale could not hold that, so the round trip would fail.
    for (uint32_t i = 0; i < 4; ++i)
        local[i] = Transform({1.0f + i, 0.5f, 0, 0}, AxisAngle(0, 1, 0, 0.3f * float(i + 1)), {1.5f, 1.5f, 1.5f, 1});
    SkeletonPoseComputeGlobal(*skeleton, *local.pose, *global.pose);
    ExpectNear(math::ComposeXform(math::ComposeXform(local[0], local[1]), local[2]), global[2]);
    // The walk runs from node 3 up to node 0 with both ends included, which is why four local
    // transforms are compared.
    SkeletonPoseComputeLocalChain(*skeleton, *global.pose, *back.pose, 3, 0);
    for (uint32_t i = 0; i < 4; ++i)
        ExpectNear(local[i], back[i], 1e-4f);
    Pose recomputed(allocator, 4);
    SkeletonPoseCopy(*global.pose, *recomputed.pose);
    // Clears the three lower nodes, so a match below has to come from recomputation and not from
    // the copied values.
    recomputed[1] = recomputed[2] = recomputed[3] = xform{};
    SkeletonPoseComputeGlobalChain(*skeleton, *back.pose, *recomputed.pose, 3, 0);
    for (uint32_t i = 0; i < 4; ++i)
        ExpectNear(global[i], recomputed[i], 1e-4f);
    // node = stop: recomputed from its parent's global as it stands.
    recomputed[1].t = {100, 0, 0, 0};
    SkeletonPoseComputeGlobalChain(*skeleton, *local.pose, *recomputed.pose, 2, 2);
    // The parent's displaced 100 shows in the result; a walk that went on up to the root would
    // have replaced it.
    ExpectNear(math::ComposeXform(recomputed[1], local[2]), recomputed[2]);
    // A root copies its local xform.
    SkeletonPoseComputeGlobalChain(*skeleton, *local.pose, *recomputed.pose, 0, 0);
    EXPECT_EQ(local[0], recomputed[0]);
}

TEST(SkeletonPoses, ZeroRotationsStayZero)
{
    EXPECT_EQ(float4(0, 0, 0, 0), math::Normalize4({0, 0, 0, 0}));
    // With a zero quaternion the terms that contain it vanish, and what is left of the rotation
    // formula is the negated vector, not the vector itself or zero.
    const float4 rotated = math::QuatRotate({0, 0, 0, 0}, {1, 2, 3, 0});
    ExpectNear({-1, -2, -3, 0}, rotated);
}

// Four at a time or one by one, a rotation normalises to the same bits, zero, NaN, tiny and huge
// lengths included; only the flagged ones change.
TEST(SkeletonPoses, BatchedRotationNormalisationMatchesOneByOne)
{
    const float nan = std::nanf("");
    // Nine entries make two groups of four and one left over. Squaring 1e-20 lands among the
    // subnormal floats, squaring 1e-40 gives zero, and the four squares of 1e19 add up to about
    // 4e38, beyond the float range, so the length becomes infinite.
    const std::vector<float4> rotations = {
        {0.3f, -0.2f, 0.9f, 0.1f}, {0.0f, 0.0f, 0.0f, 0.0f}, {nan, 0.0f, 0.0f, 1.0f}, {1e-20f, 0.0f, 0.0f, 1e-20f},
        {1e19f, 1e19f, -1e19f, 1e19f}, {0.0f, 0.0f, 0.0f, -2.0f}, {1e-40f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.5f},
        {-0.0f, 0.0f, -0.0f, 0.7f}};
    for (bool flagged : {false, true})
    {
        std::vector<xform> poses(rotations.size());
        std::vector<uint32_t> flags(rotations.size());
        for (size_t i = 0; i < rotations.size(); ++i)
        {
            poses[i].q = rotations[i];
            // Flags indices 0, 3 and 6. The bit 0x10 lies inside the mask 0xF0 passed below, so
            // these are the ones picked.
            flags[i] = i % 3 == 0 ? 0x10u : 0u;
        }
        // Without a flag array every rotation is normalised.
        math::NormalizeRotations(poses.data(), uint32_t(poses.size()), flagged ? flags.data() : nullptr, 0xF0u);
        for (size_t i = 0; i < rotations.size(); ++i)
        {
            const float4 expected = !flagged || flags[i] != 0 ? math::Normalize4(rotations[i]) : rotations[i];
            // Compares bytes, because == would call a NaN different from itself and treat -0 and 0
            // as equal.
            EXPECT_EQ(0, std::memcmp(&expected, &poses[i].q, sizeof(float4))) << "rotation " << i << " flagged " << flagged;
        }
    }
}

// Picked by flags or by their absence, four unpicked in a row included: the picked ones take
// Normalize4's bits, the others keep theirs.
TEST(SkeletonPoses, RotationNormalisationByFlagsLeavesTheOthers)
{
    std::vector<xform> poses(9);
    std::vector<uint32_t> flags(9, 0u);
    for (size_t i = 0; i < poses.size(); ++i)
        poses[i].q = {0.1f * float(i), -0.2f, 0.9f, 0.3f + 0.1f * float(i)};
    // The first four nodes mix picked and unpicked, the next four are all alike, and node 8 is
    // left over from the groups of four. In the inverted run nodes 4 to 7 are all picked instead.
    flags[1] = flags[8] = 0x20u; // nodes 4 to 7 all unflagged
    for (bool except : {false, true})
    {
        // Starts each run from the untouched input, since normalisation works in place.
        std::vector<xform> normalised = poses;
        if (except)
            math::NormalizeRotationsExcept(normalised.data(), uint32_t(normalised.size()), flags.data(), 0xF0u);
        else
            math::NormalizeRotations(normalised.data(), uint32_t(normalised.size()), flags.data(), 0xF0u);
        for (size_t i = 0; i < poses.size(); ++i)
        {
            // The comparison acts as an exclusive or: a node is picked if it is flagged in the
            // plain run, or unflagged in the inverted one.
            const bool picked = (flags[i] != 0) != except;
            const float4 expected = picked ? math::Normalize4(poses[i].q) : poses[i].q;
            EXPECT_EQ(0, std::memcmp(&expected, &normalised[i].q, sizeof(float4))) << "rotation " << i << " except " << except;
        }
    }
}

#if defined(__SSE2__)
// The lane-wise forms give the scalar forms' very bits: signed zeros, zero and huge lengths, NaN
// and non-unit scales included.
TEST(SkeletonPoses, LaneWiseFormsGiveTheScalarBits)
{
    namespace sse = math::sse;
    const float nan = std::nanf("");
    const std::vector<float4> values = {
        {0.3f, -0.2f, 0.9f, 0.1f}, {0.0f, 0.0f, 0.0f, 0.0f},   {nan, 0.0f, 0.0f, 1.0f}, {1e-20f, 0.0f, 0.0f, 1e-20f},
        {1e19f, 1e19f, -1e19f, 1e19f}, {-0.0f, 0.0f, -0.0f, 0.7f}, {1.0f, 1.0f, 1.0f, 1.0f}, {2.0f, 1.0f, 0.5f, 1.0f},
        {-0.0f, -0.0f, -0.0f, -0.0f}, {0.0f, 1.0f, 3.0f, -1.0f}};
    auto same = [](const float4& expected, __m128 actual) {
        float4 lanes;
        sse::Store(lanes, actual);
        return std::memcmp(&expected, &lanes, sizeof(float4)) == 0;
    };
    for (size_t i = 0; i < values.size(); ++i)
    {
        const float4& a = values[i];
        EXPECT_TRUE(same(math::Normalize4(a), sse::Normalize4(sse::Load(a)))) << i;
        for (float w : {0.0f, 0.35f, 1.0f, -2.0f})
            EXPECT_TRUE(same(math::Pow4(a, w), sse::Pow4(sse::Load(a), w))) << i << " to " << w;
        // Goes through the ordered pairs, so each product is tried with its factors both ways
        // round, which matters for quaternions.
        for (const float4& b : values)
        {
            const float dot = math::Dot4(a, b), laneDot = sse::Dot4(sse::Load(a), sse::Load(b));
            EXPECT_EQ(0, std::memcmp(&dot, &laneDot, sizeof(float))) << i;
            EXPECT_TRUE(same(math::QuatMul(a, b), sse::QuatMul(sse::Load(a), sse::Load(b)))) << i;
        }
    }
}
#endif

// The blend's bits are the steps' own: every pose folded in order into cleared sums, the leftover
// weight pulling towards the identity, then normalised; a destination that is one of the poses is
// cleared first.
TEST(SkeletonBlending, BlendGivesTheBitsOfItsStepsInOrder)
{
    CountingAllocator allocator;
    Pose a(allocator, 6), c(allocator, 6), e(allocator, 6), out(allocator, 6);
    for (uint32_t i = 0; i < 6; ++i)
    {
        const float f = float(i);
        a[i] = Transform({f, -0.0f, 0.5f, 0.0f}, AxisAngle(0, 0, 1, 0.3f * f), {1, 1, 1, 1});
        // The negated quaternion makes the sign test in the blend matter, and the non-unit scales
        // make the powers matter.
        c[i] = Transform({0.25f, f, -1.0f, 0.0f}, -AxisAngle(1, 0, 0, 0.2f + f), {2.0f, 1.0f, 0.5f, 1.0f});
        e[i] = Transform({-f, 0.0f, 0.0f, 0.0f}, float4{0.1f * f, -0.0f, 0.0f, -0.9f}, {1, 3.0f, 1, 1});
    }
    const SkeletonPose* poses[] = {a.pose, c.pose, e.pose};
    const float weights[] = {0.3f, 0.45f, 0.1f};
    std::vector<xform> expected(6);
    for (uint32_t i = 0; i < 6; ++i)
    {
        // Translation and rotation are summed and start at zero, while scales are multiplied and
        // start at one.
        xform x{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
        for (uint32_t k = 0; k < 3; ++k)
        {
            const xform& from = (*poses[k])[i];
            x.t = x.t + from.t * weights[k];
            // For the first pose the sum is still zero, so the dot product is not negative and the
            // pose enters with its own sign. Later ones are flipped where they point away from the
            // sum, which keeps q and -q from cancelling out.
            x.q = x.q + from.q * (math::Dot4(x.q, from.q) < 0.0f ? -weights[k] : weights[k]);
            x.s = x.s * math::Pow4(from.s, weights[k]);
        }
        // The weights add up to 0.85, so about 0.15 goes into w, the identity's only component.
        // The brackets follow the order of the poses, since another order of float additions could
        // round differently.
        x.q = math::Normalize4(x.q + float4{0, 0, 0, 1.0f - ((0.3f + 0.45f) + 0.1f)});
        expected[i] = x;
    }
    SkeletonPoseBlend(*out.pose, poses, weights, 3);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(0, std::memcmp(&expected[i], &out[i], sizeof(xform))) << "node " << i;

    // Into the first pose: it counts as cleared, so only the others are folded.
    const SkeletonPose* others[] = {c.pose, e.pose};
    // Skipping one weight pairs 0.45 and 0.1 with the two remaining poses.
    SkeletonPoseBlend(*out.pose, others, weights + 1, 2);
    const std::vector<xform> withoutFirst(out.pose->m_X.Get(), out.pose->m_X.Get() + 6);
    const SkeletonPose* aliased[] = {a.pose, c.pose, e.pose};
    // The first weight is 0 so that the leftover is 1 - 0.55 = 0.45 in both runs. With 0.3 kept it
    // would be 0.15, and the rotations could not match.
    const float noFirst[] = {0.0f, 0.45f, 0.1f};
    SkeletonPoseBlend(*a.pose, aliased, noFirst, 3);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(0, std::memcmp(&withoutFirst[i], &a[i], sizeof(xform))) << "node " << i;
}

TEST(SkeletonBlending, BlendOfManyPosesPullsLeftoverWeightToIdentity)
{
    CountingAllocator allocator;
    Pose a(allocator, 1), c(allocator, 1), out(allocator, 1);
    const SkeletonPose* poses[] = {a.pose, c.pose};
    // With no poses the whole weight is left over, so the cleared sums end up as the identity.
    SkeletonPoseBlend(*out.pose, poses, nullptr, 0);
    EXPECT_EQ(xform{}, out[0]);
    // q and -q with equal weights: q.
    const float4 q = AxisAngle(0, 0, 1, 1.0f);
    a[0].q = q;
    c[0].q = -q;
    // The second pose is flipped onto the first's side, giving 0.5q + 0.5q = q; added as they
    // stand, the two would sum to zero.
    const float halves[] = {0.5f, 0.5f};
    SkeletonPoseBlend(*out.pose, poses, halves, 2);
    ExpectNear(q, out[0].q);
    // 0.3 and 0.5: translations not renormalised, rotation pulled 0.2 towards identity.
    a[0] = Transform({1, 0, 0, 0}, q, {2, 2, 2, 1});
    c[0] = Transform({0, 1, 0, 0}, q, {2, 2, 2, 1});
    const float weights[] = {0.3f, 0.5f};
    SkeletonPoseBlend(*out.pose, poses, weights, 2);
    ExpectNear({0.3f, 0.5f, 0, 0}, out[0].t);
    ExpectNear(math::Normalize4(q * 0.8f + float4{0, 0, 0, 0.2f}), out[0].q);
    // Scales combine as powers: 2 to the 0.3 times 2 to the 0.5 is 2 to the 0.8, about 1.741, with
    // the missing 0.2 counting as scale 1.
    EXPECT_NEAR(std::pow(2.0f, 0.8f), out[0].s.x, 1e-5f);
}

TEST(SkeletonBlending, OverrideTouchesOnlyNodesWithBothBits)
{
    CountingAllocator allocator;
    Pose to(allocator, 4), from(allocator, 4);
    for (uint32_t i = 0; i < 4; ++i)
        from[i] = Transform({2, 0, 0, 0}, AxisAngle(1, 0, 0, 1.0f), {4, 4, 4, 1});
    // Only node 0 holds the full blend flag. The copy flag, a lone 0x02000000 and an empty entry
    // each have to leave their node alone.
    const uint32_t flags[] = {kNodeBlend, kNodeCopy, 0x02000000u, 0};
    // Weights of zero and below change nothing, so the half-weight call further down still starts
    // from identities.
    SkeletonPoseBlendOverride(*to.pose, *from.pose, {0, 0, 0, 0}, flags);
    SkeletonPoseBlendOverride(*to.pose, *from.pose, {-1, 0, 0, 0}, flags);
    EXPECT_EQ(xform{}, to[0]);
    SkeletonPoseBlendOverride(*to.pose, *from.pose, {0.5f, 0, 0, 0}, flags);
    ExpectNear({1, 0, 0, 0}, to[0].t);
    // The scale goes from 1 towards 4 by powers: 4 to the 0.5 is 2, where a linear blend would
    // give 2.5.
    ExpectNear({2, 2, 2, 1}, to[0].s);
    ExpectNear(AxisAngle(1, 0, 0, 0.5f), to[0].q, 1e-2f);
    for (uint32_t i = 1; i < 4; ++i)
        EXPECT_EQ(xform{}, to[i]) << i;
    // At full weight the source replaces the node exactly, whatever the earlier half blend left in
    // it.
    SkeletonPoseBlendOverride(*to.pose, *from.pose, {1, 0, 0, 0}, flags);
    EXPECT_EQ(from[0], to[0]);
}

TEST(SkeletonBlending, AdditiveAppliesTheWeightedSource)
{
    CountingAllocator allocator;
    Pose to(allocator, 1), from(allocator, 1);
    const float4 q = AxisAngle(0, 1, 0, 0.4f);
    from[0] = Transform({1, 0, 0, 0}, q, {2, 2, 2, 1});
    const uint32_t flags[] = {kNodeBlend};
    SkeletonPoseBlendAdditive(*to.pose, *from.pose, {2, 0, 0, 0}, flags);
    ExpectNear({2, 0, 0, 0}, to[0].t);
    // The weight multiplies the vector part and leaves w alone before normalising: (0, 0.397, 0,
    // 0.980) turns by about 0.77 radians, not by twice 0.4. Translation doubles, and the scale
    // becomes 2 squared.
    ExpectNear(math::Normalize4({0, q.y * 2, 0, q.w}), to[0].q);
    ExpectNear({4, 4, 4, 1}, to[0].s);
}

TEST(SkeletonBlending, SubtractingAPoseFromItselfGivesIdentities)
{
    CountingAllocator allocator;
    Pose p(allocator, 2);
    p[0] = Transform({1, 2, 3, 0}, AxisAngle(0, 1, 0, 0.7f), {2, 3, 4, 1});
    p[1] = Transform({-1, 0, 5, 0}, AxisAngle(1, 0, 0, -0.2f));
    // One pose is the destination and both operands, so the subtraction has to read a node's
    // values before it overwrites them. Scales divide out to 1 even where they are not uniform.
    SkeletonPoseSub(*p.pose, *p.pose, *p.pose);
    for (uint32_t i = 0; i < 2; ++i)
        ExpectNear(xform{}, p[i], 1e-5f);
}
} // namespace velkado::skeleton
