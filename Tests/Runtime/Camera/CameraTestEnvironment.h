#pragma once
// The renderer tests share one start-up: the engine classes, this folder's classes and the
// doubles below, with the class callbacks run (which create the renderer scene).

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/TestRenderer.h"

#include <functional>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
// Records the visibility and camera messages its game object receives.
class VisibilityRecorder : public Component
{
public:
    static constexpr std::string_view kClassName = "VisibilityRecorder";
    static constexpr int kClassID = 201;
    using Super = Component;
    VisibilityRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass();
    uint32_t GetSupportedMessages() override { return supportedMessages; }

    std::vector<std::string> messages;
    uint32_t supportedMessages = 0;
    // Runs after "OnWillRenderObject" is recorded.
    std::function<void()> onWillRenderObject;
    // Runs after any other message is recorded, with its name.
    std::function<void(const std::string&)> onMessage;
};

// A physics manager's ray query: answers hit while `hits` is set.
class RayQueryManager : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "RayQueryManager";
    static constexpr int kClassID = 202;
    using Super = GlobalGameManager;
    RayQueryManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    bool ManagerQuery(const Ray&, float maxDistance, int layerMask) override
    {
        lastDistance = maxDistance;
        lastLayers = layerMask;
        return hits;
    }

    bool hits = false;
    float lastDistance = 0.0f;
    int lastLayers = 0;
};

// A renderer scene node's renderer outside the object model; counts its visibility calls.
class FakeRenderer : public BaseRenderer
{
public:
    explicit FakeRenderer(const AABB& bounds = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), int layer = 0)
        : BaseRenderer(kRendererMesh), bounds(bounds), layer(layer)
    {
    }
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override { m_TransformInfo.worldAABB = bounds; }
    void RendererBecameVisible() override
    {
        BaseRenderer::RendererBecameVisible();
        ++becameVisible;
    }
    void RendererBecameInvisible() override
    {
        BaseRenderer::RendererBecameInvisible();
        ++becameInvisible;
    }
    int GetLayer() const override { return layer; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
    void SetSceneHandle(int h) override { handle = h; }
    void MoveTo(const AABB& b)
    {
        bounds = b;
        m_TransformDirty = true;
    }

    AABB bounds;
    int layer;
    int handle = -1;
    int becameVisible = 0;
    int becameInvisible = 0;
};

// Six planes of the box [-size, size]^3 facing inwards.
void SetBoxPlanes(CullingParameters& parameters, float size);
// Box planes of size 100, every layer, no distances, no occlusion.
CullingParameters MakeCullingParameters();

// Components last to first, then the game object.

// An active game object with a transform and a TestRenderer (and a VisibilityRecorder).
struct RendererObject
{
    RendererObject();
    ~RendererObject();
    GameObject* go = nullptr;
    Transform* transform = nullptr;
    TestRenderer* renderer = nullptr;
    VisibilityRecorder* recorder = nullptr;
};
} // namespace Tarne::TestSupport
