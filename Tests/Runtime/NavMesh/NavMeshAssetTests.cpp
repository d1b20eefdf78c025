/*
 * Checks how a NavMesh asset turns its stored bytes into a runtime mesh and query, and how it
 * answers raycasts. NavMeshWith does the usual sequence: create the object, give it mesh data,
 * then call AwakeFromLoad, which builds the mesh. Most tests feed it a baked floor split by a
 * wall, others an empty or damaged tile set. A global test environment starts the object model
 * beforehand, since CreateObject depends on it.
 */
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/RegisterNavMeshClasses.h"
#include "Runtime/NavMesh/TiledMesh.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Starts the object model with the NavMesh classes registered before the first test and stops it
// after the last.
class NavMeshEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(StartObjectModel(&RegisterNavMeshClasses)); }
    void TearDown() override { StopObjectModel(); }
};
// GoogleTest takes ownership of the environment, so it is not deleted here. The variable exists to
// make the registration run during static initialisation.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new NavMeshEnvironment);

// Lets a unique_ptr release engine objects through DestroyAndUnregister, as a plain delete would
// bypass the unregistering step.
struct ObjectDeleter
{
    void operator()(Object* object) const { Object::DestroyAndUnregister(object); }
};
using ScopedNavMesh = std::unique_ptr<NavMesh, ObjectDeleter>;

ScopedNavMesh NavMeshWith(std::vector<uint8_t> blob)
{
    ScopedNavMesh asset(CreateObject<NavMesh>());
    asset->SetMeshData(std::move(blob));
    asset->AwakeFromLoad(0);
    return asset;
}

// A 6 by 6 floor cut in two by a wall from x 3 to 3.5 over its full depth, so a ray along x has to
// meet it.
NavMeshBaking::BakeDescription WalledFloor()
{
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 6, 6, 0.5f, 4);
    d.agentRadius = 0.4f;
    d.agentHeight = 1.8f;
    d.blocking.push_back({Vector3f(3, -1, 0), Vector3f(3.5f, 3, 6)});
    return d;
}

TEST(NavMeshAsset, EmptyMeshDataBuildsNothingAndSaysNothing)
{
    LogCapture log;
    // Built after the capture is opened, so that a message logged while loading would be seen.
    ScopedNavMesh asset = NavMeshWith({});
    EXPECT_EQ(asset->GetTiledMesh(), nullptr);
    EXPECT_EQ(asset->GetMeshQuery(), nullptr);
    EXPECT_EQ(asset->GetQueryExtents(), Vector3f::zero);
    EXPECT_EQ(log.Text(), "");
    NavMeshHit hit{};
    // Without a query the raycast has to return false and not use the null pointer.
    EXPECT_FALSE(asset->Raycast({1, 0, 1}, {2, 0, 1}, hit, NavQueryFilter()));
}

// A set without tiles still yields a mesh, and the extents become one. With tiles they are the
// baked agent's radius, height and radius: (0.4, 1.8, 0.4).
TEST(NavMeshAsset, QueryExtentsComeFromTheFirstTile)
{
    ScopedNavMesh empty = NavMeshWith(TileSetOf(HandMadeParams(), {}));
    ASSERT_NE(empty->GetTiledMesh(), nullptr);
    EXPECT_EQ(empty->GetTiledMesh()->tileCapacity, 0);
    EXPECT_EQ(empty->GetQueryExtents(), Vector3f::one);

    ScopedNavMesh baked = NavMeshWith(NavMeshBaking::BakeNavMesh(WalledFloor()));
    ASSERT_NE(baked->GetMeshQuery(), nullptr);
    EXPECT_EQ(baked->GetMeshQuery()->nodePool->maxNodes, NavMesh::kQueryNodeCount);
    EXPECT_EQ(baked->GetQueryExtents(), Vector3f(0.4f, 1.8f, 0.4f));
}

TEST(NavMeshAsset, RefusedTileSetIsLoggedWithItsTileAndReason)
{
    std::vector<uint8_t> broken = NavMeshBaking::WriteTileBlock(SquareRowTile(0, 1, 0, 0, false));
    NavMeshBaking::HeaderOf(broken)->vertexCount = 1; // the square's vertex indices run past it
    // The intact tile comes first and the damaged one second, which is why the message names tile
    // 1.
    const std::vector<uint8_t> blob =
        TileSetOf(HandMadeParams(), {NavMeshBaking::WriteTileBlock(SquareRowTile(0, 1, 0, 0, false)), broken});
    // Starts from a working mesh, to show that a failed rebuild drops the old mesh and query but
    // keeps the extents.
    ScopedNavMesh asset = NavMeshWith(NavMeshBaking::BakeNavMesh(WalledFloor()));
    LogCapture log;
    asset->SetMeshData(blob);
    asset->CreateRuntimeMesh();
    EXPECT_TRUE(log.Contains("Creating NavMesh failed: tile 1: ")) << log.Text();
    EXPECT_EQ(asset->GetTiledMesh(), nullptr);
    EXPECT_EQ(asset->GetMeshQuery(), nullptr);
    EXPECT_EQ(asset->GetQueryExtents(), Vector3f(0.4f, 1.8f, 0.4f)) << "extents keep their value";
}

TEST(NavMeshAsset, RaycastToItsTargetAndIntoAWall)
{
    ScopedNavMesh asset = NavMeshWith(NavMeshBaking::BakeNavMesh(WalledFloor()));
    const NavQueryFilter filter;
    NavMeshHit hit{};
    // The source floats 0.5 above the floor; the distance is measured from it, not from the snapped start.
    EXPECT_FALSE(asset->Raycast({1, 0.5f, 1}, {2, 0, 1}, hit, filter));
    EXPECT_EQ(hit.hit, 0u);
    EXPECT_EQ(hit.mask, 0u);
    EXPECT_EQ(hit.position, Vector3f(2, 0, 1));
    // The drop of 0.5 counts: sqrt(1 + 0.25) is about 1.118, where the snapped start would give 1.
    EXPECT_FLOAT_EQ(hit.distance, Distance(Vector3f(1, 0.5f, 1), Vector3f(2, 0, 1)));

    EXPECT_TRUE(asset->Raycast({1, 0, 1}, {5, 0, 1}, hit, filter));
    EXPECT_EQ(hit.hit, 1u);
    EXPECT_EQ(hit.mask, 0u) << "a solid wall";
    // The wall begins at 3 and the radius of 0.4 reaches back to 2.6. That removes the whole cell
    // from 2.5 to 3, so the ray ends at 2.5, which is 1.5 from its source.
    EXPECT_NEAR(hit.position.x, 2.5f, 1e-4f) << "the eroded edge before the wall";
    EXPECT_EQ(hit.normal, Vector3f(-1, 0, 0));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

    NavMeshHit untouched{};
    untouched.distance = 42;
    // The source is 1 unit outside the floor and the extents reach just 0.4, so no start polygon
    // is found and the record keeps its marker.
    EXPECT_FALSE(asset->Raycast({-1, 0, 1}, {2, 0, 1}, untouched, filter)) << "the source is beyond the query extents";
    EXPECT_EQ(untouched.distance, 42.0f);
}

// A trace the query refuses (here a non-finite end) is a failure: neither a hit at the start
// nor a clear ray, and the hit record stays as it was.
TEST(NavMeshRaycast, AFailedTraceReportsFailureAndLeavesTheHitUntouched)
{
    ScopedNavMesh asset = NavMeshWith(NavMeshBaking::BakeNavMesh(WalledFloor()));
    const float inf = std::numeric_limits<float>::infinity();
    for (const Vector3f target : {Vector3f(std::nanf(""), 0, 1), Vector3f(inf, 0, 1), Vector3f(2, -inf, 1)})
    {
        NavMeshHit hit{};
        // Marker values that a trace would not produce by chance, so a write to the record shows
        // up.
        hit.distance = 42;
        hit.hit = 7;
        EXPECT_FALSE(asset->Raycast({1, 0, 1}, target, hit, NavQueryFilter()));
        EXPECT_EQ(hit.distance, 42.0f);
        EXPECT_EQ(hit.hit, 7u);
    }
}

TEST(NavMeshAsset, StoredAssetBuildsItsMeshWhenRead)
{
    ScopedNavMesh stored = NavMeshWith(NavMeshBaking::BakeNavMesh(WalledFloor()));
    stored->Heightmaps().push_back({Vector3f(1, 2, 3), PPtr<Object>()});
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*stored, bytes);
    ScopedNavMesh read(CreateObject<NavMesh>());
    ReadObjectFromVector(*read, bytes);
    // Reading restores the bytes alone; the runtime mesh is built by this call.
    read->AwakeFromLoad(0);
    EXPECT_EQ(read->MeshData(), stored->MeshData());
    ASSERT_EQ(read->Heightmaps().size(), 1u);
    EXPECT_EQ(read->Heightmaps()[0].position, Vector3f(1, 2, 3));
    ASSERT_NE(read->GetTiledMesh(), nullptr);
    EXPECT_EQ(read->GetTiledMesh()->tileCount, stored->GetTiledMesh()->tileCount);
}
} // namespace
} // namespace Tarne
