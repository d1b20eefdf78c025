/*
 * Tests the conversion between triangle lists and strips, and the radix sorter. Strips are checked
 * in both directions: known strips are expanded and compared, and lists are turned into strips,
 * expanded again and compared as sets of triangles. That comparison ignores the order of triangles
 * and the corner each one starts with, but not the winding.
 */
#include "Runtime/Mesh/RadixSorter.h"
#include "Runtime/Mesh/TriangleStrips.h"
#include "Tools/MeshGenerator/MeshGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace Tarne
{
namespace
{
// Every non-degenerate triangle of a strip, rotated so that its smallest index comes first
// (the same triangle with the same winding compares equal).
std::multiset<std::array<uint32_t, 3>> TrianglesOf(const std::vector<uint32_t>& list)
{
    // A multiset keeps repeated triangles, so one that is lost or doubled changes the result.
    std::multiset<std::array<uint32_t, 3>> out;
    for (size_t t = 0; t + 2 < list.size(); t += 3)
    {
        std::array<uint32_t, 3> tri = {list[t], list[t + 1], list[t + 2]};
        // Rotating keeps the winding: (2, 0, 1) becomes (0, 1, 2), while the reversed (2, 1, 0)
        // becomes (0, 2, 1) and stays different.
        std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
        out.insert(tri);
    }
    return out;
}

std::vector<uint32_t> Expand(const std::vector<int32_t>& strip)
{
    std::vector<uint32_t> as32(strip.begin(), strip.end());
    std::vector<uint32_t> list;
    AppendStripAsTriangles(as32.data(), uint32_t(as32.size()), list);
    return list;
}

TEST(TriangleStrips, CountingAndExpandingDropDegenerateTriangles)
{
    const uint16_t strip[6] = {0, 1, 2, 2, 3, 4};
    // The four windows are (0, 1, 2), (1, 2, 2), (2, 2, 3) and (2, 3, 4); the middle two repeat an
    // index and do not count.
    EXPECT_EQ(CountStripTriangles(strip, 6), 2u);
    const uint16_t four[4] = {0, 1, 2, 3};
    uint16_t out[6];
    EXPECT_EQ(ConvertStripToTriangles(four, 4, out), out + 6);
    // Every second triangle of a strip has the opposite winding, so (1, 2, 3) is written as (2, 1,
    // 3).
    EXPECT_EQ(std::vector<uint16_t>(out, out + 6), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    for (uint32_t count : {0u, 1u, 2u})
        EXPECT_EQ(CountStripTriangles(four, count), 0u) << count;
}

TEST(TriangleStrips, StripifyKeepsEveryTriangleAndItsWinding)
{
    std::vector<int32_t> strip;
    const uint32_t quad[6] = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(Stripify(quad, 6, strip));
    EXPECT_EQ(strip, (std::vector<int32_t>{3, 2, 1, 0}));

    const uint32_t apart[6] = {0, 1, 2, 3, 4, 5};
    ASSERT_TRUE(Stripify(apart, 6, strip));
    // Repeated indices join the separate triangles (2, 0, 1) and (5, 3, 4). The 5 stands three
    // times so that the second triangle starts at position 6; at an odd position its winding would
    // be flipped.
    EXPECT_EQ(strip, (std::vector<int32_t>{2, 0, 1, 1, 5, 5, 5, 3, 4}));
    EXPECT_EQ(TrianglesOf(Expand(strip)), TrianglesOf({0, 1, 2, 3, 4, 5}));

    // A closed generated shape: many strips joined into one.
    MeshShape shape;
    shape.kind = MeshShape::kSphere;
    shape.segments = 9;
    shape.rings = 7;
    const GeneratedMesh sphere = GenerateMesh(shape);
    ASSERT_TRUE(Stripify(sphere.triangles.data(), uint32_t(sphere.triangles.size()), strip));
    EXPECT_EQ(TrianglesOf(Expand(strip)), TrianglesOf(sphere.triangles));
    EXPECT_EQ(strip.capacity(), strip.size());
}

TEST(TriangleStrips, StripifyRefusesAnEdgeOfThreeTrianglesAndAnEmptyList)
{
    std::vector<int32_t> strip = {7};
    // All three triangles share the edge between 0 and 1. The 7 already in the strip shows that a
    // refusal also clears old content.
    const uint32_t fan[9] = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    EXPECT_FALSE(Stripify(fan, 9, strip));
    EXPECT_TRUE(strip.empty());
    EXPECT_FALSE(Stripify(fan, 0, strip));
}

TEST(TriangleStrips, RadixSorterIsStableAcrossKeysAndPutsNegativesFirst)
{
    const uint32_t minor[5] = {1, 0, 1, 0, 2};
    const uint32_t major[5] = {5, 5, 3, 3, 5};
    RadixSorter sorter;
    const uint32_t* ranks = sorter.Sort(minor, 5).Sort(major, 5).GetRanks();
    // Sorting by the minor key gives 1, 3, 0, 2, 4. The major key then moves 3 and 2 to the front
    // and must leave 1, 0, 4 in the order they had.
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + 5), (std::vector<uint32_t>{3, 2, 1, 0, 4}));
    // Without the reset the next sort would start from the ranks of the previous five keys.
    sorter.ResetRanks();
    const int32_t signedKeys[4] = {3, -1, 0x1000, -7};
    ranks = sorter.Sort(reinterpret_cast<const uint32_t*>(signedKeys), 4, true).GetRanks();
    // As unsigned numbers -7 and -1 would come last; the flag passed to Sort puts them first, in
    // ascending order.
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + 4), (std::vector<uint32_t>{3, 1, 0, 2}));
}
} // namespace
} // namespace Tarne
