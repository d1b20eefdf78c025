/*
 * Checks how a render manager orders its cameras and hooks and how it copes with changes made
 * while it is rendering. The first fixture calls the manager directly and reads its lists back.
 * The second renders whole passes on a null device: camera messages go into a shared log, and a
 * reaction keyed by a log line can switch cameras or render again in the middle of a pass. The log
 * then shows what the pass did, and the onscreen list shows what was applied once it ended. A last
 * test covers resetting a matrix stack.
 */
#include "Runtime/Camera/RenderManager.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Tests/Runtime/Camera/CameraFixture.h"
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
namespace
{
// Holds a manager and bare cameras that the tests add, remove and select by hand, with no
// rendering involved.
struct RenderManagerFixture : ::testing::Test
{
    RenderManager* manager = CreateObject<RenderManager>();
    std::vector<Camera*> cameras;

    ~RenderManagerFixture() override
    {
        // Cameras go before the manager, so none of them outlives it.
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

    // Copies the list as instance IDs, so two orders can be compared by value. Both calls must
    // refer to the same container, because the iterators form one range.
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
    // Depths 0, -1, 0 must come out as lower, first, second. The tie at 0 is settled by the order
    // of these calls.
    for (Camera* camera : {first, lower, second})
        manager->AddCamera(camera);
    EXPECT_EQ(OnscreenIDs(),
              (std::vector<int>{lower->GetInstanceID(), first->GetInstanceID(), second->GetInstanceID()}));
    EXPECT_TRUE(manager->GetOffscreenCameras().empty());

    // Adding again re-sorts instead of listing twice.
    first->SetDepth(5.0f);
    // With depths now -1, 0 and 5, first moves from the middle to the end and the list still has
    // three entries.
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
    // The manager must not keep a removed camera as current. With a gone, b heads the list and
    // takes over; once b goes too, the list is empty and the current camera is null.
    manager->RemoveCamera(a);
    EXPECT_EQ(manager->GetCurrentCamera(), b);
    manager->RemoveCamera(b);
    EXPECT_EQ(manager->GetCurrentCamera(), nullptr);
    EXPECT_TRUE(manager->GetOnscreenCameras().empty());
}

// The tests compare hook addresses and draw nothing, so the callback can stay empty.
struct NamedHook : CameraRenderHook
{
    void RenderAtQueue(int) override {}
};

TEST_F(RenderManagerFixture, HooksAtOneQueueKeepTheirOrderAndLeaveTogether)
{
    NamedHook early, late, halo;
    // Registered out of order on purpose. Sorted by queue this gives late (1000), late (2000),
    // early (2000), halo (3000): one hook may sit at several queues, and late precedes early at
    // 2000 because it was added first.
    manager->AddCameraRenderHook(&halo, 3000);
    manager->AddCameraRenderHook(&late, 2000);
    manager->AddCameraRenderHook(&early, 2000);
    manager->AddCameraRenderHook(&late, 1000);
    std::vector<CameraRenderHook*> order;
    for (const auto& [queue, hook] : manager->GetRenderHooks())
        order.push_back(hook);
    EXPECT_EQ(order, (std::vector<CameraRenderHook*>{&late, &late, &early, &halo}));

    // One call drops both entries of late, at 1000 and at 2000, and leaves the order of the others
    // alone.
    manager->RemoveCameraRenderHook(&late);
    order.clear();
    for (const auto& [queue, hook] : manager->GetRenderHooks())
        order.push_back(hook);
    EXPECT_EQ(order, (std::vector<CameraRenderHook*>{&early, &halo}));
}

// Cameras on game objects under a render manager and a null device; every camera message is
// logged as "<camera name>:<message>" in the order the passes send them.
struct RenderPassFixture : ::testing::Test
{
    // Member initializers run before this body, so previous already holds the device that was
    // current before this one replaces it.
    RenderPassFixture() { SetGfxDevice(&device); }
    ~RenderPassFixture() override
    {
        // The order matters: cameras are destroyed while the manager and the null device still
        // exist, then the manager's scope ends, and the earlier device is put back before the
        // member device is destroyed.
        cameras.clear();
        scope.reset();
        SetGfxDevice(previous);
    }

    // The returned reference stays valid when more cameras are made, because the vector holds
    // pointers and growing it does not move the objects.
    TestSupport::CameraObject& MakeCamera(const std::string& name, float depth)
    {
        auto object = std::make_unique<TestSupport::CameraObject>();
        object->camera->SetDepth(depth);
        // Re-sorted by its depth.
        object->camera->SetEnabled(false);
        object->camera->SetEnabled(true);
        // Installed after the switch off and on above, so nothing sent during setup reaches the
        // log.
        object->recorder->onMessage = [this, name](const std::string& message) {
            log.push_back(name + ":" + message);
            // The reaction runs inside the message, while the pass is still under way. Its key is
            // the whole log line, such as "a:OnPreRender", and it runs again each time that line
            // is written until the test clears it.
            if (const auto found = reactions.find(log.back()); found != reactions.end())
                found->second();
        };
        cameras.push_back(std::move(object));
        return *cameras.back();
    }

    // Leaves the log empty, so the next expectation sees just the messages sent since this call.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    NullGfxDevice device;
    GfxDevice* previous = GetGfxDevicePtr();
    // Must be declared before manager, which is a reference bound to the object this scope holds.
    std::unique_ptr<TestSupport::RenderManagerScope> scope = std::make_unique<TestSupport::RenderManagerScope>();
    RenderManager& manager = *scope->manager;
    std::vector<std::unique_ptr<TestSupport::CameraObject>> cameras;
    std::vector<std::string> log;
    // Run when the log line of that name is written.
    std::map<std::string, std::function<void()>> reactions;
};

TEST_F(RenderPassFixture, CamerasRenderInDepthOrderEqualDepthsInOrderOfAddition)
{
    MakeCamera("first", 0.0f);
    MakeCamera("lower", -1.0f);
    MakeCamera("second", 0.0f);
    // A camera gets its three messages in a row before the next camera starts.
    manager.RenderCameras();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"lower:OnPreCull", "lower:OnPreRender", "lower:OnPostRender",
                                                   "first:OnPreCull", "first:OnPreRender", "first:OnPostRender",
                                                   "second:OnPreCull", "second:OnPreRender", "second:OnPostRender"}));
}

TEST_F(RenderPassFixture, CameraDisabledDuringAPassIsSkippedAndLeavesTheListAfterIt)
{
    TestSupport::CameraObject& a = MakeCamera("a", 0.0f);
    TestSupport::CameraObject& b = MakeCamera("b", 1.0f);
    TestSupport::CameraObject& c = MakeCamera("c", 2.0f);
    // An earlier camera's script turns a later one off; a camera's own cull script turns it off.
    reactions["a:OnPostRender"] = [&] { b.camera->SetEnabled(false); };
    reactions["c:OnPreCull"] = [&] { c.camera->SetEnabled(false); };
    // b is switched off before its turn and logs nothing at all. c is switched off inside its own
    // OnPreCull, so that message is logged but its rendering stops there.
    manager.RenderCameras();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a:OnPreCull", "a:OnPreRender", "a:OnPostRender", "c:OnPreCull"}));
    EXPECT_EQ(std::vector<int>(manager.GetOnscreenCameras().begin(), manager.GetOnscreenCameras().end()),
              std::vector<int>{a.camera->GetInstanceID()});

    reactions.clear();
    b.camera->SetEnabled(true);
    manager.RenderCameras();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a:OnPreCull", "a:OnPreRender", "a:OnPostRender", "b:OnPreCull",
                                                   "b:OnPreRender", "b:OnPostRender"}));
}

TEST_F(RenderPassFixture, CamerasAddedOrRemovedWithinAPassWaitForItsEnd)
{
    TestSupport::CameraObject& a = MakeCamera("a", 0.0f);
    TestSupport::CameraObject& late = MakeCamera("late", 5.0f);
    TestSupport::CameraObject& early = MakeCamera("early", -5.0f);
    TestSupport::CameraObject& brief = MakeCamera("brief", 3.0f);
    // All but a are switched off first, so the pass starts with a list of one camera.
    early.camera->SetEnabled(false);
    late.camera->SetEnabled(false);
    brief.camera->SetEnabled(false);
    // Added during the pass: a camera after the current one and one before it; another camera is
    // added and removed again before the pass ends.
    reactions["a:OnPreRender"] = [&] {
        late.camera->SetEnabled(true);
        early.camera->SetEnabled(true);
        brief.camera->SetEnabled(true);
        brief.camera->SetEnabled(false);
    };
    manager.RenderCameras();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a:OnPreCull", "a:OnPreRender", "a:OnPostRender"}))
        << "the walked list stays as the pass found it";
    // Depths -5, 0 and 5 give early, a, late. The brief camera was added and then removed in the
    // same pass, so it never shows up.
    EXPECT_EQ(std::vector<int>(manager.GetOnscreenCameras().begin(), manager.GetOnscreenCameras().end()),
              (std::vector<int>{early.camera->GetInstanceID(), a.camera->GetInstanceID(),
                                late.camera->GetInstanceID()}));

    reactions.clear();
    // This time a is switched off before its turn, by a camera ahead of it: it is skipped at once,
    // and it is gone from the list after the pass.
    reactions["early:OnPreRender"] = [&] { a.camera->SetEnabled(false); };
    manager.RenderCameras();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"early:OnPreCull", "early:OnPreRender", "early:OnPostRender",
                                                   "late:OnPreCull", "late:OnPreRender", "late:OnPostRender"}));
    EXPECT_EQ(std::vector<int>(manager.GetOnscreenCameras().begin(), manager.GetOnscreenCameras().end()),
              (std::vector<int>{early.camera->GetInstanceID(), late.camera->GetInstanceID()}));
}

TEST_F(RenderPassFixture, RenderingACameraFromInsideItsOwnRenderWarnsAndRendersNothing)
{
    TestSupport::CameraObject& a = MakeCamera("a", 0.0f);
    // The nested call is refused with a warning, while the outer render carries on to
    // OnPostRender, so the log looks like that of an ordinary frame.
    reactions["a:OnPreRender"] = [&] { a.camera->Render(Camera::kRenderFlagSetRenderTarget, nullptr, std::string()); };
    TestSupport::LogCapture capture;
    manager.RenderCameras();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a:OnPreCull", "a:OnPreRender", "a:OnPostRender"}));
    EXPECT_TRUE(capture.Contains("Attempting to render from a camera that is currently rendering. Create a copy of "
                                 "the camera (Camear.CopyFrom) if you wish to do this."))
        << capture.Text();

    // The flag is cleared again: the next frame renders.
    reactions.clear();
    manager.RenderCameras();
    EXPECT_EQ(TakeLog().size(), 3u);
}

TEST(MatrixStack, ResetLeavesTheIdentityAtDepthOne)
{
    MatrixStack stack;
    // Dirties both the bottom matrix and the depth, so Reset has to restore each of them. Depth 1
    // means one matrix is in use, the identity at index 0.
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
