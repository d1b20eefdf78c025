/*
 * Covers the polygon path an agent keeps between its position and its target. The three splice
 * routines are run on plain arrays first, since they just merge handle lists. The fixture then
 * loads two squares joined by a shared edge and by an off-mesh link, and the remaining tests move,
 * cut and shorten a corridor on them. A corridor is first placed with ResetTo and then given a
 * target and polygons through AssignPath, which most later steps build on.
 */
#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/PathCorridor.h"
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;
using Path = std::vector<dtPolyHandle>;
// Arbitrary distinct numbers: the splice routines compare handles and never look them up in a
// mesh.
constexpr dtPolyHandle A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, X = 9;

using Splice = int (*)(dtPolyHandle*, int, int, const dtPolyHandle*, int);
// The path starts with its own length and may grow up to maxPath; what does not fit is cut off.
struct SpliceCase
{
    const char* name;
    Splice splice;
    Path path;
    Path visited;
    int maxPath;
    Path expected;
};

class PathCorridor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Squares 0 and 1 along x, and a link (polygon 2) from (0.8, 0, 0.5) to (1.6, 0, 0.5).
        base = nav.LoadTile(TwoSquaresWithLink(Vector3f(0.8f, 0, 0.5f), Vector3f(1.6f, 0, 0.5f), true));
        ASSERT_NE(base, 0u);
        ASSERT_TRUE(corridor.Init(nav.mesh, 16));
    }
    LoadedNavMesh nav;
    // Handle of polygon 0, whose index bits are zero, so base | 1 names the second square and base
    // | 2 the link.
    dtPolyHandle base = 0;
    PolygonCorridor corridor;
    Vector3f verts[4];
    uint8_t flags[4];
    dtPolyHandle polys[4];
};

TEST_F(PathCorridor, SpliceRoutinesMergeAtTheFurthestCommonPolygon)
{
    // At the start, visited polygons go in backwards, because the last one is where the agent now
    // stands: path A B C with visited A D meets at A and gives D A B C. A shortcut is copied
    // forwards up to the common polygon, followed by the old rest: A X C over A B C D gives A X C
    // D. At the end, the path is kept up to the common polygon and the later visited ones follow:
    // A B with B E F gives A B E F.
    const SpliceCase cases[] = {
        {"start: stepped off the path", SpliceVisitedAtStart, {A, B, C}, {A, D}, 8, {D, A, B, C}},
        {"start: stepped forward", SpliceVisitedAtStart, {A, B, C}, {A, B}, 8, {B, C}},
        {"start: nothing in common", SpliceVisitedAtStart, {A, B, C}, {E, F}, 8, {A, B, C}},
        {"start: capacity cuts the tail", SpliceVisitedAtStart, {A, B, C}, {A, D, E}, 4, {E, D, A, B}},
        {"start: more visited than room", SpliceVisitedAtStart, {A, B}, {A, C, D, E}, 2, {E, D}},
        {"shortcut: a shorter route", SpliceShortcutAtStart, {A, B, C, D}, {A, X, C}, 8, {A, X, C, D}},
        {"shortcut: common polygon first", SpliceShortcutAtStart, {A, B, C}, {C, X}, 8, {A, B, C}},
        {"shortcut: longer than the room", SpliceShortcutAtStart, {A, B, C}, {A, X, D, E, C}, 3, {A, X, D}},
        {"end: target moved on", SpliceVisitedAtEnd, {A, B}, {B, E, F}, 8, {A, B, E, F}},
        {"end: capacity cuts the visited", SpliceVisitedAtEnd, {A, B}, {B, E, F}, 3, {A, B, E}},
        {"end: target moved back", SpliceVisitedAtEnd, {A, B, C}, {C, B}, 8, {A, B}},
    };
    for (const SpliceCase& c : cases)
    {
        Path path = c.path;
        // Gives the routine storage for the full capacity, while the path's real length is passed
        // separately.
        path.resize(static_cast<size_t>(c.maxPath));
        const int n = c.splice(path.data(), static_cast<int>(c.path.size()), c.maxPath, c.visited.data(),
                               static_cast<int>(c.visited.size()));
        path.resize(static_cast<size_t>(n));
        EXPECT_EQ(path, c.expected) << c.name;
    }
}

TEST_F(PathCorridor, InitAndResetStartAValidPathWithTheMeshStamp)
{
    EXPECT_EQ(corridor.pathCount, 0);
    EXPECT_EQ(corridor.maxPath, 16);
    EXPECT_EQ(corridor.stamp, static_cast<uint32_t>(nav.mesh->meshStamp));
    // Flags and stamp are both spoiled first, so the checks show that ResetTo restores them.
    corridor.flags = 3;
    corridor.MarkStale();
    corridor.ResetTo(base, Vector3f(0.5f, 0, 0.5f));
    EXPECT_EQ(corridor.flags, kCorridorPathValid);
    EXPECT_NE(corridor.stamp, 0u);
    const dtPolyHandle path[] = {base, base | 1};
    corridor.AssignPath(Vector3f(1.5f, 0, 0.5f), path, 2, 1);
    EXPECT_EQ(corridor.flags, kCorridorPathValid | kCorridorPathPartial);
    // Clears the valid bit alone; the partial bit set by AssignPath's last argument stays.
    corridor.SetPathValid(0);
    EXPECT_EQ(corridor.flags, kCorridorPathPartial);
    corridor.CollapseToTarget();
    EXPECT_EQ(corridor.pathCount, 1);
    EXPECT_EQ(corridor.path[0], base | 1);
    // Collapsing keeps the last polygon and moves the position onto the target, so position and
    // path still agree.
    EXPECT_EQ(corridor.position, Vector3f(1.5f, 0, 0.5f));
}

TEST_F(PathCorridor, NextCornersKeepANearLinkStartAndDropOtherNearCorners)
{
    // 0.005 from the target in one polygon: every corner is too close.
    corridor.ResetTo(base, Vector3f(0.5f, 0, 0.5f));
    const dtPolyHandle one[] = {base};
    corridor.AssignPath(Vector3f(0.505f, 0, 0.5f), one, 1, 0);
    EXPECT_EQ(corridor.NextCorners(verts, flags, polys, 4, nav.query), 0);

    // 0.005 from the link's start: that corner stays, and nothing after it.
    corridor.ResetTo(base, Vector3f(0.795f, 0, 0.5f));
    const dtPolyHandle viaLink[] = {base, base | 2, base | 1};
    corridor.AssignPath(Vector3f(1.8f, 0, 0.5f), viaLink, 3, 0);
    // The agent has to cross the link before any corner beyond it counts, so the list ends there
    // although the target lies further on.
    ASSERT_EQ(corridor.NextCorners(verts, flags, polys, 4, nav.query), 1);
    EXPECT_NE(flags[0] & kStraightPathOffMeshLink, 0);
    EXPECT_EQ(polys[0], base | 2);
}

TEST_F(PathCorridor, EnterLinkCutsThePathUpToTheLinkAndJumpsToItsEnd)
{
    corridor.ResetTo(base, Vector3f(0.7f, 0, 0.5f));
    const dtPolyHandle linkLast[] = {base, base | 2};
    corridor.AssignPath(Vector3f(0.8f, 0, 0.5f), linkLast, 2, 0);
    Vector3f start, end;
    // The link is the last polygon, so there is none to land in; the call fails and the path keeps
    // both entries.
    EXPECT_FALSE(corridor.EnterLink(base | 2, start, end, nav.query));
    EXPECT_EQ(corridor.pathCount, 2);

    const dtPolyHandle viaLink[] = {base, base | 2, base | 1};
    corridor.AssignPath(Vector3f(1.8f, 0, 0.5f), viaLink, 3, 0);
    ASSERT_TRUE(corridor.EnterLink(base | 2, start, end, nav.query));
    EXPECT_LT(DistanceSq(start, Vector3f(0.8f, 0, 0.5f)), 1e-8f);
    EXPECT_LT(DistanceSq(end, Vector3f(1.6f, 0, 0.5f)), 1e-8f);
    // Position and path change together: the link and what came before it are gone, and the agent
    // already counts as standing at the far end.
    EXPECT_EQ(corridor.position, end);
    ASSERT_EQ(corridor.pathCount, 1);
    EXPECT_EQ(corridor.path[0], base | 1);
}

TEST_F(PathCorridor, SlidesFollowTheSurfaceAndMergeCrossedPolygons)
{
    corridor.ResetTo(base, Vector3f(0.5f, 0, 0.5f));
    // The wish point is 3 above the floor. The slide follows the surface, so height alone does not
    // move the agent.
    corridor.SlideStart(Vector3f(0.5f, 3, 0.5f), nav.query, nav.filter);
    EXPECT_EQ(corridor.position, Vector3f(0.5f, 0, 0.5f));

    // Crossing the shared edge appends the second square at the target's end of the path.
    corridor.SlideTarget(Vector3f(1.5f, 0, 0.5f), nav.query, nav.filter);
    ASSERT_EQ(corridor.pathCount, 2);
    EXPECT_EQ(corridor.path[1], base | 1);
    EXPECT_EQ(corridor.target, Vector3f(1.5f, 0, 0.5f));

    // Now the start crosses the same edge, and the square left behind drops off the front.
    corridor.SlideStart(Vector3f(1.2f, 0, 0.5f), nav.query, nav.filter);
    ASSERT_EQ(corridor.pathCount, 1);
    EXPECT_EQ(corridor.path[0], base | 1);
    EXPECT_NEAR(corridor.position.x, 1.2f, 1e-5f);
}

TEST_F(PathCorridor, ShortcutsNeedALongEnoughPathAndAClearRay)
{
    corridor.ResetTo(base, Vector3f(0.5f, 0, 0.5f));
    const dtPolyHandle two[] = {base, base | 1};
    corridor.AssignPath(Vector3f(1.5f, 0, 0.5f), two, 2, 0);
    // Two adjacent polygons leave nothing to cut out, so the search reports no change.
    EXPECT_FALSE(corridor.ShortcutBySearch(nav.query, nav.filter));
    EXPECT_EQ(corridor.pathCount, 2);

    // A roundabout way through the link polygon is replaced by the straight crossing.
    const dtPolyHandle roundabout[] = {base, base | 2, base | 0, base | 1};
    corridor.AssignPath(Vector3f(1.5f, 0, 0.5f), roundabout, 4, 0);
    corridor.ShortcutByRay(Vector3f(1.5f, 0, 3), 2.5f, nav.query, nav.filter);
    EXPECT_EQ(corridor.pathCount, 4) << "the ray leaves the mesh: kept";
    // From x 0.5 the ray runs straight over the shared edge to x 1.5. The polygons it crossed,
    // base and base | 1, replace the way through the link.
    corridor.ShortcutByRay(Vector3f(1.5f, 0, 0.5f), 1.0f, nav.query, nav.filter);
    ASSERT_EQ(corridor.pathCount, 2);
    EXPECT_EQ(corridor.path[1], base | 1);
}
} // namespace
} // namespace Tarne
