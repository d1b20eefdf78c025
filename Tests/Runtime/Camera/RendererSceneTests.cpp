/*
 * Drives a renderer scene through adding, removing, locking and culling, with fake renderers that
 * record what the scene tells them. The handle the scene returns is the node's index, and a
 * removal can move another node into the gap, so tests that remove nodes finish by comparing each
 * fake's handle with its index. A cull stands for one camera; the culls between two
 * NotifyInvisibleRenderers calls make up one frame. Renderers in the node list belong to the
 * fixture, while intermediate renderers belong to the list that holds them and are deleted when it
 * is cleared.
 */
#include "Runtime/Camera/RendererScene.h"

#include "Tests/Runtime/Camera/CameraTestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// The extent is a half-size: BoxAt(40) spans 39 to 41 on the x axis.
AABB BoxAt(float x, float y = 0.0f, float z = 0.0f, float extent = 1.0f)
{
    return AABB(Vector3f(x, y, z), Vector3f(extent, extent, extent));
}

// Accepts every node and keeps the renderers it was shown.
struct Collector
{
    std::vector<const BaseRenderer*> seen;
    // Static, because the scene takes a plain function pointer; self is the collector passed to
    // CullScene beside it.
    static int Accept(void* self, const SceneNode& node, const AABB&)
    {
        static_cast<Collector*>(self)->seen.push_back(node.renderer);
        return 1;
    }
};

// The result is indexed by LOD group, and each entry has one bit per level. Group 1 holds 2, which
// is bit 1: a node with mask 2 shares that bit and is shown, one with mask 1 does not and is
// hidden. The array is static because the returned pointer is used after the function has ended.
const uint8_t* SelectLevelOne(const CullingParameters&)
{
    // Group 0 is reserved; group 1 shows level 1.
    static const uint8_t masks[2] = {0, 2};
    return masks;
}

// Records each visibility message in order, so a test can check both the values and how many were
// sent. The bounds can be changed between frames to move it out of view.
struct TestAnimation : BoundsCulledAnimation
{
    int GetLayer() const override { return 0; }
    void GetWorldBounds(AABB& out) const override { out = bounds; }
    void SetVisibleInCamera(bool visible) override { calls.push_back(visible); }
    AABB bounds = BoxAt(0);
    std::vector<bool> calls;
};

// Counts its own deletion in an integer outside the object, since a deleted renderer can no longer
// be asked. That integer has to outlive the list which owns the renderer.
class TestIntermediateRenderer : public IntermediateRenderer
{
public:
    TestIntermediateRenderer(const AABB& bounds, int* deleted)
        : IntermediateRenderer(kRendererMesh, 0, bounds), m_Deleted(deleted)
    {
    }
    ~TestIntermediateRenderer() override { ++*m_Deleted; }
    void Render(int, const ChannelAssigns&) override {}
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }

private:
    int* m_Deleted;
};

} // namespace
} // namespace Tarne

// Its own namespace, so that the fixture can take the class's name (RendererScene.*).
namespace Tarne::SceneTests
{
using namespace TestSupport;

class RendererScene : public ::testing::Test
{
protected:
    // The fakes are held by pointer so that their addresses stay the same when the vector grows;
    // the scene's nodes point at them. An index into renderers is the order of adding and stops
    // matching the node index once a removal has moved a node.
    FakeRenderer& Add(const AABB& bounds = BoxAt(0), int layer = 0)
    {
        renderers.push_back(std::make_unique<FakeRenderer>(bounds, layer));
        FakeRenderer& r = *renderers.back();
        r.handle = scene.AddRenderer(r);
        return r;
    }
    // Returns the renderers in the order the scene reported them. The parameters are a copy, so
    // whatever the cull does to them stays out of the caller's own.
    std::vector<const BaseRenderer*> Cull(CullingParameters parameters = MakeCullingParameters())
    {
        Collector collector;
        scene.CullScene(parameters, &Collector::Accept, &collector);
        return collector.seen;
    }
    // Every node's renderer knows its index.
    void ExpectHandlesConsistent()
    {
        ASSERT_TRUE(scene.Validate());
        // The cast holds because Add is the fixture's way into the node list and it adds nothing
        // but FakeRenderer objects.
        for (int i = 0; i < scene.GetNodeCount(); ++i)
            EXPECT_EQ(static_cast<FakeRenderer*>(scene.GetNode(i).renderer)->handle, i);
    }

    // Within this fixture the plain name means the fixture itself, so the scene's class needs its
    // namespace.
    Tarne::RendererScene scene;
    std::vector<std::unique_ptr<FakeRenderer>> renderers;
};

TEST_F(RendererScene, SwapRemovalMovesTheLastNodeAndRequeuesItsDirtyBounds)
{
    for (int i = 0; i < 10; ++i)
        Add(BoxAt(static_cast<float>(i)));
    FakeRenderer& last = *renderers[9];
    last.MoveTo(BoxAt(50.0f));
    // Queued under index 9 before the removal, so the pending refresh has to follow the node when
    // it moves.
    scene.MarkNodeDirty(9);

    // Of ten nodes, index 3 goes and the last one, index 9, fills the gap. The return value is the
    // renderer that was removed, not the one that moved.
    EXPECT_EQ(scene.RemoveRenderer(3), renderers[3].get());
    EXPECT_EQ(scene.GetNodeCount(), 9);
    EXPECT_EQ(scene.GetNode(3).renderer, &last);
    EXPECT_EQ(last.handle, 3);
    // Index 9 is past the end now; the moved node's refresh happens at index 3.
    scene.ProcessDirtyNodes();
    EXPECT_FLOAT_EQ(scene.GetBounds(3).m_Center.x, 50.0f);
    ExpectHandlesConsistent();

    // The last node just goes.
    EXPECT_EQ(scene.RemoveRenderer(8), renderers[8].get());
    EXPECT_EQ(scene.GetNodeCount(), 8);
    ExpectHandlesConsistent();
}

TEST_F(RendererScene, BadHandleIsReportedAndChangesNothing)
{
    Add();
    LogCapture log;
    // With one node the valid handles are just 0, so -1 and 1 test both sides of the range.
    EXPECT_EQ(scene.RemoveRenderer(-1), nullptr);
    EXPECT_EQ(scene.RemoveRenderer(1), nullptr);
    EXPECT_EQ(scene.GetNodeCount(), 1);
    EXPECT_TRUE(log.Contains("Invalid SceneHandle"));
}

TEST_F(RendererScene, LockedRemovalsAreDeferredAndRemovedHighestFirst)
{
    for (int i = 0; i < 6; ++i)
        Add(BoxAt(static_cast<float>(i)));
    scene.SetLocked(true);
    FakeRenderer extra(BoxAt(0));
    // A locked scene refuses new nodes and answers -1, so extra never gets into it.
    EXPECT_EQ(scene.AddRenderer(extra), -1);
    // Lower index first: processed in the other order, the second removal would move node 5.
    scene.RemoveRenderer(1);
    scene.RemoveRenderer(5);
    EXPECT_EQ(scene.GetNodeCount(), 6);
    // While locked, a removal just marks the node: the count and the indices stay as they were.
    EXPECT_TRUE(scene.GetNode(1).pendingRemoval);
    scene.SetLocked(false);

    // Pending nodes are not reported.
    const std::vector<const BaseRenderer*> seen = Cull();
    EXPECT_EQ(std::set<const BaseRenderer*>(seen.begin(), seen.end()).count(renderers[1].get()), 0u);
    EXPECT_EQ(seen.size(), 4u);

    // Index 5 goes first and, being last, moves nothing. Then index 1 goes and node 4 takes its
    // place, leaving renderers 0, 4, 2, 3.
    scene.ProcessPendingRemovals();
    EXPECT_EQ(scene.GetNodeCount(), 4);
    std::set<const BaseRenderer*> left;
    for (int i = 0; i < scene.GetNodeCount(); ++i)
        left.insert(scene.GetNode(i).renderer);
    // Compared as sets, because removal does not keep the order of the nodes.
    EXPECT_EQ(left, (std::set<const BaseRenderer*>{renderers[0].get(), renderers[2].get(), renderers[3].get(),
                                                   renderers[4].get()}));
    ExpectHandlesConsistent();
}

TEST_F(RendererScene, UnlockedRemovalKeepsAMovedNodesDeferredRemoval)
{
    for (int i = 0; i < 5; ++i)
        Add(BoxAt(static_cast<float>(i)));
    scene.SetLocked(true);
    scene.RemoveRenderer(4);
    scene.SetLocked(false);
    // Moves node 4, still waiting for its removal, to index 1.
    scene.RemoveRenderer(1);
    ASSERT_TRUE(scene.Validate());
    ASSERT_EQ(scene.GetPendingRemovals().size(), 1u);
    // The queue held 4, but after the move there are four nodes, with indices 0 to 3. The entry
    // must be rewritten to 1, or the deferred removal would point past the end and the node would
    // stay.
    EXPECT_EQ(scene.GetPendingRemovals()[0], 1);

    // Removing index 1 brings node 3 into it, which leaves renderers 0, 3, 2.
    scene.ProcessPendingRemovals();
    std::set<const BaseRenderer*> left;
    for (int i = 0; i < scene.GetNodeCount(); ++i)
        left.insert(scene.GetNode(i).renderer);
    EXPECT_EQ(left, (std::set<const BaseRenderer*>{renderers[0].get(), renderers[2].get(), renderers[3].get()}));
    ExpectHandlesConsistent();
}

TEST_F(RendererScene, BecameVisibleOnceAcrossCamerasAndInvisibleTheFrameAfterNoCameraSawIt)
{
    FakeRenderer& r = Add();
    // Frame 1: two cameras.
    Cull();
    Cull();
    EXPECT_EQ(r.becameVisible, 1);
    // Frame 2: still seen, no new call.
    scene.NotifyInvisibleRenderers();
    Cull();
    EXPECT_EQ(r.becameVisible, 1);
    EXPECT_EQ(r.becameInvisible, 0);
    // Frame 3: no camera sees it; reported at the start of frame 4.
    scene.NotifyInvisibleRenderers();
    CullingParameters away = MakeCullingParameters();
    // An empty layer mask hides the renderer from this camera without moving anything.
    away.cullingMask = 0;
    Cull(away);
    // Not reported yet, since another camera could still see it in the same frame. The next
    // notification closes the frame and makes the call.
    EXPECT_EQ(r.becameInvisible, 0);
    scene.NotifyInvisibleRenderers();
    EXPECT_EQ(r.becameInvisible, 1);
    // A renderer that stays out of sight is not told again.
    scene.NotifyInvisibleRenderers();
    EXPECT_EQ(r.becameInvisible, 1);
    // Seen again.
    Cull();
    EXPECT_EQ(r.becameVisible, 2);
}

TEST_F(RendererScene, IndexArrayComesFromTheStackUpTo496Nodes)
{
    for (int i = 0; i < 496; ++i)
        Add();
    Cull();
    EXPECT_FALSE(scene.LastCullUsedTempIndices());
    Add();
    // One node past the limit switches to the temporary array, and the cull must still report all
    // 497.
    EXPECT_EQ(Cull().size(), 497u);
    EXPECT_TRUE(scene.LastCullUsedTempIndices());
}

// Puts the cases into one scene and culls once. Add keeps the order, so renderers[i] belongs to
// cases[i]; this needs the scene to be empty at the start.
TEST_F(RendererScene, NodeFilter)
{
    struct Case
    {
        const char* name;
        AABB bounds;
        int layer;
        // 0 leaves the node outside any LOD group; another value puts it in group 1 with this
        // mask.
        uint32_t lodMask; // group 1
        bool visible;
    };
    const Case cases[] = {
        {"inside", BoxAt(0), 0, 0, true},
        {"outside the planes", BoxAt(500), 0, 0, false},
        {"layer not in the mask", BoxAt(0), 3, 0, false},
        {"beyond its layer distance", BoxAt(40), 1, 0, false},
        {"within its layer distance", BoxAt(20), 1, 0, true},
        {"layer distance 0 never culls", BoxAt(90), 2, 0, true},
        {"LOD level selected", BoxAt(0), 0, 2, true},
        {"LOD level not selected", BoxAt(0), 0, 1, false},
    };
    for (const Case& c : cases)
    {
        FakeRenderer& r = Add(c.bounds, c.layer);
        scene.GetNode(r.handle).lodGroupIndex = c.lodMask != 0 ? 1 : 0;
        scene.GetNode(r.handle).lodMask = c.lodMask;
    }
    // The query is set on the class, not on this scene, so it has to be taken out again after the
    // cull or it would reach later tests.
    Tarne::RendererScene::SetLODMaskQuery(&SelectLevelOne);
    CullingParameters parameters = MakeCullingParameters();
    // Clears bit 3 and leaves the other layers on, so layer 3 is the one the mask hides.
    parameters.cullingMask = ~(1u << 3);
    parameters.layerCull = kLayerCullSpherical;
    // Layer 1 is cut at 30: the box at 40 goes and the one at 20 stays. Layer 2 keeps distance 0,
    // which means no limit, so its box at 90 stays.
    parameters.layerFarCullDistances[1] = 30.0f;
    const std::vector<const BaseRenderer*> seen = Cull(parameters);
    Tarne::RendererScene::SetLODMaskQuery(nullptr);
    EXPECT_EQ(parameters.lodMasks, nullptr);

    const std::set<const BaseRenderer*> visible(seen.begin(), seen.end());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(visible.count(renderers[i].get()) == 1, cases[i].visible) << cases[i].name;
}

TEST_F(RendererScene, PlanarLayerDistanceCullsBeyondAPlaneParallelToTheFarPlane)
{
    Add(BoxAt(0, 0, 10));
    Add(BoxAt(0, 0, 40));
    CullingParameters parameters = MakeCullingParameters();
    // The sixth plane faces -z: the layer plane at 30 keeps z <= 30.
    parameters.layerCull = kLayerCullPlanar;
    // Both boxes are on layer 0. The first spans z 9 to 11 and is kept; the second spans 39 to 41,
    // wholly beyond the plane.
    parameters.layerFarCullDistances[0] = 30.0f;
    const std::vector<const BaseRenderer*> seen = Cull(parameters);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], renderers[0].get());
}

TEST_F(RendererScene, BoundsCulledAnimationsAreToldOncePerFrame)
{
    TestAnimation animation;
    AnimationCullingRecord record;
    record.animation = &animation;
    scene.AddBoundsCulledAnimation(record);
    Cull();
    Cull();
    scene.NotifyInvisibleRenderers();
    // Two culls in one frame add up to a single message. The next frame's cull misses the box at
    // 500, which adds one false.
    EXPECT_EQ(animation.calls, (std::vector<bool>{true}));
    animation.bounds = BoxAt(500);
    Cull();
    scene.NotifyInvisibleRenderers();
    EXPECT_EQ(animation.calls, (std::vector<bool>{true, false}));
}

TEST_F(RendererScene, IntermediateAndExtraListsAreCulledAfterTheNodes)
{
    int deleted = 0;
    IntermediateRenderer* inside = new TestIntermediateRenderer(BoxAt(0), &deleted);
    IntermediateRenderer* outside = new TestIntermediateRenderer(BoxAt(500), &deleted);
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(outside, nullptr);
    // The scene takes ownership here: clearing its list deletes both renderers, so the test must
    // not delete them itself.
    scene.AddIntermediateRenderer(inside);
    scene.AddIntermediateRenderer(outside);
    // The extra list stays with the caller, and its null entry must be skipped by the cull and by
    // the clearing.
    IntermediateRenderers extra = {new TestIntermediateRenderer(BoxAt(1), &deleted), nullptr};
    FakeRenderer& node = Add();

    Collector collector;
    CullingParameters parameters = MakeCullingParameters();
    scene.CullScene(parameters, &Collector::Accept, &collector, &extra);
    // The order is part of the check: nodes, then the scene's own intermediate renderers, then the
    // extra list. The one at 500 is outside the planes.
    EXPECT_EQ(collector.seen, (std::vector<const BaseRenderer*>{&node, inside, extra[0]}));

    scene.ClearIntermediateRenderers();
    // Two, not three: the extra list is not the scene's to clear.
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(scene.GetIntermediateRenderers().empty());
    ClearIntermediateRenderers(extra);
    EXPECT_EQ(deleted, 3);
}

TEST(IntermediateRenderers, ClearingFromAnIndexDeletesTheTail)
{
    int deleted = 0;
    IntermediateRenderers list;
    for (int i = 0; i < 5; ++i)
        list.push_back(new TestIntermediateRenderer(BoxAt(0), &deleted));
    ASSERT_EQ(list[4] != nullptr, true);

    // The index is the first one to delete: 2, 3 and 4 go, and 0 and 1 stay alive in the list.
    ClearIntermediateRenderers(list, 2);
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(list.size(), 2u);
    ClearIntermediateRenderers(list, 0);
    EXPECT_EQ(deleted, 5);

    IntermediateRenderers empty;
    // Index 0 equals the size of an empty list, so there is no tail to delete and nothing is
    // touched.
    ClearIntermediateRenderers(empty, 0);
    EXPECT_TRUE(empty.empty());
}
} // namespace Tarne::SceneTests
