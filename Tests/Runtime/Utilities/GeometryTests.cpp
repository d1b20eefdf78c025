/*
 * Checks the culling, frustum and clipping geometry against hand-computed results, and checks
 * faster routes against slower ones for the same answer. Boxes are given as centre and half-size,
 * or as minimum and maximum in MinMaxAABB. A plane is (normal, d) with its inner side where
 * dot(normal, p) + d >= 0. Frustum corners come as one face in ring order followed by the opposite
 * face, so corners i and i + 4 share an edge, and the slicing and clipping tests rely on that
 * order. Random inputs use fixed seeds.
 */
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/FrustumGeometry.h"
#include "Runtime/Utilities/Intersection.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/MinMaxAABB.h"
#include "Runtime/Utilities/PolygonClipping.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Tests/Runtime/Utilities/MathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Tarne
{
// Box a ends at x = 1 and the touching box spans 1 to 3, so they share just a face: the strict
// test says no and the inclusive one yes. The sphere test is strict too: its centre is 2 away from
// the box, so radius 2 misses and 2.001 hits.
TEST(AABB, OverlapTestsStrictAndInclusive)
{
    const AABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const AABB touching(Vector3f(2, 0, 0), Vector3f(1, 1, 1));
    const AABB overlapping(Vector3f(1.5f, 0.5f, -0.5f), Vector3f(1, 1, 1));
    EXPECT_FALSE(IntersectAABBAABB(a, touching));
    EXPECT_TRUE(IntersectAABBAABBInclusive(a, touching));
    EXPECT_TRUE(IntersectAABBAABB(a, overlapping));
    EXPECT_FALSE(IntersectAABBAABBInclusive(a, AABB(Vector3f(0, 0, 2.01f), Vector3f(1, 1, 1))));

    EXPECT_FALSE(AABB::IntersectsSphere(a, Vector4f(3, 0, 0, 2))) << "touching sphere";
    EXPECT_TRUE(AABB::IntersectsSphere(a, Vector4f(3, 0, 0, 2.001f)));
}

// The box spans x 0 to 2, y -1 to 3 and z -2 to 4. Clamping (4, -3, 1) per axis gives (2, -1, 1),
// and the squared distance is 2 * 2 + 2 * 2 = 8. A point inside is its own closest point at
// distance 0.
TEST(AABB, ClosestPointAndSquaredDistance)
{
    const AABB box(Vector3f(1, 1, 1), Vector3f(1, 2, 3));
    Vector3f closest;
    float sqr = -1;
    const Vector3f inside(1.5f, -0.5f, 3.9f);
    AABB::CalculateClosestPoint(inside, box, closest, sqr);
    EXPECT_EQ(closest, inside);
    EXPECT_EQ(sqr, 0.0f);

    AABB::CalculateClosestPoint(Vector3f(4, -3, 1), box, closest, sqr);
    EXPECT_EQ(closest, Vector3f(2, -1, 1));
    EXPECT_EQ(sqr, 4.0f + 4.0f);
    EXPECT_EQ(AABB::SqrDistance(Vector3f(4, -3, 1), box), sqr);
}

TEST(AABB, EncapsulateAndUnionIgnoreEmptyBoxes)
{
    AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    box.Encapsulate(Vector3f(3, 0, -2));
    EXPECT_EQ(box.GetMin(), Vector3f(-1, -1, -2));
    EXPECT_EQ(box.GetMax(), Vector3f(3, 1, 1));

    // A default-constructed MinMaxAABB is empty and invalid. It must add nothing to a union,
    // whichever side it is on, and two empty boxes must give an empty one.
    const MinMaxAABB empty;
    EXPECT_FALSE(empty.IsValid());
    const MinMaxAABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const MinMaxAABB b(Vector3f(-1, 0.5f, 0.5f), Vector3f(0.5f, 2, 0.5f));
    MinMaxAABB r;
    MinMaxAABB::Union(r, empty, empty);
    EXPECT_FALSE(r.IsValid());
    MinMaxAABB::Union(r, empty, b);
    EXPECT_EQ(r.m_Min, b.m_Min);
    MinMaxAABB::Union(r, a, empty);
    EXPECT_EQ(r.m_Max, a.m_Max);
    MinMaxAABB::Union(r, a, b);
    EXPECT_EQ(r.m_Min, Vector3f(-1, 0, 0));
    EXPECT_EQ(r.m_Max, Vector3f(1, 2, 1));

    const MinMaxAABB fromBox = MinMaxAABB::FromAABB(AABB(Vector3f(1, 2, 3), Vector3f(0.5f, 1, 2)));
    EXPECT_EQ(fromBox.m_Min, Vector3f(0.5f, 1, 1));
    EXPECT_EQ(fromBox.m_Max, Vector3f(1.5f, 3, 5));
}

// The two classes number corners differently. AABB counts in binary with x as the lowest bit, so
// corner 2 is (-x, +y, -z); MinMaxAABB walks round the face, so there corner 2 is (+x, +y, -z) and
// corner 3 is (-x, +y, -z). Index tables made for one order don't fit the other.
TEST(AABB, CornerOrders)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 2, 3));
    Vector3f corners[8];
    box.GetVertices(corners);
    EXPECT_EQ(corners[0], Vector3f(-1, -2, -3));
    EXPECT_EQ(corners[1], Vector3f(1, -2, -3));
    EXPECT_EQ(corners[2], Vector3f(-1, 2, -3));
    EXPECT_EQ(corners[7], Vector3f(1, 2, 3));

    MinMaxAABB::GetVertices(MinMaxAABB::FromAABB(box), corners);
    EXPECT_EQ(corners[2], Vector3f(1, 2, -3));
    EXPECT_EQ(corners[3], Vector3f(-1, 2, -3));
    EXPECT_EQ(corners[4], Vector3f(-1, -2, 3));
}

// Three routes to the bounds of a moved box must agree: from the extent, from the eight corners,
// and from the rotation and translation without a matrix.
TEST(AABB, TransformsAgreeAndKeepZeroExtent)
{
    MathTest::Random random(31);
    for (int trial = 0; trial < 50; ++trial)
    {
        const Vector3f pos(random.Uniform(-5, 5), random.Uniform(-5, 5), random.Uniform(-5, 5));
        const Quaternionf rot = random.Rotation();
        Matrix4x4f m;
        m.SetTR(pos, rot);
        const AABB box(Vector3f(random.Uniform(-2, 2), 1, 0), Vector3f(1, 2, 0.5f));

        AABB byExtent, byCorners, byRotation, back;
        AABB::TransformAABB(box, m, byExtent);
        AABB::TransformAABBByCorners(box, m, byCorners);
        AABB::TransformByRotationTranslation(box, pos, rot, byRotation);
        MathTest::ExpectNear(byExtent.m_Center, byCorners.m_Center, 1e-4f);
        MathTest::ExpectNear(byExtent.m_Extent, byCorners.m_Extent, 1e-4f);
        MathTest::ExpectNear(byRotation.m_Center, byExtent.m_Center, 1e-5f);
        MathTest::ExpectNear(byRotation.m_Extent, byExtent.m_Extent, 1e-5f);

        // The inverse maps the centre back exactly up to rounding.
        AABB::InverseTransformByRotationTranslation(byRotation, pos, rot, back);
        // The extent is not compared, because bounding a rotated box enlarges it and rotating back
        // enlarges it again. A square of half-size 1 turned by 45 degrees gets 1.41, and 2 after
        // turning back.
        MathTest::ExpectNear(back.m_Center, box.m_Center, 1e-4f);

        // A box without size must remain a point under any matrix, not pick up extent from it.
        AABB zero;
        AABB::TransformAABB(AABB::zero, random.Matrix(), zero);
        EXPECT_EQ(zero.m_Extent, Vector3f(0, 0, 0));
    }
}

// A box is culled when it lies wholly on the outer side of one plane. For the plane x >= 1.5 the
// centre gives -1.5 and the half-size adds 1, leaving -0.5, so it is culled; for x >= 1 the sum is
// 0, so it is kept.
TEST(Intersection, PlaneBoundsCulling)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const Vector4f cutting(1, 0, 0, 0);          // x >= 0: straddled
    const Vector4f outside(1, 0, 0, -1.5f);      // x >= 1.5: box wholly outside
    const Vector4f justTouching(1, 0, 0, -1.0f); // x >= 1: box touches from inside
    const Vector4f planes[3] = {cutting, justTouching, outside};

    EXPECT_TRUE(IntersectAABBPlaneBounds(box, planes, 0));
    EXPECT_TRUE(IntersectAABBPlaneBounds(box, planes, 2));
    EXPECT_FALSE(IntersectAABBPlaneBounds(box, planes, 3));
    // Bit i of the mask selects plane i. Mask 0b011 skips the rejecting plane 2, 0b100 tests it
    // alone, and an empty mask keeps the box, as a count of 0 does.
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(box, planes, 0b011));
    EXPECT_FALSE(IntersectAABBPlaneBoundsMasked(box, planes, 0b100));
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(box, planes, 0));

    // Bit 31 set: plane 31 is tested and the loop ends.
    std::vector<Vector4f> many(32, cutting);
    many[31] = outside;
    EXPECT_FALSE(IntersectAABBPlaneBoundsMasked(box, many.data(), 0x80000000u));

    EXPECT_TRUE(IntersectSpherePlaneBounds(Vector3f(-1, 0, 0), 1.0f, &cutting, 1));
    EXPECT_FALSE(IntersectSpherePlaneBounds(Vector3f(-1.01f, 0, 0), 1.0f, &cutting, 1));
}

// The packed planes must answer exactly as the plane-by-plane test, or a box on a plane's edge
// would be culled by one cull and kept by another.
TEST(Intersection, PackedPlanesAgreeWithThePlaneByPlaneTest)
{
    const AABB unit(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // These filler planes pass through the centre of the unit box and so never reject it. The
    // outcome depends only on the rejecting plane placed among them.
    std::vector<Vector4f> planes(kPlaneLaneCapacity, Vector4f(1, 0, 0, 0));
    PlaneLanes lanes;
    // Each plane alone rejects, the last one of each group and the touching plane among them.
    for (const Vector4f rejecting : {Vector4f(1, 0, 0, -1.5f), Vector4f(0, -1, 0, -1.0001f)})
        for (int at = 0; at < kPlaneLaneCapacity; ++at)
        {
            std::vector<Vector4f> set = planes;
            set[size_t(at)] = rejecting;
            set[0] = at == 0 ? rejecting : Vector4f(1, 0, 0, -1.0f); // touches from inside
            // The rejecting plane takes part only once count exceeds its index, so the answer must
            // flip at count = at + 1. This also covers partly filled groups, whose spare lanes
            // must not reject anything.
            for (int count = 0; count <= kPlaneLaneCapacity; ++count)
            {
                ASSERT_TRUE(PackPlaneLanes(set.data(), count, lanes));
                EXPECT_EQ(IntersectAABBPlaneBounds(unit, set.data(), count), IntersectAABBPlaneLanes(unit, lanes))
                    << "plane " << at << " of " << count;
            }
        }

    MathTest::Random random(77);
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite extent, a NaN centre and a box of zero size. Comparisons with NaN are false, so
    // the two tests agree on it only if both phrase the rejection the same way round.
    const AABB odd[] = {AABB(Vector3f(0, 0, 0), Vector3f(inf, 0, 0)), AABB(Vector3f(NAN, 0, 0), Vector3f(1, 1, 1)),
                        AABB(Vector3f(2, -3, 1), Vector3f(0, 0, 0))};
    for (int trial = 0; trial < 400; ++trial)
    {
        Vector4f set[kPlaneLaneCapacity];
        for (Vector4f& p : set)
            p = Vector4f(random.Uniform(-1, 1), random.Uniform(-1, 1), random.Uniform(-1, 1), random.Uniform(-3, 3));
        // The first three trials pair the odd boxes with a full set of planes. The later ones
        // cycle through each count from 0 to the capacity.
        const int count = trial < 3 ? kPlaneLaneCapacity : trial % (kPlaneLaneCapacity + 1);
        ASSERT_TRUE(PackPlaneLanes(set, count, lanes));
        const AABB box = trial < 3 ? odd[trial]
                                   : AABB(Vector3f(random.Uniform(-4, 4), random.Uniform(-4, 4), random.Uniform(-4, 4)),
                                          Vector3f(random.Uniform(0, 2), random.Uniform(0, 2), random.Uniform(0, 2)));
        EXPECT_EQ(IntersectAABBPlaneBounds(box, set, count), IntersectAABBPlaneLanes(box, lanes)) << "trial " << trial;
    }

    // One plane more than fits is refused outright, with no groups left in the lanes, instead of
    // packing a shortened set.
    std::vector<Vector4f> tooMany(kPlaneLaneCapacity + 1, Vector4f(1, 0, 0, -5));
    EXPECT_FALSE(PackPlaneLanes(tooMany.data(), int(tooMany.size()), lanes));
    EXPECT_EQ(0, lanes.groupCount);
}

TEST(Intersection, FrustumOfOrthographicProjectionCullsBoxesOutside)
{
    // Planes of the box [-1, 1]³ facing inwards.
    const Vector4f planes[6] = {{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}, {0, 0, 1, 1}, {0, 0, -1, 1}};
    EXPECT_TRUE(IntersectAABBFrustum(AABB(Vector3f(0, 0, 0), Vector3f(0.1f, 0.1f, 0.1f)), planes));
    EXPECT_FALSE(IntersectAABBFrustum(AABB(Vector3f(0, 0, 3), Vector3f(1, 1, 1)), planes));
    // The sphere's centre is 0.5 beyond the plane x <= 1, so a radius of 0.6 still reaches in and
    // 0.4 does not.
    EXPECT_TRUE(IntersectSphereFrustum(Vector3f(1.5f, 0, 0), 0.6f, planes));
    EXPECT_FALSE(IntersectSphereFrustum(Vector3f(1.5f, 0, 0), 0.4f, planes));
}

// The end point counts as a hit. A segment lying in the plane does not, since it has no single
// crossing point.
TEST(Intersection, SegmentPlane)
{
    const Vector4f plane(0, 1, 0, -2); // y = 2
    Vector3f hit;
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(0, 0, 0), Vector3f(4, 2, 0), plane, hit)) << "hit at t = 1";
    EXPECT_EQ(hit, Vector3f(4, 2, 0));
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 2, 0), Vector3f(5, 2, 1), plane, hit)) << "in the plane";
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 0, 0), Vector3f(0, 1.9f, 0), plane, hit)) << "short of it";
    EXPECT_EQ(TriangleArea(Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 3, 0)), 3.0f);
}

// The view looks down -z, so near 1 and far 5 become z = -1 for corners 0 to 3 and z = -5 for
// corners 4 to 7.
TEST(FrustumGeometry, CornersOfInverseOrthographicProjectionAreTheBoxCorners)
{
    Matrix4x4f ortho, clipToWorld;
    ortho.SetOrtho(-2, 2, -1, 1, 1, 5);
    ASSERT_TRUE(Matrix4x4f::Invert(ortho, clipToWorld));
    Vector3f corners[8];
    GetFrustumCornersFromMatrix(clipToWorld, corners);
    const Vector3f expected[8] = {{-2, -1, -1}, {2, -1, -1}, {2, 1, -1}, {-2, 1, -1},
                                  {-2, -1, -5}, {2, -1, -5}, {2, 1, -5}, {-2, 1, -5}};
    for (int i = 0; i < 8; ++i)
        MathTest::ExpectNear(corners[i], expected[i], 1e-5f);

    Vector3f same[8];
    LerpFrustumCorners(corners, 0.0f, 1.0f, same);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(same[i], corners[i]);
    // Fractions run along each edge from near to far: -1 - 4 * 0.25 = -2 for the new near corner
    // and -1 - 4 * 0.5 = -3 for the new far one.
    LerpFrustumCorners(corners, 0.25f, 0.5f, same);
    MathTest::ExpectNear(same[0], Vector3f(-2, -1, -2), 1e-5f);
    MathTest::ExpectNear(same[4], Vector3f(-2, -1, -3), 1e-5f);

    // With a zero matrix the homogeneous w is 0. The corners must come out as zero rather than as
    // the infinities or NaNs of a division by it.
    Matrix4x4f degenerate;
    degenerate.SetZero();
    GetFrustumCornersFromMatrix(degenerate, corners);
    EXPECT_EQ(corners[6], Vector3f(0, 0, 0));
}

TEST(FrustumGeometry, BoundingSphereContainsTheSliceCorners)
{
    Matrix4x4f projection, clipToWorld;
    projection.SetPerspective(60, 1.5f, 0.3f, 50);
    ASSERT_TRUE(Matrix4x4f::Invert(projection, clipToWorld));
    Vector3f corners[8], slice[8];
    GetFrustumCornersFromMatrix(clipToWorld, corners);
    for (float farFraction : {0.01f, 0.1f, 0.5f, 1.0f})
    {
        LerpFrustumCorners(corners, 0.0f, farFraction, slice);
        Vector3f center;
        float radius;
        CalculateFrustumBoundingSphere(slice, center, radius);
        ASSERT_TRUE(std::isfinite(radius));
        for (int i : {0, 3, 5, 7})
            EXPECT_LE(Magnitude(slice[i] - center), radius * 1.0001f) << farFraction;
    }
}

TEST(FrustumGeometry, CircumscribeSphere4PassesThroughPointsAndHandlesCoplanar)
{
    const Vector3f points[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}};
    Vector3f center;
    float radius;
    CircumscribeSphere4(points, center, radius);
    MathTest::ExpectNear(center, Vector3f(0, 0, 0), 1e-6f);
    EXPECT_NEAR(radius, 1.0f, 1e-6f);

    // The first four points moved by (2, 2, 1), so the centre must move by the same amount.
    const Vector3f offset[4] = {{3, 2, 1}, {2, 3, 1}, {2, 2, 2}, {1, 2, 1}};
    CircumscribeSphere4(offset, center, radius);
    MathTest::ExpectNear(center, Vector3f(2, 2, 1), 1e-5f);

    // Four points in one plane do not determine a single sphere, so solving for the centre
    // directly would divide by zero. The result must still be finite, centred on the square and
    // large enough to hold its corners.
    const Vector3f coplanar[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    CircumscribeSphere4(coplanar, center, radius);
    ASSERT_TRUE(std::isfinite(radius));
    MathTest::ExpectNear(center, Vector3f(1, 1, 0), 1e-6f);
    for (const Vector3f& p : coplanar)
        EXPECT_LE(Magnitude(p - center), radius * 1.000001f);
}

// The triangle has one corner below y = 0. Its two other corners stay and two edges cross the
// plane, at x = 1.5 and x = 0.5, which makes four points and two crossings. Nothing left inside,
// or fewer than three input points, returns false.
TEST(PolygonClipping, TriangleAgainstPlane)
{
    const Vector4f plane(0, 1, 0, 0); // y >= 0
    const Vector3f oneOutside[3] = {{0, 1, 0}, {2, 1, 0}, {1, -1, 0}};
    Vector3f out[6], crossings[4];
    std::uint8_t outCount = 0;
    int crossingCount = 0;
    EXPECT_TRUE(ClipPolygonByPlane(3, oneOutside, plane, outCount, out, 6, crossingCount, crossings, 4));
    EXPECT_EQ(outCount, 4);
    EXPECT_EQ(crossingCount, 2);
    for (int i = 0; i < crossingCount; ++i)
        EXPECT_EQ(crossings[i].y, 0.0f);

    const Vector3f allOutside[3] = {{0, -1, 0}, {2, -1, 0}, {1, -2, 0}};
    crossingCount = 0;
    EXPECT_FALSE(ClipPolygonByPlane(3, allOutside, plane, outCount, out, 6, crossingCount, crossings, 4));
    EXPECT_EQ(outCount, 0);
    EXPECT_FALSE(ClipPolygonByPlane(2, oneOutside, plane, outCount, out, 6, crossingCount, crossings, 4));

    // A capacity that is too small drops points instead of overrunning.
    Vector3f small[2];
    crossingCount = 0;
    // Still true, because part of the polygon survives; the counts stop at the capacities, so they
    // never point past the arrays.
    EXPECT_TRUE(ClipPolygonByPlane(3, oneOutside, plane, outCount, small, 2, crossingCount, crossings, 1));
    EXPECT_EQ(outCount, 2);
    EXPECT_EQ(crossingCount, 1);
}

// The quads reach x = -3, but the bounds stop at -1, the edge of clip space in x and y. Depth
// keeps its full range, up to 59 * 0.1 = 5.9.
TEST(PolygonClipping, ProjectedBoundsAreClampedInXYAndAcceptManyPolygons)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    // Holds for z >= -100, so the clipping removes nothing and only the projection shapes the
    // bounds.
    const Vector4f keepAll(0, 0, 1, 100);
    // 60 quads = 240 points, more than the per-polygon scratch would hold together.
    std::vector<Vector3f> points;
    std::vector<std::uint8_t> counts;
    for (int i = 0; i < 60; ++i)
    {
        const float z = float(i) * 0.1f;
        points.insert(points.end(), {{-3, -0.5f, z}, {0.5f, -0.5f, z}, {0.5f, 0.5f, z}, {-3, 0.5f, z}});
        counts.push_back(4);
    }
    MinMaxAABB bounds;
    ClipPolygonsToProjectedBounds(points.data(), counts.data(), 60, keepAll, identity, bounds);
    EXPECT_EQ(bounds.m_Min, Vector3f(-1, -0.5f, 0));
    EXPECT_EQ(bounds.m_Max.x, 0.5f);
    EXPECT_NEAR(bounds.m_Max.z, 5.9f, 1e-5f) << "z is not clamped";
}

// Six faces of four corners, each followed by its extruded copy, make 48 points after the one
// already in the vector. Extrusion runs against the given direction: with (0, -1, 0), corner (1,
// 1, -1) is paired with (1, 7, -1).
TEST(PolygonClipping, FrustumInsideBoxExtrudesEveryFaceCorner)
{
    const AABB frustumBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    Vector3f corners[8];
    // Clip-order corners of the cube [-1, 1]³.
    const float signs[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                               {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i)
        corners[i] = Vector3f(signs[i][0], signs[i][1], signs[i][2]);

    const MinMaxAABB scene(Vector3f(-5, -5, -5), Vector3f(5, 7, 5));
    std::vector<Vector3f> out = {Vector3f(42, 42, 42)};
    ClipFrustumToBoxAndExtrude(corners, Vector3f(0, -1, 0), scene, out);
    ASSERT_EQ(out.size(), 1u + 48u) << "appended, not cleared";
    // Each clipping pass starts a polygon at its second point, so after the six passes every
    // face begins two corners on: (0, 1, 2, 3) comes out as 2, 3, 0, 1.
    const int firstFace[4] = {2, 3, 0, 1};
    // The second face starts at index 9, after the existing point and the eight points of the
    // first face.
    const int secondFace[4] = {5, 4, 7, 6};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(out[1 + 2 * i], corners[firstFace[i]]);
        const Vector3f& c = corners[firstFace[i]];
        EXPECT_EQ(out[2 + 2 * i], Vector3f(c.x, 7, c.z)) << "projected onto max.y";
        EXPECT_EQ(out[9 + 2 * i], corners[secondFace[i]]);
    }

    // A frustum that misses the box appends nothing.
    std::vector<Vector3f> missed;
    ClipFrustumToBoxAndExtrude(corners, Vector3f(0, -1, 0), MinMaxAABB(Vector3f(10, 10, 10), Vector3f(11, 11, 11)),
                               missed);
    EXPECT_TRUE(missed.empty());
}

// The box top at y = 0 halves the cube, so its upper corners must be replaced by points on the
// cut. Both the clipped points and their extruded copies have to stay within the scene's y range
// of -5 to 0.
TEST(PolygonClipping, FrustumCutByBoxGainsCaps)
{
    Vector3f corners[8];
    const float signs[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                               {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i)
        corners[i] = Vector3f(signs[i][0], signs[i][1], signs[i][2]);
    // The box cuts the cube at y = 0.
    const MinMaxAABB scene(Vector3f(-5, -5, -5), Vector3f(5, 0, 5));
    std::vector<Vector3f> out;
    ClipFrustumToBoxAndExtrude(corners, Vector3f(0, 1, 0), scene, out);
    ASSERT_FALSE(out.empty());
    for (const Vector3f& p : out)
    {
        EXPECT_LE(p.y, 0.0f);
        EXPECT_GE(p.y, -5.0f);
    }
}
} // namespace Tarne
