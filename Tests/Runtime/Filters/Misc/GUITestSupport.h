#pragma once
// Game objects for the GUI element tests: a transform placed in viewport units with the
// components a test adds, and the render manager in its slot with a window size.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/RenderManager.h"
#include "Tests/Support/GameObjectTeardown.h"

namespace Tarne::TestSupport
{
struct GUIRenderManagerScope
{
    explicit GUIRenderManagerScope(const Rectf& window)
    {
        manager = CreateObject<RenderManager>();
        GetManagerContext().SetManager(ManagerContext::kRenderManager, manager);
        manager->SetWindowRect(window);
    }
    ~GUIRenderManagerScope()
    {
        GetManagerContext().SetManager(ManagerContext::kRenderManager, nullptr);
        Object::DestroyAndUnregister(manager);
    }
    GUIRenderManagerScope(const GUIRenderManagerScope&) = delete;
    GUIRenderManagerScope& operator=(const GUIRenderManagerScope&) = delete;
    RenderManager* manager = nullptr;
};

// Position (x, y) in viewport units, z the drawing order; uniform scale s.
struct ElementObject
{
    ElementObject(float x, float y, float z, float s)
    {
        go = CreateObject<GameObject>();
        go->Reset();
        transform = CreateObject<Transform>();
        transform->Reset();
        go->AddComponentInternal(transform);
        transform->SetLocalPosition(Vector3f(x, y, z));
        transform->SetLocalScale(Vector3f(s, s, s));
    }
    ~ElementObject() { DestroyGameObjectAndComponents(go); }
    ElementObject(const ElementObject&) = delete;
    ElementObject& operator=(const ElementObject&) = delete;
    template <class T>
    T* Add()
    {
        T* component = CreateObject<T>();
        component->Reset();
        go->AddComponentInternal(component);
        return component;
    }
    GameObject* go = nullptr;
    Transform* transform = nullptr;
};
} // namespace Tarne::TestSupport
