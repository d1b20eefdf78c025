#pragma once
// The global manager that knows every active camera and renders them each frame: first the
// cameras that render into textures, then the on-screen ones, each list in ascending depth.
// Camera list changes asked for while a list renders wait until the pass ends (removals before
// additions). It also keeps the window rectangle, the last camera viewport, the custom drawing
// hooks of the render loops and the scripts that receive "OnRenderObject". Main thread only.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/RectInt.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <list>
#include <map>

namespace Tarne
{
class Behaviour;
class Camera;
struct CurrentCameraState;

// A custom drawing step the render loops call at its render queue; defined by its users.
class CameraRenderHook
{
public:
    virtual ~CameraRenderHook() = default;
    virtual void RenderAtQueue(int renderQueue) = 0;
};

class RenderManager : public GlobalGameManager
{
public:
    static constexpr std::string_view kClassName = "RenderManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    // Camera instance ids; ids that no longer resolve are skipped and stay until removed.
    using CameraList = std::list<int>;
    using RenderHooks = std::multimap<int, CameraRenderHook*>;
    // Calls "OnRenderObject" of one listed script behaviour; the script runtime installs it.
    using RenderObjectCall = void (*)(Behaviour& behaviour);

    RenderManager(MemLabelId memLabel, ObjectCreationMode mode);
    ~RenderManager() override;
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void RenderOffscreenCameras();
    void RenderCameras();

    // The shell calls it whenever the surface size changes; on-screen cameras hear of it.
    void SetWindowRect(const Rectf& rect);
    const Rectf& GetWindowRect() const { return m_WindowRect; }
    // The pixel rectangle of the camera last set up; the screen's target returns to it.
    const RectInt& GetCurrentViewport() const { return m_CurrentViewport; }
    void SetCurrentViewport(const RectInt& viewport) { m_CurrentViewport = viewport; }

    Camera* GetCurrentCamera() const { return m_CurrentCamera; }
    void SetCurrentCamera(Camera* camera) { m_CurrentCamera = camera; }
    const CameraList& GetOnscreenCameras() const { return m_Cameras; }
    const CameraList& GetOffscreenCameras() const { return m_OffscreenCameras; }
    bool IsInsideRendering() const { return m_InsideRendering; }

    // Inserted after the hooks already at that queue.
    void AddCameraRenderHook(CameraRenderHook* hook, int renderQueue);
    void RemoveCameraRenderHook(CameraRenderHook* hook);
    const RenderHooks& GetRenderHooks() const { return m_RenderHooks; }

    // The behaviour owns the node; a node that is destroyed leaves the list by itself.
    void AddOnRenderObject(ListNode<Behaviour>& node) { m_OnRenderObjectCallbacks.push_back(node); }
    void InvokeOnRenderObject();
    static void SetRenderObjectCall(RenderObjectCall call);

    // The per-frame registration of the renderers that became pending since the last frame.
    static void UpdateAllRenderers();

private:
    void RenderCameraList(const CameraList& list, bool onscreen);
    void ApplyPendingCameraChanges();

    Camera* m_CurrentCamera = nullptr;
    CameraList m_Cameras;
    CameraList m_OffscreenCameras;
    CameraList m_CamerasToAdd;
    CameraList m_CamerasToRemove;
    bool m_InsideRendering = false;
    Rectf m_WindowRect{0.0f, 0.0f, 128.0f, 128.0f};
    RectInt m_CurrentViewport{0, 0, 128, 128};
    RenderHooks m_RenderHooks;
    List<Behaviour> m_OnRenderObjectCallbacks;
};

// Null while no render manager is loaded.
RenderManager* GetRenderManagerPtr();
RenderManager& GetRenderManager();
// The current camera's pixel rectangle, projection and HDR decision, for the rendering services'
// GetCurrentCamera; false without a render manager or current camera.
bool GetCurrentCameraState(CurrentCameraState& state);

// Hands the object's world matrix and transform type to the device.
void ApplyObjectMatrix(const Matrix4x4f& matrix, uint32_t transformType);

class LightmapSettings;
// Binds the lightmap textures of the index ("tarne_Lightmap", "tarne_LightmapInd",
// "tarne_LightmapThird", absent ones black), its tiling and offset ("tarne_LightmapST") and, with
// setMatrix, "tarne_LightmapMatrix", and switches "LIGHTMAP_ON"/"LIGHTMAP_OFF" and
// "DIRLIGHTMAP_ON"/"DIRLIGHTMAP_OFF". An index without a lightmap (or no settings) switches both
// off and binds nothing. True when a lightmap was bound.
bool SetupLightmaps(const LightmapSettings* settings, int index, const Vector4f& tilingOffset, bool setMatrix);

// The matrix stack of immediate-mode drawing: 16 matrices and the depth in use.
struct MatrixStack
{
    static constexpr int kCapacity = 16;
    Matrix4x4f matrices[kCapacity];
    int32_t depth = 0;

    // Depth 1 with the identity on top.
    void Reset();
};
} // namespace Tarne
