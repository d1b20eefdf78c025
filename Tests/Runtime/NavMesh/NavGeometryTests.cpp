/*
 * Checks the plain geometry helpers with shapes small enough to work out by hand. Most tests share
 * one unit square, and an edge takes the number of the vertex it starts from. Functions ending in
 * 2D work in x and z and ignore y.
 */
#include "Runtime/NavMesh/NavGeometry.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
void ExpectNear(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Edge 0 runs along x 0, edge 1 along z 1, edge 2 along x 1 and edge 3 along z 0. The edge indices
// expected below depend on this order.
const Vector3f kSquare[4] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};

TEST(NavGeometry, ClosestPointOnTriangleFromAboveVertexEdgeAndInterior)
{
    const Vector3f a(0, 0, 0), b(2, 0, 0), c(0, 0, 2);
    struct Case
    {
        Vector3f p, expected;
    } cases[] = {
        {{0, 5, 0}, a}, {{2, 3, 0}, b}, {{1, -4, 0}, {1, 0, 0}}, {{1, 3, 1}, {1, 0, 1}}, {{0.5f, 2, 0.5f}, {0.5f, 0, 0.5f}}};
    for (const Case& c0 : cases)
        ExpectNear(ClosestPointOnTriangle(c0.p, a, b, c), c0.expected);
}

TEST(NavGeometry, TriangleHeightAtHasASmallTolerance)
{
    const Vector3f a(0, 1, 0), b(1, 2, 0), c(0, 3, 1);
    float height = 0;
    ASSERT_TRUE(TriangleHeightAt(Vector3f(0.25f, 0, 0.25f), a, b, c, height));
    // The surface rises by 1 per metre in x and by 2 in z, which gives 1.75 here.
    EXPECT_NEAR(height, 1 + 0.25f * 2 + 0.25f * 1, 1e-5f);
    // Being 0.00005 outside still counts and 0.001 doesn't, so a point on a shared edge isn't lost
    // to rounding.
    EXPECT_TRUE(TriangleHeightAt(Vector3f(-0.00005f, 0, 0.5f), a, b, c, height));
    EXPECT_FALSE(TriangleHeightAt(Vector3f(-0.001f, 0, 0.5f), a, b, c, height));
}

TEST(NavGeometry, ClipSegmentByPolygon)
{
    float tmin, tmax;
    int entry, exit;
    // Parallel to the edge x = 0 and outside it.
    EXPECT_FALSE(ClipSegmentByPolygon2D({-1, 0, 0}, {-1, 0, 1}, kSquare, 4, tmin, tmax, entry, exit));
    // Starting inside: no entry edge.
    ASSERT_TRUE(ClipSegmentByPolygon2D({0.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, kSquare, 4, tmin, tmax, entry, exit));
    EXPECT_EQ(tmin, 0.0f);
    EXPECT_EQ(entry, -1);
    // The segment is 2 long and leaves at x 1, after 0.5 of it.
    EXPECT_NEAR(tmax, 0.25f, 1e-6f);
    EXPECT_EQ(exit, 2) << "the edge from vertex 2 (x = 1)";
    // Crossing: enters through the edge of vertex 0 (x = 0).
    ASSERT_TRUE(ClipSegmentByPolygon2D({-1, 0, 0.5f}, {3, 0, 0.5f}, kSquare, 4, tmin, tmax, entry, exit));
    // From x -1 to 3 is 4 long, and x 0 is reached after 1.
    EXPECT_NEAR(tmin, 0.25f, 1e-6f);
    EXPECT_EQ(entry, 0);
    // Ending inside: no exit edge.
    ASSERT_TRUE(ClipSegmentByPolygon2D({-1, 0, 0.5f}, {0.5f, 0, 0.5f}, kSquare, 4, tmin, tmax, entry, exit));
    EXPECT_EQ(exit, -1);
}

TEST(NavGeometry, PointSegmentDistanceToADegenerateSegment)
{
    float t = -1;
    // A segment of no length has no direction to project on, so t must come back as 0. The y of 7
    // plays no part: 9 + 16 = 25.
    EXPECT_FLOAT_EQ(PointSegmentDistSq2D({3, 7, 4}, {0, 0, 0}, {0, 0, 0}, t), 25.0f);
    EXPECT_EQ(t, 0.0f);
    // The projection falls at t 2.5, past the end, and is held at 1. What is left is 3 in x and 1
    // in z, so 10.
    EXPECT_FLOAT_EQ(PointSegmentDistSq2D({5, 0, 1}, {0, 0, 0}, {2, 0, 0}, t), 10.0f);
    EXPECT_EQ(t, 1.0f);
}

TEST(NavGeometry, PointInPolygonTests)
{
    float distances[4], ts[4];
    EXPECT_TRUE(PointInConvexPoly({0.5f, 0, 0.5f}, kSquare, 4));
    EXPECT_FALSE(PointInConvexPoly({1.5f, 0, 0.5f}, kSquare, 4));
    EXPECT_FALSE(PointInPolyEdgeDists({1.5f, 0, 0.5f}, kSquare, 4, distances, ts));
    // Distances are squared, so 0.5 outside gives 0.25. They are filled in for a point outside
    // too.
    EXPECT_FLOAT_EQ(distances[2], 0.25f) << "edge 2 runs along x = 1";
    EXPECT_FLOAT_EQ(ts[2], 0.5f);
    EXPECT_TRUE(PointInPolyEdgeDists({0.5f, 0, 0.5f}, kSquare, 4, distances, ts));
}

TEST(NavGeometry, TouchingSquaresDoNotOverlap)
{
    const auto shifted = [](float dx, Vector3f* out) {
        for (int i = 0; i < 4; ++i)
            out[i] = kSquare[i] + Vector3f(dx, 0, 0);
    };
    Vector3f other[4];
    shifted(1.0f, other);
    // The squares share the edge x 1 and nothing more. Moving one by 0.01 makes a real overlap.
    EXPECT_FALSE(ConvexPolysOverlap2D(kSquare, 4, other, 4));
    shifted(0.99f, other);
    EXPECT_TRUE(ConvexPolysOverlap2D(kSquare, 4, other, 4));
}
} // namespace
} // namespace Tarne
