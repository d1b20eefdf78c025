/*
 * Checks a renderer component from its saved fields to its life in the renderer scene. A new or
 * reactivated renderer is first only pending; UpdatePendingRenderers gives it a scene node, and a
 * cull can then mark it visible. Tests that need a node or visibility therefore run that update
 * first. Others cover what changes when materials, transform, batch root or lightmap index are
 * set, and which cached state is marked dirty. Many of them share the one global renderer scene,
 * so leaving it correctly matters as much as joining it.
 */
#include "Runtime/Camera/Renderer.h"

#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Counts the renderer's events by kind.
struct EventCounter
{
    // Indexed by event kind without a check, so the kinds received must lie between 0 and 2.
    int counts[3] = {};
    static void Callback(void* self, Object*, int kind) { ++static_cast<EventCounter*>(self)->counts[kind]; }
};

CullingParameters Everything()
{
    return MakeCullingParameters();
}

// Accepts any node, so no filter decides what CullOnce makes visible.
int AcceptAll(void*, const SceneNode&, const AABB&)
{
    return 1;
}

// Runs one cull over the global scene. A renderer that is still pending has no node there and is
// not reached.
void CullOnce()
{
    CullingParameters parameters = Everything();
    GetRendererScene().CullScene(parameters, &AcceptAll, nullptr);
}

TEST(RendererComponent, TransferRoundTripKeepsTheTenFields)
{
    RendererObject source;
    Renderer& r = *source.renderer;
    r.SetEnabled(false);
    r.SetCastShadows(false);
    r.SetLightmapIndex(7);
    r.SetLightmapTilingOffset(Vector4f(2, 3, 4, 5));
    r.SetMaterialCount(2);
    // The ID need not belong to a loaded material, since the test compares the reference and not
    // an object.
    r.SetMaterial(1, PPtr<Material>::FromInstanceID(1234));
    r.SetSubsetIndices(Renderer::IndexArray{4, 5});
    r.SetStaticBatchRoot(source.transform);
    r.SetUseLightProbes(true);
    r.SetLightProbeAnchor(source.transform);
    std::vector<uint8_t> data;
    WriteObjectToVector<Object>(r, data);

    TestRenderer* copy = CreateObject<TestRenderer>();
    ReadObjectFromVector<Object>(*copy, data);
    EXPECT_FALSE(copy->GetEnabled());
    EXPECT_FALSE(copy->GetCastShadows());
    // Never set on the source, so this checks that the default of true comes through beside the
    // two flags that were turned off.
    EXPECT_TRUE(copy->GetReceiveShadows());
    EXPECT_EQ(copy->GetLightmapIndex(), 7);
    EXPECT_EQ(copy->GetLightmapTilingOffset().z, 4.0f);
    ASSERT_EQ(copy->GetMaterialCount(), 2);
    EXPECT_EQ(copy->GetMaterial(1).GetInstanceID(), 1234);
    EXPECT_EQ(copy->GetSubsetIndices(), (Renderer::IndexArray{4, 5}));
    EXPECT_EQ(copy->GetStaticBatchRoot().GetInstanceID(), source.transform->GetInstanceID());
    EXPECT_TRUE(copy->GetUseLightProbes());
    EXPECT_EQ(copy->GetLightProbeAnchor().GetInstanceID(), source.transform->GetInstanceID());

    // Writing the copy again must give the same bytes, which also covers what is not compared
    // above, such as the other components of the tiling offset.
    std::vector<uint8_t> again;
    WriteObjectToVector<Object>(*copy, again);
    EXPECT_EQ(again, data);
    Object::DestroyAndUnregister(copy);
}

TEST(RendererComponent, JoinsTheSceneAtTheNextPendingUpdateAndOnlyWhenActive)
{
    RendererObject object;
    Renderer& r = *object.renderer;
    // Handle -1 means the renderer has no node yet; until the update runs it is merely queued.
    EXPECT_EQ(r.GetSceneHandle(), -1);
    EXPECT_TRUE(r.IsPendingUpdate());
    Renderer::UpdatePendingRenderers();
    ASSERT_NE(r.GetSceneHandle(), -1);
    EXPECT_EQ(GetRendererScene().GetNode(r.GetSceneHandle()).renderer, static_cast<BaseRenderer*>(&r));

    // Inactive: leaves the scene; activation links it for the next pass.
    object.go->Deactivate(0);
    // Deactivating removes the node at once, without waiting for an update, and does not leave the
    // renderer queued.
    EXPECT_EQ(r.GetSceneHandle(), -1);
    EXPECT_FALSE(r.IsPendingUpdate());
    object.go->Activate();
    EXPECT_TRUE(r.IsPendingUpdate());
    Renderer::UpdatePendingRenderers();
    EXPECT_NE(r.GetSceneHandle(), -1);
}

TEST(RendererComponent, DisablingASeenRendererSendsOnBecameInvisibleOnce)
{
    RendererObject object;
    Renderer& r = *object.renderer;
    Renderer::UpdatePendingRenderers();
    EventCounter events;
    r.AddEvent(&EventCounter::Callback, &events);
    // The cull is what turns the renderer visible; joining the scene alone does not send the
    // message.
    CullOnce();
    EXPECT_TRUE(r.IsVisible());
    EXPECT_EQ(object.recorder->messages, (std::vector<std::string>{"OnBecameVisible"}));
    EXPECT_EQ(events.counts[kBecameVisibleEvent], 1);

    // Disabling must drop the node, clear the visible state and send the script message once, all
    // before the next frame.
    r.SetEnabled(false);
    EXPECT_EQ(r.GetSceneHandle(), -1);
    EXPECT_FALSE(r.IsVisible());
    EXPECT_EQ(object.recorder->messages, (std::vector<std::string>{"OnBecameVisible", "OnBecameInvisible"}));
    // Once from the removal, once from the visibility switch.
    EXPECT_EQ(events.counts[kBecameInvisibleEvent], 2);
    // Nothing left for the next frame to report.
    GetRendererScene().NotifyInvisibleRenderers();
    EXPECT_EQ(object.recorder->messages.size(), 2u);
    // The counter is a local that is destroyed before the renderer object, so its callback has to
    // be unregistered or a later event would write to a dead counter.
    r.RemoveEvent(&EventCounter::Callback, &events);
}

TEST(RendererComponent, MaterialCountChangesFixStaticBatchSubsetIndices)
{
    RendererObject object;
    Renderer& r = *object.renderer;
    r.SetMaterialCount(3);
    r.SetSubsetIndices(Renderer::IndexArray{7, 8, 9});
    // New slots get their own position as index: 7, 8, 9 is kept and 3, 4 is appended. Shrinking
    // to 2 cuts the list back to 7, 8.
    r.SetMaterialCount(5);
    EXPECT_EQ(r.GetSubsetIndices(), (Renderer::IndexArray{7, 8, 9, 3, 4}));
    EXPECT_EQ(r.GetSubsetIndex(1), 8);
    r.SetMaterialCount(2);
    EXPECT_EQ(r.GetSubsetIndices(), (Renderer::IndexArray{7, 8}));

    r.ClearSubsetIndices();
    // Without subset indices the list stays empty whatever the count, and a material's subset is
    // simply its own position, so 3 gives 3.
    r.SetMaterialCount(4);
    EXPECT_TRUE(r.GetSubsetIndices().empty());
    EXPECT_EQ(r.GetSubsetIndex(3), 3);
}

TEST(RendererComponent, UnchangedMaterialCountLeavesTheNodeClean)
{
    RendererObject object;
    Renderer& r = *object.renderer;
    r.SetMaterialCount(2);
    Renderer::UpdatePendingRenderers();
    // Setting the count it already has must not dirty the node, while a real change to 3 must.
    r.SetMaterialCount(2);
    EXPECT_FALSE(GetRendererScene().GetNode(r.GetSceneHandle()).dirty);
    r.SetMaterialCount(3);
    EXPECT_TRUE(GetRendererScene().GetNode(r.GetSceneHandle()).dirty);
}

TEST(RendererComponent, ScaledTransformKeepsWorldBoundsScaledWhenOnlyTheBoundsChange)
{
    RendererObject object;
    object.transform->SetLocalScale(Vector3f(2, 2, 2));
    TestRenderer& r = *object.renderer;
    // A local extent of 1 under a scale of 2 gives a world extent of 2, and the inverse scale is 1
    // / 2.
    EXPECT_FLOAT_EQ(r.GetWorldAABB().m_Extent.x, 2.0f);
    EXPECT_FLOAT_EQ(r.GetTransformInfo().invScale, 0.5f);
    const int updates = r.transformUpdates;
    // Nothing is dirty, so this read must come from the cache and leave the update counter alone.
    r.GetWorldAABB();
    EXPECT_EQ(r.transformUpdates, updates);

    // Bounds dirty, transform clean.
    r.SetMaterialCount(3);
    // The world box is rebuilt from the local one, so the scale has to be applied again even
    // though the transform did not change. Skipping that would give 1 instead of 2.
    EXPECT_FLOAT_EQ(r.GetWorldAABB().m_Extent.x, 2.0f);
    EXPECT_EQ(r.transformUpdates, updates + 1);
}

TEST(RendererComponent, UnresolvedBatchRootPlacesByTheIdentityTransform)
{
    RendererObject object;
    object.transform->SetLocalPosition(Vector3f(10, 0, 0));
    TestRenderer& r = *object.renderer;
    EXPECT_FLOAT_EQ(r.GetWorldAABB().m_Center.x, 10.0f);

    r.SetSubsetIndices(Renderer::IndexArray{0});
    // No object has this ID, so the root cannot be resolved. The renderer is then placed by the
    // shared identity transform and not by its own, which sits at x = 10.
    r.SetStaticBatchRoot(PPtr<Transform>::FromInstanceID(987654));
    ASSERT_NE(Renderer::GetIdentityTransform(), nullptr);
    EXPECT_EQ(r.GetRenderTransform(), Renderer::GetIdentityTransform());
    // Makes the next read compute the box again; the one cached above is centred on 10.
    r.MarkTransformDirty();
    EXPECT_FLOAT_EQ(r.GetWorldAABB().m_Center.x, 0.0f);
}

TEST(RendererComponent, LightmapIndexRules)
{
    RendererObject object;
    Renderer& r = *object.renderer;
    struct Case
    {
        int set;
        int read;
        bool hasIndex;
        bool lightmapped;
        bool error;
    };
    // Both -1 and 255 read back as -1, meaning no index. 254 counts as an index but not as
    // lightmapped, while 3 is both. 256 and -2 log an error and read back as -1; as 256 follows 3,
    // this also shows that a bad value does not leave the earlier index in place.
    const Case cases[] = {
        {-1, -1, false, false, false}, {255, -1, false, false, false}, {254, 254, true, false, false},
        {3, 3, true, true, false},     {256, -1, false, false, true},  {-2, -1, false, false, true},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so an error logged by one is not counted for the next.
        LogCapture log;
        r.SetLightmapIndex(c.set);
        EXPECT_EQ(r.GetLightmapIndex(), c.read) << c.set;
        EXPECT_EQ(r.HasLightmapIndex(), c.hasIndex) << c.set;
        EXPECT_EQ(r.IsLightmapped(), c.lightmapped) << c.set;
        EXPECT_EQ(log.Contains("Lightmap index must be less than 256"), c.error) << c.set;
    }
}

TEST(RendererComponent, LightProbePositionFromNonFiniteBoundsIsTheOrigin)
{
    RendererObject object;
    TestRenderer& r = *object.renderer;
    r.localBounds = AABB(Vector3f(std::numeric_limits<float>::quiet_NaN(), 0, 0), Vector3f(1, 1, 1));
    // The bounds were written straight to the field, so the renderer has to be told that its
    // cached box is out of date.
    r.MarkSceneNodeDirty();
    const Vector3f p = r.GetLightProbeInterpolationPosition();
    EXPECT_EQ(p.x, 0.0f);
    // With an anchor the position comes from that transform, so the bad bounds no longer matter
    // and x is 3.
    r.SetLightProbeAnchor(object.transform);
    object.transform->SetLocalPosition(Vector3f(3, 0, 0));
    EXPECT_FLOAT_EQ(r.GetLightProbeInterpolationPosition().x, 3.0f);
}
} // namespace
} // namespace Tarne

namespace Tarne
{
namespace
{
using namespace TestSupport;

TEST(RendererComponent, DestroyedWithoutDeactivationLeavesNoNodeBehind)
{
    RendererObject object;
    Renderer::UpdatePendingRenderers();
    const int before = GetRendererScene().GetNodeCount();
    ASSERT_NE(object.renderer->GetSceneHandle(), -1);
    // Takes the component off first, so that the renderer is destroyed directly and not by way of
    // deactivating its game object.
    object.go->RemoveComponentAtIndex(object.go->GetComponentCount() - 1);
    Object::DestroyAndUnregister(object.renderer);
    // Cleared so that the helper object is not left with a pointer to the destroyed renderer.
    object.renderer = nullptr;
    EXPECT_EQ(GetRendererScene().GetNodeCount(), before - 1);
    // Walks the scene once more: a node left behind would lead this cull to a renderer that no
    // longer exists.
    CullOnce();
}
} // namespace
} // namespace Tarne
