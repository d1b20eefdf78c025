#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class StraightPath : public ::testing::Test
{
protected:
    dtResult Straighten(const Vector3f& start, const Vector3f& end, const std::vector<dtPolyHandle>& path, int maxPoints = 8)
    {
        return nav.query->StraightenPath(start, end, path.data(), static_cast<int>(path.size()), points, flags, handles,
                                         &count, maxPoints);
    }
    LoadedNavMesh nav;
    Vector3f points[8];
    uint8_t flags[8];
    dtPolyHandle handles[8];
    int count = -1;
};

TEST_F(StraightPath, OnePolygonGivesStartAndEnd)
{
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(FloorDescription(0, 0, 1, 1))), kResultSucceeded);
    const dtPolyHandle only = nav.PolygonAt({0.5f, 0, 0.5f});
    ASSERT_EQ(Straighten({0.2f, 0, 0.2f}, {0.8f, 0, 0.7f}, {only}), kResultSucceeded);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(flags[0], kStraightPathStart);
    EXPECT_EQ(handles[0], only);
    EXPECT_EQ(points[1], Vector3f(0.8f, 0, 0.7f));
    EXPECT_EQ(flags[1], kStraightPathEnd);
    EXPECT_EQ(handles[1], 0u);
    // Start and end at one point: the end replaces the start.
    ASSERT_EQ(Straighten({0.4f, 0, 0.4f}, {0.4f, 0, 0.4f}, {only}), kResultSucceeded);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(flags[0], kStraightPathEnd);
    EXPECT_EQ(handles[0], 0u);
}

TEST_F(StraightPath, StraightCorridorHasNoCorners)
{
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(FloorDescription(0, 0, 6, 1))), kResultSucceeded);
    const Vector3f start(0.5f, 0, 0.5f), end(5.5f, 0, 0.6f);
    const std::vector<dtPolyHandle> path = nav.FindPath(start, end);
    ASSERT_EQ(path.size(), 6u);
    ASSERT_EQ(Straighten(start, end, path), kResultSucceeded);
    EXPECT_EQ(count, 2);
}

TEST_F(StraightPath, BendsAndAFullBuffer)
{
    // An L: along x, then up along z at its far end.
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 4, 1);
    d.walkable.push_back({Vector3f(3, -0.5f, 1), Vector3f(4, 0, 4)});
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(d)), kResultSucceeded);
    const Vector3f start(0.5f, 0, 0.5f), end(3.5f, 0, 3.5f);
    const std::vector<dtPolyHandle> path = nav.FindPath(start, end);
    ASSERT_EQ(Straighten(start, end, path), kResultSucceeded);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(points[1], Vector3f(3, 0, 1));
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[2], kStraightPathEnd);
    ASSERT_EQ(Straighten(start, end, path, 2), kResultSucceeded | kResultBufferFull);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(points[1], Vector3f(3, 0, 1));
}

TEST_F(StraightPath, OffMeshLinkStartIsACorner)
{
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(),
                                 {NavMeshBaking::WriteTileBlock(TwoSquaresWithLink({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, true))})),
              kResultSucceeded);
    const dtPolyHandle base = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0));
    ASSERT_EQ(Straighten({0.2f, 0, 0.9f}, {1.8f, 0, 0.1f}, {base | 0, base | 2, base | 1}), kResultSucceeded);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(points[1], Vector3f(0.5f, 0, 0.5f));
    EXPECT_EQ(flags[1], kStraightPathOffMeshLink);
    EXPECT_EQ(handles[1], base | 2);
    EXPECT_EQ(points[2], Vector3f(1.5f, 0, 0.5f));
    EXPECT_EQ(handles[2], base | 1);
}

TEST_F(StraightPath, BrokenPathEndsAtTheLastGoodPolygon)
{
    ASSERT_EQ(nav.Load(TileSetOf(HandMadeParams(), {NavMeshBaking::WriteTileBlock(SquareRowTile(0, 3, 0, 0, false))})),
              kResultSucceeded);
    const dtPolyHandle base = nav.mesh->HandleBaseOf(nav.mesh->TileSlotAt(0));
    ASSERT_EQ(Straighten({0.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, {base | 0, base | 2}), kResultSucceeded);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(points[1], Vector3f(1, 0, 0.5f));
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(handles[1], base | 0);
    EXPECT_EQ(Straighten({0.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, {0u}), kResultFailed | kResultBadArgument);
    EXPECT_EQ(count, 0);
}
} // namespace
} // namespace Tarne
