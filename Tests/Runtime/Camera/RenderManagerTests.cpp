#include "Runtime/Camera/RenderManager.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/Camera.h"
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
struct RenderManagerFixture : ::testing::Test
{
    RenderManager* manager = CreateObject<RenderManager>();
    std::vector<Camera*> cameras;

    ~RenderManagerFixture() override
    {
        for (Camera* camera : cameras)
            Object::DestroyAndUnregister(camera);
        Object::DestroyAndUnregister(manager);
    }

    Camera* MakeCamera(float depth)
    {
        Camera* camera = CreateObject<Camera>();
        camera->SetDepth(depth);
        cameras.push_back(camera);
        return camera;
    }

    std::vector<int> OnscreenIDs() const
    {
        return {manager->GetOnscreenCameras().begin(), manager->GetOnscreenCameras().end()};
    }
};

TEST_F(RenderManagerFixture, CamerasOfEqualDepthKeepTheirOrderOfAddition)
{
    Camera* first = MakeCamera(0.0f);
    Camera* lower = MakeCamera(-1.0f);
    Camera* second = MakeCamera(0.0f);
    for (Camera* camera : {first, lower, second})
        manager->AddCamera(camera);
    EXPECT_EQ(OnscreenIDs(),
              (std::vector<int>{lower->GetInstanceID(), first->GetInstanceID(), second->GetInstanceID()}));
    EXPECT_TRUE(manager->GetOffscreenCameras().empty());

    // Adding again re-sorts instead of listing twice.
    first->SetDepth(5.0f);
    manager->AddCamera(first);
    EXPECT_EQ(OnscreenIDs(),
              (std::vector<int>{lower->GetInstanceID(), second->GetInstanceID(), first->GetInstanceID()}));
}

TEST_F(RenderManagerFixture, RemovingTheCurrentCameraFallsBackToTheFirstOnscreenOne)
{
    Camera* a = MakeCamera(0.0f);
    Camera* b = MakeCamera(1.0f);
    manager->AddCamera(a);
    manager->AddCamera(b);
    manager->SetCurrentCamera(a);
    manager->RemoveCamera(a);
    EXPECT_EQ(manager->GetCurrentCamera(), b);
    manager->RemoveCamera(b);
    EXPECT_EQ(manager->GetCurrentCamera(), nullptr);
    EXPECT_TRUE(manager->GetOnscreenCameras().empty());
}

struct NamedHook : CameraRenderHook
{
    void RenderAtQueue(int) override {}
};

TEST_F(RenderManagerFixture, HooksAtOneQueueKeepTheirOrderAndLeaveTogether)
{
    NamedHook early, late, halo;
    manager->AddCameraRenderHook(&halo, 3000);
    manager->AddCameraRenderHook(&late, 2000);
    manager->AddCameraRenderHook(&early, 2000);
    manager->AddCameraRenderHook(&late, 1000);
    std::vector<CameraRenderHook*> order;
    for (const auto& [queue, hook] : manager->GetRenderHooks())
        order.push_back(hook);
    EXPECT_EQ(order, (std::vector<CameraRenderHook*>{&late, &late, &early, &halo}));

    manager->RemoveCameraRenderHook(&late);
    order.clear();
    for (const auto& [queue, hook] : manager->GetRenderHooks())
        order.push_back(hook);
    EXPECT_EQ(order, (std::vector<CameraRenderHook*>{&early, &halo}));
}

TEST(MatrixStack, ResetLeavesTheIdentityAtDepthOne)
{
    MatrixStack stack;
    stack.matrices[0].SetScale(Vector3f(2.0f, 2.0f, 2.0f));
    stack.depth = 7;
    stack.Reset();
    EXPECT_EQ(stack.depth, 1);
    Matrix4x4f identity;
    identity.SetIdentity();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(stack.matrices[0].m_Data[i], identity.m_Data[i]);
}
} // namespace
} // namespace Tarne
