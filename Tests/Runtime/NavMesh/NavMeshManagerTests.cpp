/*
 * Runs the manager through scene loads, mesh swaps, failed set-ups and destroyed assets, and
 * checks what becomes of the crowd, the nav query and the placed agents. Every case begins with
 * LoadScene, which leaves the asset's mesh installed, so an agent made right after it can be
 * placed at once. Changing the mesh takes agents out, and they return only when enabled anew. A
 * mesh that a test owns itself has to leave the manager before the test's locals are destroyed.
 * The settings cases at the end cover how the asset reaches the manager and how its reference is
 * stored.
 */
#include "Runtime/NavMesh/NavMeshMemory.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledMesh.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/NavMesh/NavigationSceneSupport.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

using NavMeshManagerTest = NavigationScene;

TEST_F(NavMeshManagerTest, SettingsWithoutAnAssetEmptyTheCrowdAndKeepIt)
{
    LoadScene();
    NavMeshAgent* agent = MakeAgent(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->IsPlaced());
    CrowdManager* crowd = Manager().GetCrowd();
    settings->SetNavMesh(nullptr);
    settings->AwakeFromLoad(kDefaultAwakeMode);
    // The crowd object outlives the mesh: it is emptied to capacity 0 and not replaced, so the
    // pointer taken above can still be read below.
    EXPECT_EQ(Manager().GetCrowd(), crowd);
    EXPECT_EQ(crowd->GetCapacity(), 0);
    EXPECT_EQ(Manager().GetNavQuery(), nullptr);
}

TEST_F(NavMeshManagerTest, MeshWithAnEmptyFirstSlotSetsNothingUp)
{
    LoadScene();
    Manager().SetNavMesh(nullptr, nullptr);
    // One tile, filed in slot 1 of two.
    std::vector<uint8_t> block = NavMeshBaking::WriteTileBlock(SquareRowTile(0, 2, 0, 0, false));
    dtTiledMesh* mesh = CreateTiledMesh();
    ASSERT_FALSE(ResultFailed(mesh->Init(HandMadeParams(), 2)));
    dtPolyHandle handle = 0;
    // The handle asks for salt 1, slot 1 and polygon 0, which leaves slot 0 without a header
    // although the mesh does hold a tile.
    ASSERT_FALSE(ResultFailed(mesh->AddTile(block.data(), static_cast<int>(block.size()), 0,
                                            mesh->EncodeHandle(1, 1, 0), &handle, nullptr)));
    ASSERT_EQ(mesh->TileSlotAt(0)->header, nullptr);
    Manager().SetNavMesh(mesh, nullptr);
    EXPECT_EQ(Manager().GetNavQuery(), nullptr);
    // Capturing starts before the agent is made, because the message is logged while its placement
    // is refused.
    LogCapture log;
    NavMeshAgent* agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    EXPECT_FALSE(agent->IsPlaced());
    EXPECT_TRUE(log.Contains("Failed to create agent because there is no valid NavMesh")) << log.Text();
    DestroyTiledMesh(mesh);
}

TEST_F(NavMeshManagerTest, FrameWithoutTimeMovesNothing)
{
    LoadScene();
    NavMeshAgent* agent = MakeAgent(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->SetDestination(Vector3f(8, 0, 2)));
    // A step of zero seconds must give neither a movement nor a velocity, even with a destination
    // pending.
    Manager().Update(0.0f);
    EXPECT_EQ(TransformOf(*agent).GetPosition(), Vector3f(2, 0, 2));
    EXPECT_EQ(Member(*agent).velocity, Vector3f::zero);
    // The request survives the empty frame: with real time the agent leaves x 2 for x 8 and must
    // have passed x 3 after 30 frames.
    Frames(30);
    EXPECT_GT(TransformOf(*agent).GetPosition().x, 3.0f);
}

TEST_F(NavMeshManagerTest, OffMeshLinksComeOutEnabledAndNothingElse)
{
    LoadScene();
    Manager().SetNavMesh(nullptr, nullptr);
    LoadedNavMesh linked;
    const dtPolyHandle first = linked.LoadTile(TwoSquaresWithLink(Vector3f(0.5f, 0, 0.5f), Vector3f(1.5f, 0, 0.5f), true));
    ASSERT_NE(first, 0u);
    dtTileSlot* slot = linked.mesh->TileSlotAt(0);
    dtPolygon& link = slot->polygons[slot->header->firstOffMeshPolygon];
    ASSERT_TRUE(link.IsOffMesh());
    // The enabled bit is left out on purpose, so the check below proves both that it gets set and
    // that the other two bits are cleared.
    link.LinkState() = kOffMeshLinkOccupied | kOffMeshLinkUseOwnCost;
    Manager().SetNavMesh(linked.mesh, nullptr);
    // The reference points into the tile's own polygon array, so it shows what SetNavMesh wrote
    // there.
    EXPECT_EQ(link.LinkState(), kOffMeshLinkEnabled);
    // The mesh dies with linked at the end of the body, before the fixture is torn down, so the
    // manager has to let go of it first.
    Manager().SetNavMesh(nullptr, nullptr);
}

TEST_F(NavMeshManagerTest, AvoidanceSlotsOneToFourRiseInEffort)
{
    LoadScene();
    // One row per slot: ring divisions, ring count, refinement depth. From slot 1 to slot 4 no
    // column ever falls, while slot 0 repeats the values of slot 4.
    const uint8_t efforts[5][3] = {{7, 3, 3}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int slot = 0; slot <= 4; ++slot)
    {
        SCOPED_TRACE(slot);
        const dtAvoidanceParams& p = *Crowd().GetAvoidanceSlot(slot);
        EXPECT_EQ(p.ringDivisions, efforts[slot][0]);
        EXPECT_EQ(p.ringCount, efforts[slot][1]);
        EXPECT_EQ(p.refinementDepth, efforts[slot][2]);
    }
}

TEST_F(NavMeshManagerTest, SameMeshTwiceTakesEveryAgentOutUntilItIsAddedAgain)
{
    LoadScene();
    NavMeshAgent* a = MakeAgent(Vector3f(2, 0, 2));
    NavMeshAgent* b = MakeAgent(Vector3f(6, 0, 6));
    ASSERT_TRUE(a->IsPlaced() && b->IsPlaced());
    // Passing the mesh already in use is no shortcut: the agents are taken out just as for a new
    // one.
    Manager().SetNavMesh(asset->GetTiledMesh(), &asset->Heightmaps());
    EXPECT_FALSE(a->IsPlaced());
    EXPECT_FALSE(b->IsPlaced());
    EXPECT_EQ(a->GetDestinationPolygon(), NavMeshAgent::kNoDestinationPolygon);
    // Switching an agent off and on adds it again. Only a is toggled, so b staying out shows that
    // agents do not come back by themselves.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsPlaced());
    EXPECT_FALSE(b->IsPlaced());
}

TEST_F(NavMeshManagerTest, AnotherMeshTakesTheAgentsOfTheOldOneOut)
{
    LoadScene();
    NavMeshAgent* a = MakeAgent(Vector3f(2, 0, 2));
    ASSERT_TRUE(a->IsPlaced());
    LoadedNavMesh other;
    ASSERT_EQ(other.Load(NavMeshBaking::BakeNavMesh(OpenFloor())), kResultSucceeded);
    Manager().SetNavMesh(other.mesh, nullptr);
    // Its old slot now belongs to a new agent, which the old one must not release.
    EXPECT_FALSE(a->IsPlaced());
    NavMeshAgent* b = MakeAgent(Vector3f(3, 0, 3));
    ASSERT_TRUE(b->IsPlaced());
    a->SetEnabled(false);
    EXPECT_TRUE(Member(*b).active);
    // As other is destroyed at the end of the body, its mesh is withdrawn from the manager
    // beforehand.
    Manager().SetNavMesh(nullptr, nullptr);
}

TEST_F(NavMeshManagerTest, CrowdThatFailsToInitialiseIsNotUpdated)
{
    LoadScene();
    NavMeshAgent* agent = MakeAgent(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->IsPlaced());
    // Every navigation allocation now fails. The hooks are global, so they are reset straight
    // after the one call that is meant to fail.
    GetNavAllocHooks().allocate = [](size_t) -> void* { return nullptr; };
    Manager().SetNavMesh(asset->GetTiledMesh(), &asset->Heightmaps());
    ResetNavAllocHooks();
    EXPECT_EQ(Manager().GetNavQuery(), nullptr);
    EXPECT_EQ(Crowd().GetCapacity(), 0);
    EXPECT_FALSE(agent->IsPlaced());
    // There is nothing to compare here: the frames must simply run through with a crowd of
    // capacity 0.
    Frames(3);
    LogCapture log;
    agent->SetEnabled(false);
    agent->SetEnabled(true);
    EXPECT_FALSE(agent->IsPlaced());
    EXPECT_TRUE(log.Contains("Failed to create agent because there is no valid NavMesh")) << log.Text();
}

TEST_F(NavMeshManagerTest, DestroyedAssetTakesItsAgentsOutFirst)
{
    LoadScene();
    NavMeshAgent* agent = MakeAgent(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->IsPlaced());
    // The test makes no SetNavMesh call: destroying the asset's mesh must by itself clear the
    // manager.
    asset->DestroyRuntimeMesh();
    EXPECT_FALSE(agent->IsPlaced());
    EXPECT_EQ(Manager().GetNavQuery(), nullptr);
}

using NavMeshSettingsTest = NavigationScene;

TEST_F(NavMeshSettingsTest, SceneLoadHandsTheAssetsMeshToTheManager)
{
    LoadScene();
    EXPECT_EQ(Manager().GetNavQuery()->mesh, asset->GetTiledMesh());
    // The asset wakes after the scene managers, with its mesh built anew.
    asset->AwakeFromLoad(kDefaultAwakeMode);
    ASSERT_NE(Manager().GetNavQuery(), nullptr);
    // Compared with the mesh the asset has now, since the manager must follow the rebuilt one and
    // not keep the former pointer.
    EXPECT_EQ(Manager().GetNavQuery()->mesh, asset->GetTiledMesh());
}

TEST_F(NavMeshSettingsTest, AddedWhilePlayingDoesNothing)
{
    LoadScene();
    settings->SetNavMesh(nullptr);
    // With awake mode 0 the missing asset is ignored, whereas kDefaultAwakeMode with the same null
    // reference clears the query.
    settings->AwakeFromLoad(0);
    EXPECT_NE(Manager().GetNavQuery(), nullptr);
}

TEST_F(NavMeshSettingsTest, StoredReferenceRoundTrips)
{
    LoadScene();
    TypeTree root;
    GenerateTypeTree(*settings, root);
    EXPECT_EQ(root.m_Type, "NavMeshSettings");
    const TypeTree* reference = TypeTree::FindChildByPath(root, "m_NavMesh");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->m_Type, "PPtr<NavMesh>");
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*settings, bytes);
    NavMeshSettings* read = CreateObject<NavMeshSettings>();
    ReadObjectFromVector(*read, bytes);
    // The reference is stored, not the mesh data, so reading it into a fresh object must lead back
    // to the very same asset.
    EXPECT_EQ(read->GetNavMesh(), asset);
    Object::DestroyAndUnregister(read);
}
} // namespace
} // namespace Tarne
