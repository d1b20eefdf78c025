/*
 * Ties a render manager and camera game objects to C++ scopes, so a test gets them fully built and
 * has them destroyed when it ends. Declare the RenderManagerScope before the CameraObjects: C++
 * destroys locals in reverse order, so the manager then outlasts the cameras. Both types forbid
 * copying because their destructors destroy the objects they point to.
 */
#pragma once
// A render manager in its slot with a 480x320 window, and cameras on active game objects.

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"

#include <gtest/gtest.h>

namespace Tarne::TestSupport
{
class RenderManagerScope
{
public:
    explicit RenderManagerScope(const Rectf& window = Rectf(0, 0, 480, 320))
    {
        manager = CreateObject<RenderManager>();
        GetManagerContext().SetManager(ManagerContext::kRenderManager, manager);
        manager->SetWindowRect(window);
    }
    ~RenderManagerScope()
    {
        // The slot is emptied first, so the context does not keep a pointer to a destroyed
        // manager.
        GetManagerContext().SetManager(ManagerContext::kRenderManager, nullptr);
        Object::DestroyAndUnregister(manager);
    }
    RenderManagerScope(const RenderManagerScope&) = delete;
    RenderManagerScope& operator=(const RenderManagerScope&) = delete;

    RenderManager* manager = nullptr;
};

// A reset camera (and a VisibilityRecorder) on an active game object at the origin, looking
// along +z.
struct CameraObject
{
    CameraObject()
    {
        go = CreateObject<GameObject>();
        go->Reset();
        transform = CreateObject<Transform>();
        transform->Reset();
        go->AddComponentInternal(transform);
        recorder = CreateObject<VisibilityRecorder>();
        go->AddComponentInternal(recorder);
        camera = CreateObject<Camera>();
        camera->Reset();
        go->AddComponentInternal(camera);
        // Activated last, when the transform, recorder and camera are all attached.
        go->Activate();
    }
    ~CameraObject() { DestroyGameObjectAndComponents(go); }
    CameraObject(const CameraObject&) = delete;
    CameraObject& operator=(const CameraObject&) = delete;

    GameObject* go = nullptr;
    Transform* transform = nullptr;
    VisibilityRecorder* recorder = nullptr;
    Camera* camera = nullptr;
};

// Compares each axis on its own; a tolerance of 0 demands exact equality.
inline void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace Tarne::TestSupport
