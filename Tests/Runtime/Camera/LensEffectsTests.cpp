/*
 * Checks three camera effects: flare sources that fade per camera, the quads built for a flare's
 * elements, and halos. The flare fading tests share the one FlareManager: the fixture registers
 * its camera there, a test adds sources, steps Update and reads the fade by handle, and teardown
 * takes both out again so that they don't reach the next test. The halo tests create a HaloManager
 * of their own and destroy it at the end. The last test shows a FlareLayer component doing the
 * camera registration that the fixture does by hand.
 */
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"

#include "Tests/Runtime/Camera/CameraFixture.h"
#include "Tests/Runtime/Camera/LightFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// A camera at the origin looking along +z registered with the flare manager, and sources made
// and freed around it.
class FlareFading : public ::testing::Test
{
protected:
    FlareFading() { FlareManager::Get().AddCamera(camera); }
    ~FlareFading() override
    {
        // This body runs before the members are destroyed, so the camera reference is still valid
        // here. A handle that a test frees itself must be gone from m_Handles by now, or it would
        // be deleted twice.
        FlareManager::Get().RemoveCamera(camera);
        for (int handle : m_Handles)
            FlareManager::Get().DeleteFlare(handle);
    }
    int AddSource(const Vector3f& position, uint32_t layers = 1u, bool directional = false)
    {
        FlareManager& manager = FlareManager::Get();
        const int handle = manager.AddFlare();
        manager.UpdateFlare(handle, 0, position, directional, 1.0f, ColorRGBAf(1, 1, 1, 1), layers, 6u);
        m_Handles.push_back(handle);
        return handle;
    }
    // Needs a registered camera, since GetFades gives null once a camera is out. The handle is the
    // index into that camera's fades.
    float Fade(int handle) const { return (*FlareManager::Get().GetFades(camera))[size_t(handle)]; }
    // Frames until the fade reaches target, at 30 frames per second while playing.
    int FramesUntil(int handle, float target)
    {
        // The steps add up in float, so the target is matched within 1e-5. The limit of 100 frames
        // turns a fade that doesn't arrive into -1 instead of an endless loop.
        for (int frame = 1; frame <= 100; ++frame)
        {
            FlareManager::Get().Update(camera, true, 1.0f / 30.0f);
            if (std::abs(Fade(handle) - target) < 1e-5f)
                return frame;
        }
        return -1;
    }

    // Order matters: the camera object is built after the render manager scope and destroyed
    // before it, and the reference below binds to a camera that already exists.
    RenderManagerScope m_RenderManager;
    CameraObject m_CameraObject;
    Camera& camera = *m_CameraObject.camera;
    std::vector<int> m_Handles;
};

TEST_F(FlareFading, PlayingAVisibleSourceFadesInOverTenFramesAndOutOverTwenty)
{
    const int handle = AddSource(Vector3f(0, 0, 10));
    EXPECT_EQ(Fade(handle), 0.0f);
    // 10 frames of 1/30 s are a third of a second, on average 0.1 a frame; the way out takes twice
    // as long, 0.05 a frame.
    EXPECT_EQ(FramesUntil(handle, 1.0f), 10);
    FlareManager::Get().UpdateFlare(handle, 0, Vector3f(100, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 1u, 6u);
    EXPECT_EQ(FramesUntil(handle, 0.0f), 20);
}

TEST_F(FlareFading, OutsidePlayModeASourceShowsAtOnceAndGoesInOneStep)
{
    const int handle = AddSource(Vector3f(0, 0, 10));
    // The time step of 0 shows that the jump doesn't depend on elapsed time when the play flag is
    // false.
    FlareManager::Get().Update(camera, false, 0.0f);
    EXPECT_EQ(Fade(handle), 1.0f);
    FlareManager::Get().UpdateFlare(handle, 0, Vector3f(100, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 1u, 6u);
    FlareManager::Get().Update(camera, false, 0.0f);
    EXPECT_EQ(Fade(handle), 0.0f);
}

TEST_F(FlareFading, TheViewportBorderAndIgnoredLayersDoNotShow)
{
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);
    // 480 × 320: the left border is x = -7.5.
    ASSERT_EQ(camera.WorldToViewportPoint(Vector3f(-7.5f, 0, 10)).x, 0.0f);
    const int border = AddSource(Vector3f(-7.5f, 0, 10));
    // 0.1 inside a view 15 wide: viewport x is about 0.0067, just above 0, and that is enough to
    // show.
    const int inside = AddSource(Vector3f(-7.4f, 0, 10));
    const int ignored = AddSource(Vector3f(0, 0, 10), 1u << 2); // layer 2 is in the ignore mask 6
    FlareManager::Get().Update(camera, false, 0.0f);
    EXPECT_EQ(Fade(border), 0.0f);
    EXPECT_EQ(Fade(inside), 1.0f);
    EXPECT_EQ(Fade(ignored), 0.0f); // kept as it was
}

TEST_F(FlareFading, AColliderOnTheRayHidesTheSource)
{
    RayQueryManager* physics = CreateObject<RayQueryManager>();
    GetManagerContext().SetManager(ManagerContext::kPhysicsManager, physics);
    physics->hits = true;
    const int handle = AddSource(Vector3f(3, 0, 4));
    FlareManager::Get().Update(camera, false, 0.0f);
    EXPECT_EQ(Fade(handle), 0.0f);
    EXPECT_FLOAT_EQ(physics->lastDistance, 5.0f); // exactly to the source
    EXPECT_EQ(physics->lastLayers, int(~6u)); // every layer outside the ignore mask
    physics->hits = false;
    FlareManager::Get().Update(camera, false, 0.0f);
    EXPECT_EQ(Fade(handle), 1.0f);
    GetManagerContext().SetManager(ManagerContext::kPhysicsManager, nullptr);
    Object::DestroyAndUnregister(physics);
}

TEST_F(FlareFading, FreedSlotsAreTakenAgainFadedOut)
{
    const int first = AddSource(Vector3f(0, 0, 10));
    FlareManager::Get().Update(camera, false, 0.0f);
    ASSERT_EQ(Fade(first), 1.0f);
    FlareManager::Get().DeleteFlare(first);
    // The slot is already free; forgetting it here leaves the destructor a single deletion, for
    // the handle added next.
    m_Handles.clear();
    const int again = AddSource(Vector3f(0, 0, 10));
    EXPECT_EQ(again, first);
    EXPECT_EQ(Fade(again), 0.0f);
}

TEST(Flares, ElementsSitOnTheAxisThroughTheScreenCentreAndScaleWithDepth)
{
    Flare* flare = CreateObject<Flare>();
    flare->Reset();
    flare->AwakeFromLoad(0);
    Flare::Elements& elements = flare->GetElements();
    // The expected centres are the source's x and y times 1 - position, at unchanged depth: for
    // the last element 4 × (1 - 2) = -4.
    elements.assign(3, FlareElement());
    elements[0].m_Position = 0.0f;
    elements[1].m_Position = 1.0f;
    elements[2].m_Position = 2.0f;
    for (FlareElement& element : elements)
    {
        element.m_Size = 10.0f;
        element.m_Zoom = false;
        element.m_UseLightColor = false;
        element.m_Color = ColorRGBAf(1, 1, 1, 1);
    }
    flare->SetUseFog(false);
    FlareSource source;
    FlareVertex vertices[12];
    ASSERT_EQ(BuildFlareVertices(*flare, Vector3f(4, 2, -20), 0.5f, source, vertices), 12);
    // Vertices 0 and 2 are opposite corners, so their mean is the centre of the quad.
    const auto centre = [&](int element) {
        const FlareVertex* quad = vertices + element * 4;
        return Vector3f((quad[0].position.x + quad[2].position.x) * 0.5f,
                        (quad[0].position.y + quad[2].position.y) * 0.5f, quad[0].position.z);
    };
    ExpectNear(centre(0), Vector3f(4, 2, -20));
    ExpectNear(centre(1), Vector3f(0, 0, -20)); // the screen centre
    ExpectNear(centre(2), Vector3f(-4, -2, -20)); // mirrored through it
    // h = 0.01 × 10 × -20 = -2: the first vertex is (x - h, y - h).
    EXPECT_FLOAT_EQ(vertices[0].position.x, 4.0f + 2.0f);
    EXPECT_FLOAT_EQ(vertices[0].position.y, 2.0f + 2.0f);
    // Without the light colour the element's colour takes the brightness.
    EXPECT_EQ(vertices[0].color.r, 128);
    Object::DestroyAndUnregister(flare);
}

TEST(Halos, HandlesFollowTheLastEntryAndUnknownHandlesChangeNothing)
{
    HaloManager* halos = CreateObject<HaloManager>();
    EXPECT_EQ(halos->AddHalo(), 1);
    EXPECT_EQ(halos->AddHalo(), 2);
    EXPECT_EQ(halos->AddHalo(), 3);
    halos->DeleteHalo(3);
    EXPECT_EQ(halos->AddHalo(), 3); // last handle + 1 again
    // Removing from the middle leaves 1 and 3. The next handle is 3 + 1, so the gap at 2 isn't
    // filled.
    halos->DeleteHalo(2);
    EXPECT_EQ(halos->AddHalo(), 4);
    halos->UpdateHalo(99, Vector3f(1, 2, 3), ColorRGBA32(1, 2, 3, 4), 5.0f, 1u);
    halos->DeleteHalo(99);
    ASSERT_EQ(halos->GetHalos().size(), 3u);
    EXPECT_EQ(halos->GetHalos()[1].handle, 3);
    // Still the size a new halo starts with: handle 3 was not updated, and the call for 99 didn't
    // touch it.
    EXPECT_EQ(halos->GetHalos()[1].size, 1.0f);
    for (int handle : {1, 3, 4})
        halos->DeleteHalo(handle);
    EXPECT_EQ(halos->AddHalo(), 1);
    Object::DestroyAndUnregister(halos);
}

TEST(Halos, NearHalosFadeAndTooNearOrHiddenOnesAreSkipped)
{
    HaloManager* halos = CreateObject<HaloManager>();
    Matrix4x4f worldToCamera; // camera space: in front is -z
    worldToCamera.SetIdentity();
    const ColorRGBA32 white(255, 255, 255, 255);
    halos->UpdateHalo(halos->AddHalo(), Vector3f(0, 0, -1.5f), white, 2.0f, 1u); // closer than its radius
    halos->UpdateHalo(halos->AddHalo(), Vector3f(0, 0, -10.0f), white, 2.0f, 1u << 4); // layer not drawn
    // Depth 3 with size 2 gives the factor 0.5 used below; at depth 10 the colour is no longer
    // reduced.
    halos->UpdateHalo(halos->AddHalo(), Vector3f(1, 0, -3.0f), white, 2.0f, 1u); // fading
    halos->UpdateHalo(halos->AddHalo(), Vector3f(0, 0, -10.0f), white, 2.0f, 1u); // full
    std::vector<HaloVertex> vertices(4 * HaloManager::kVerticesPerHalo);
    // Skipped halos leave no gap in the output: the fading one is written first and the full one
    // starts kVerticesPerHalo later.
    ASSERT_EQ(halos->BuildVertices(worldToCamera, 1u, vertices.data(), 4), 2);
    // k = round(255 × 0.5) = 128: 255 × 129 / 256.
    EXPECT_EQ(vertices[0].color.r, 128);
    EXPECT_EQ(vertices[HaloManager::kVerticesPerHalo].color.r, 255);
    // The strip: raised centre twice, then the left rim point.
    EXPECT_FLOAT_EQ(vertices[0].position.z, -3.0f + 0.333f * 2.0f);
    EXPECT_FLOAT_EQ(vertices[2].position.x, 1.0f - 2.0f);
    EXPECT_FLOAT_EQ(vertices[2].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(vertices[20].position.x, 1.0f);
    Object::DestroyAndUnregister(halos);
}
TEST(Halos, TheHaloPassJoinsQueue3000AfterLoadAndLeavesWithTheManager)
{
    RenderManagerScope scope;
    HaloManager* halos = CreateObject<HaloManager>();
    EXPECT_EQ(scope.manager->GetRenderHooks().count(HaloManager::kRenderQueue), 0u);
    halos->AwakeFromLoad(0);
    // Loading again must not add a second hook.
    halos->AwakeFromLoad(0);
    EXPECT_EQ(scope.manager->GetRenderHooks().count(HaloManager::kRenderQueue), 1u);
    // Destroyed while the scope is still alive, because the hook has to be taken out of the render
    // manager at this point.
    Object::DestroyAndUnregister(halos);
    EXPECT_TRUE(scope.manager->GetRenderHooks().empty());
}

TEST(Flares, AnEnabledFlareLayerRegistersItsCamera)
{
    RenderManagerScope scope;
    CameraObject object;
    FlareLayer* layer = CreateObject<FlareLayer>();
    layer->Reset();
    object.go->AddComponentInternal(layer);
    EXPECT_NE(FlareManager::Get().GetFades(*object.camera), nullptr);
    layer->SetEnabled(false);
    EXPECT_EQ(FlareManager::Get().GetFades(*object.camera), nullptr);
}
} // namespace
} // namespace Tarne
