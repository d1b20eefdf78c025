/*
 * Runs Camera::Cull on small scenes and checks what it leaves behind: the list of visible nodes,
 * the messages sent to game objects, the terrain hook's calls and the log. Most tests start from
 * CullingScene, whose camera sees exactly one renderer, so a list size of 1 or 0 tells whether a
 * cull took place. Recorders on the camera and the target collect the message names, and a
 * callback on the target lets a test run code in the middle of a cull. RenderingDepth is shared
 * state that has to be back at 0 after a cull.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Misc/ComponentRules.h"

#include "Tests/Runtime/Camera/CameraFixture.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// The game object's supported-message bit of "OnWillRenderObject" handlers.
constexpr uint32_t kSupportsWillRenderObject = 1u << 4;

// Compares whole names, and casts the signed count to int so it can be checked against plain
// literals.
int CountOf(const std::vector<std::string>& messages, const std::string& name)
{
    return int(std::count(messages.begin(), messages.end(), name));
}

// A camera at z -10 looking at a renderer at the origin.
struct CullingScene
{
    // The body runs once the members below exist, so the update of pending renderers comes after
    // the target's renderer was made and before the first cull.
    CullingScene()
    {
        viewer.transform->SetPosition(Vector3f(0, 0, -10));
        Renderer::UpdatePendingRenderers();
    }
    // Declared first, so the render manager is in its slot before the camera and the renderer are
    // built, and is destroyed after them.
    RenderManagerScope scope;
    CameraObject viewer;
    RendererObject target;
};

TEST(CameraCulling, CullingMaskZeroStillSendsPreCullButSeesNothing)
{
    CullingScene scene;
    scene.target.recorder->supportedMessages = kSupportsWillRenderObject;
    // The recorder's mask changed after the scene was built, so the object has to refresh the set
    // of messages it supports before the cull consults it.
    scene.target.go->UpdateSupportedMessages();
    scene.viewer.camera->SetCullingMask(0);
    scene.viewer.camera->Cull(0, false);
    EXPECT_TRUE(scene.viewer.camera->GetVisibleNodes().empty());
    EXPECT_EQ(CountOf(scene.viewer.recorder->messages, "OnPreCull"), 1);
    EXPECT_EQ(CountOf(scene.target.recorder->messages, "OnWillRenderObject"), 0);

    // The recorder's list is not cleared in between. The zero-mask cull added no
    // OnWillRenderObject, so the count of 1 below comes from this second cull alone.
    scene.viewer.camera->SetCullingMask(~0u);
    scene.viewer.camera->StandaloneCull();
    ASSERT_EQ(scene.viewer.camera->GetVisibleNodes().size(), 1u);
    EXPECT_EQ(scene.viewer.camera->GetVisibleNodes()[0].renderer, static_cast<BaseRenderer*>(scene.target.renderer));
    EXPECT_EQ(CountOf(scene.target.recorder->messages, "OnWillRenderObject"), 1);
    EXPECT_EQ(RenderingDepth::Get(), 0);
}

TEST(CameraCulling, TerrainHookGetsEachCullsMaskUnlessItIsZero)
{
    // Static, so the hook's lambda can reach it without a capture; cleared because a static keeps
    // its contents when the test is repeated in one process.
    static std::vector<uint32_t> masks;
    masks.clear();
    Camera::SetTerrainCullHook([](uint32_t mask) { masks.push_back(mask); });
    CullingScene scene;
    scene.viewer.camera->SetCullingMask(0);
    scene.viewer.camera->Cull(0, false);
    scene.viewer.camera->SetCullingMask(0x15u);
    scene.viewer.camera->Cull(0, false);
    // The mask is still 0x15 for the third cull, so a hook left in place would add a second entry.
    // Of the three culls, the first is skipped for its zero mask and the last has no hook.
    Camera::SetTerrainCullHook(nullptr);
    scene.viewer.camera->Cull(0, false);
    EXPECT_EQ(masks, std::vector<uint32_t>{0x15u});
}

TEST(CameraCulling, ForceDecidesForDisabledCamerasAndInactiveObjects)
{
    struct Case
    {
        bool enabled;
        bool active;
        int force;
        bool culled;
    };
    // With force 0 the camera must be enabled and its object active. Force 2 overlooks a disabled
    // camera but not an inactive object, and force 1 overlooks both.
    const Case cases[] = {
        {true, true, 0, true},   {false, true, 0, false}, {false, true, 2, true},
        {false, false, 2, false}, {false, false, 1, true}, {true, false, 0, false},
    };
    CullingScene scene;
    Camera& camera = *scene.viewer.camera;
    for (const Case& c : cases)
    {
        camera.SetEnabled(c.enabled);
        // The camera and its object carry over from case to case, so the object is switched just
        // when its state differs from the one the case wants.
        if (c.active && !scene.viewer.go->IsActiveInHierarchy())
            scene.viewer.go->Activate();
        else if (!c.active && scene.viewer.go->IsActiveInHierarchy())
            scene.viewer.go->Deactivate(0);
        camera.Cull(c.force, false);
        // The first case fills the list and the second expects it empty, so nodes of an earlier
        // cull must not survive one that is refused.
        EXPECT_EQ(!camera.GetVisibleNodes().empty(), c.culled)
            << "enabled " << c.enabled << " active " << c.active << " force " << c.force;
    }
}

TEST(CameraCulling, PlanarLayerDistancesAreFarParallelPlaneConstants)
{
    CullingScene scene;
    Camera& camera = *scene.viewer.camera;
    // A distance of 0 means the layer has no limit of its own and uses the camera's far distance.
    float distances[kCullingLayerCount] = {};
    distances[5] = 50.0f;
    camera.SetLayerCullDistances(distances);
    CullingParameters parameters = {};
    camera.CalculateCullingParameters(parameters, true);

    // Offset: the far plane's constant minus the far distance, -10 for a camera at z -10.
    EXPECT_EQ(parameters.layerCull, kLayerCullPlanar);
    // Layer 0 ends 1000 ahead of the camera, at z 990, and layer 5 ends 50 ahead, at z 40. With a
    // normal of -z the plane's constant equals that z.
    EXPECT_NEAR(parameters.layerFarCullDistances[0], 1000.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(parameters.layerFarCullDistances[5], 50.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(parameters.cullingPlanes[kPlaneFar].w, 990.0f, 1e-3f);
    // Near: normal +z through z -9.7.
    EXPECT_NEAR(parameters.cullingPlanes[kPlaneNear].w, 9.7f, 1e-3f);
    EXPECT_EQ(parameters.cullingPlaneCount, 6);
    // The height of the default 480x320 window, which the camera's viewport fills.
    EXPECT_EQ(parameters.pixelHeight, 320);
    EXPECT_TRUE(parameters.useOcclusionCulling);
    EXPECT_EQ(parameters.cullingMask, ~0u);
    ExpectNear(parameters.position, Vector3f(0, 0, -10));
}

TEST(CameraCulling, MovedRendererIsRefreshedBeforeItsNodeIsFilled)
{
    CullingScene scene;
    Camera& camera = *scene.viewer.camera;
    camera.Cull(0, false);
    ASSERT_EQ(camera.GetVisibleNodes().size(), 1u);
    // The first cull has already dealt with the renderer, so this move is what makes its transform
    // stale again. The second cull has to bring it up to date before copying the matrix, or the
    // node would still hold x 0.
    scene.target.transform->SetPosition(Vector3f(1, 0, 0));
    camera.Cull(0, false);
    ASSERT_EQ(camera.GetVisibleNodes().size(), 1u);
    // Taken after the second cull, since a cull refills the list. Element 12 of the matrix is the
    // x translation.
    const VisibleNode& node = camera.GetVisibleNodes()[0];
    EXPECT_FLOAT_EQ(node.transformInfo.worldMatrix[12], 1.0f);
    EXPECT_FALSE(scene.target.renderer->IsTransformDirty());
    EXPECT_FLOAT_EQ(node.lodFade, kLODNoFade);
}

TEST(CameraCulling, NodesOfLODControlledRenderersCarryTheirGroupsFade)
{
    RenderManagerScope scope;
    CameraObject viewer;
    RendererObject detailed, coarse, plain;
    GameObject* groupObject = CreateObject<GameObject>();
    groupObject->Reset();
    Transform* groupTransform = CreateObject<Transform>();
    groupTransform->Reset();
    groupObject->AddComponentInternal(groupTransform);
    LODGroup* group = CreateObject<LODGroup>();
    group->Reset();
    group->SetLODs({LOD{0.6f, {LODRenderer{PPtr<Renderer>(detailed.renderer)}}},
                    LOD{0.3f, {LODRenderer{PPtr<Renderer>(coarse.renderer)}}}});
    group->SetScreenRelativeTransitionHeight(0.1f);
    groupObject->AddComponentInternal(group);
    groupObject->Activate();
    // Size 1 seen by a 60 degree camera as 1 / 1.6 of the screen: 1/15 before the first level's
    // end in a band of 1/3, so the first level fades at 0.2 and the second at 0.8.
    viewer.transform->SetPosition(Vector3f(0, 0, -1.6f / (2.0f * std::tan(30.0f * 3.14159265f / 180.0f))));
    Renderer::UpdatePendingRenderers();

    viewer.camera->Cull(0, false);
    // A renderer missing from the list gives -1, so a culled level fails the checks for 0.2 and
    // 0.8 instead of passing as some fade.
    const auto fadeOf = [&](const TestRenderer* renderer) {
        for (const VisibleNode& node : viewer.camera->GetVisibleNodes())
            if (node.renderer == renderer)
                return node.lodFade;
        return -1.0f;
    };
    // Measured in the reciprocal of the screen height, the first level ends at 1 / 0.6 = 1.6667
    // and the camera stands at 1.6. That leaves 0.0667, and 0.0667 / 0.3333 = 0.2; the second
    // level gets the remaining 0.8.
    EXPECT_NEAR(fadeOf(detailed.renderer), 0.2f, 1e-3f);
    EXPECT_NEAR(fadeOf(coarse.renderer), 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(fadeOf(plain.renderer), kLODNoFade);
    // No fixture owns the group's object, so it is destroyed by hand, while the renderers its
    // levels refer to still exist.
    DestroyObjectChecked(groupObject, true);
}

TEST(CameraCulling, RecursiveCullIsRefusedAndKeepsTheOuterResult)
{
    CullingScene scene;
    Camera& camera = *scene.viewer.camera;
    scene.target.recorder->supportedMessages = kSupportsWillRenderObject;
    scene.target.go->UpdateSupportedMessages();
    // Runs inside the outer cull. Were the inner one carried out, it would send the message again
    // and so call itself without end; the single OnWillRenderObject counted below shows that it
    // returned early.
    scene.target.recorder->onWillRenderObject = [&] { camera.Cull(0, false); };
    LogCapture log;
    camera.Cull(0, false);
    EXPECT_TRUE(log.Contains("Recursive culling with the same camera is not possible"));
    EXPECT_EQ(camera.GetVisibleNodes().size(), 1u);
    EXPECT_EQ(CountOf(scene.target.recorder->messages, "OnWillRenderObject"), 1);
    EXPECT_EQ(RenderingDepth::Get(), 0);
}

TEST(CameraCulling, FlushDuringACullReportsAnErrorButEmptiesTheList)
{
    CullingScene scene;
    Camera& camera = *scene.viewer.camera;
    scene.target.recorder->supportedMessages = kSupportsWillRenderObject;
    scene.target.go->UpdateSupportedMessages();
    // The flush arrives while the cull is still under way. It logs the error and still drops the
    // nodes, so the outer cull ends with an empty list.
    scene.target.recorder->onWillRenderObject = [] { FlushAllCullers(); };
    LogCapture log;
    camera.Cull(0, false);
    EXPECT_TRUE(log.Contains("Flushing Culler but we havent completed rendering."));
    EXPECT_TRUE(camera.GetVisibleNodes().empty());

    // Outside a render a flush is quiet.
    scene.target.recorder->onWillRenderObject = nullptr;
    camera.Cull(0, false);
    // The error from the first flush is still in the log and would fail the last check.
    log.Clear();
    FlushAllCullers();
    EXPECT_TRUE(camera.GetVisibleNodes().empty());
    EXPECT_FALSE(log.Contains("Flushing Culler"));
}
} // namespace
} // namespace Tarne
