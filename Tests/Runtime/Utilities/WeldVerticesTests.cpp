/*
 * Checks that WeldVertices merges equal positions in place, keeps the first of each in its old
 * order, redirects the indices and fills an old-to-new map, returning whether anything was welded.
 * Small meshes pin the edge cases, and a large random one is compared with a plain search.
 */
#include "Runtime/Utilities/WeldVertices.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace Tarne
{
namespace
{
struct Position
{
    float x, y, z;
    // Float comparison, not bytes: -0 equals 0 and NaN equals nothing. The expected results rest
    // on this same rule.
    bool operator==(const Position& o) const { return x == o.x && y == o.y && z == o.z; }
};

using Positions = std::vector<Position>;
using Indices = std::vector<std::uint16_t>;
using Remap = std::vector<std::int32_t>;
} // namespace

TEST(WeldVertices, SharedEdgeListedTwiceWeldsToFourVertices)
{
    const Position a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0}, d{1, 1, 0};
    // Triangles abc and cbd. Slot 3 repeats c and maps to 2, slot 4 repeats b and maps to 1, and d
    // moves from slot 5 to 3.
    Positions positions{a, b, c, c, b, d};
    Indices indices{0, 1, 2, 3, 4, 5};
    Remap remap;
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions, (Positions{a, b, c, d}));
    EXPECT_EQ(indices, (Indices{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(remap, (Remap{0, 1, 2, 2, 1, 3}));
}

TEST(WeldVertices, DistinctPositionsAreLeftUntouched)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        Positions positions;
    };
    const Case cases[] = {
        {"no duplicates", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"NaN never equals itself", {{nan, 0, 0}, {nan, 0, 0}, {0, nan, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Positions positions = c.positions;
        Indices indices{2, 1, 0};
        Remap remap;
        EXPECT_FALSE(WeldVertices(positions, indices, remap));
        // Only the sizes are compared, since vectors holding NaN never compare equal.
        EXPECT_EQ(positions.size(), c.positions.size());
        EXPECT_EQ(indices, (Indices{2, 1, 0}));
        // The map is filled in even when nothing is welded, as the identity.
        EXPECT_EQ(remap, (Remap{0, 1, 2}));
    }
}

TEST(WeldVertices, SignedZerosAreOnePosition)
{
    // The three differ in their bits but compare equal, so a hash taken from the raw bits would
    // put them in different buckets.
    Positions positions{{0.0f, 1, 0.0f}, {-0.0f, 1, -0.0f}, {0.0f, 1, -0.0f}};
    Indices indices{0, 1, 2};
    Remap remap;
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 1u);
    EXPECT_EQ(indices, (Indices{0, 0, 0}));
}

TEST(WeldVertices, IndexBeyondTheVerticesIsReportedAndNothingChanges)
{
    // The first two positions are duplicates on purpose: if welding began before the indices were
    // checked, the size would drop to 2. Index 3 is one past the last vertex.
    Positions positions{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    Indices indices{0, 1, 3};
    Remap remap;
    TestSupport::LogCapture log;
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_TRUE(log.Contains("index 3 at position 2 is out of range (3 vertices)")) << log.Text();
    EXPECT_EQ(positions.size(), 3u);
    EXPECT_EQ(indices, (Indices{0, 1, 3}));
}

TEST(WeldVertices, BucketsAreTheNextPowerOfTwo)
{
    // Exact powers stay as they are (8 gives 8), while 9 goes up to 16.
    const std::pair<std::size_t, std::uint32_t> cases[] = {{1, 1}, {2, 2}, {5, 8}, {8, 8}, {9, 16}, {65536, 65536}};
    for (const auto& [vertices, buckets] : cases)
        EXPECT_EQ(WeldDetail::BucketCount(vertices), buckets) << vertices;
}

TEST(WeldVertices, AgreesWithPairwiseComparisonOnAManyDuplicateMesh)
{
    // Coordinates from a small set so that most positions repeat and buckets collide.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-3, 3);
    std::uniform_int_distribution<int> depth(0, 2);
    const float depths[] = {-0.0f, 0.0f, 1.0f};
    // With 7 x values, 7 y values and 2 distinct depths (-0 and 0 are equal), at most 98 different
    // positions exist among the 3000.
    Positions positions(3000);
    for (Position& p : positions)
        p = {coordinate(random) * 0.5f, coordinate(random) * 0.25f, depths[depth(random)]};
    Indices indices(positions.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint16_t>(indices.size() - 1 - i);

    Positions expected;
    Remap expectedRemap;
    for (const Position& p : positions)
    {
        // The first equal entry wins, which gives the numbering by first occurrence that welding
        // must reproduce.
        std::size_t k = 0;
        while (k < expected.size() && !(expected[k] == p))
            ++k;
        if (k == expected.size())
            expected.push_back(p);
        expectedRemap.push_back(static_cast<std::int32_t>(k));
    }

    const Positions original = positions;
    Remap remap;
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions, expected);
    EXPECT_EQ(remap, expectedRemap);
    // Each corner must still reach a position equal to the one it had before.
    for (std::size_t i = 0; i < indices.size(); ++i)
        ASSERT_EQ(positions[indices[i]], original[indices.size() - 1 - i]) << i;
}
} // namespace Tarne
