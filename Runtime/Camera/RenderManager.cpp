#include "Runtime/Camera/RenderManager.h"

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/EngineServices.h"

#include <algorithm>
#include <vector>

namespace Tarne
{
namespace
{
RenderManager::RenderObjectCall s_RenderObjectCall = nullptr;

Camera* ResolveCamera(int instanceID)
{
    return dynamic_pptr_cast<Camera>(Object::FindLoadedObject(instanceID));
}

void Drop(RenderManager::CameraList& list, int instanceID)
{
    list.remove(instanceID);
}

// Equal depths keep the order of addition: the camera goes before the first deeper one.
void InsertByDepth(RenderManager::CameraList& list, Camera& camera)
{
    const float depth = camera.GetDepth();
    auto at = std::find_if(list.begin(), list.end(), [depth](int id) {
        const Camera* other = ResolveCamera(id);
        return other != nullptr && other->GetDepth() > depth;
    });
    list.insert(at, camera.GetInstanceID());
}
} // namespace

RenderManager::RenderManager(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode) {}

RenderManager::~RenderManager()
{
    m_OnRenderObjectCallbacks.clear();
}

// Nothing of the manager is stored: the file gives it its place among the global managers.
template <class TransferFunction>
void RenderManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
TARNE_IMPLEMENT_TRANSFERS(RenderManager)

void RenderManager::AddCamera(Camera* camera)
{
    const int id = camera->GetInstanceID();
    if (m_InsideRendering)
    {
        Drop(m_CamerasToRemove, id);
        Drop(m_CamerasToAdd, id);
        m_CamerasToAdd.push_back(id);
        return;
    }
    Drop(m_CamerasToAdd, id);
    Drop(m_CamerasToRemove, id);
    Drop(m_Cameras, id);
    Drop(m_OffscreenCameras, id);
    InsertByDepth(camera->GetTargetTexture() != nullptr ? m_OffscreenCameras : m_Cameras, *camera);
}

void RenderManager::RemoveCamera(Camera* camera)
{
    const int id = camera->GetInstanceID();
    Drop(m_CamerasToAdd, id);
    Drop(m_CamerasToRemove, id);
    if (m_InsideRendering)
    {
        m_CamerasToRemove.push_back(id);
    }
    else
    {
        Drop(m_Cameras, id);
        Drop(m_OffscreenCameras, id);
    }
    if (m_CurrentCamera == camera)
        m_CurrentCamera = m_Cameras.empty() ? nullptr : ResolveCamera(m_Cameras.front());
}

void RenderManager::RenderCameraList(const CameraList& list, bool onscreen)
{
    // Changes wait in the pending lists while inside rendering, so the walk's list stays as it is.
    for (int id : list)
    {
        RendererScene* scene = onscreen ? GetRendererScenePtr() : nullptr;
        if (scene != nullptr)
            RebuildOcclusionIfRequested(*scene);
        Camera* camera = ResolveCamera(id);
        m_CurrentCamera = camera;
        // Scripts of the cull or of earlier cameras may disable this one: the flag is read here.
        if (camera != nullptr && camera->GetEnabled())
        {
            camera->StandaloneCull();
            if (camera->GetEnabled())
                camera->Render(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
        }
        if (scene != nullptr)
            scene->ProcessPendingRemovals();
    }
}

void RenderManager::RenderCameras()
{
    m_InsideRendering = true;
    RenderCameraList(m_Cameras, true);
    m_InsideRendering = false;
    ApplyPendingCameraChanges();
}

void RenderManager::RenderOffscreenCameras()
{
    m_InsideRendering = true;
    const RectInt saved = m_CurrentViewport;
    RenderCameraList(m_OffscreenCameras, false);
    m_CurrentViewport = saved;
    m_InsideRendering = false;
    ApplyPendingCameraChanges();
}

void RenderManager::ApplyPendingCameraChanges()
{
    CameraList removals;
    removals.swap(m_CamerasToRemove);
    for (int id : removals)
        if (Camera* camera = ResolveCamera(id))
            RemoveCamera(camera);
        else
        {
            // A camera that is gone still leaves the lists.
            Drop(m_Cameras, id);
            Drop(m_OffscreenCameras, id);
        }
    CameraList additions;
    additions.swap(m_CamerasToAdd);
    for (int id : additions)
        if (Camera* camera = ResolveCamera(id))
            AddCamera(camera);
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    m_WindowRect = rect;
    for (int id : m_Cameras)
        if (Camera* camera = ResolveCamera(id))
            camera->WindowSizeChanged();
}

void RenderManager::AddCameraRenderHook(CameraRenderHook* hook, int renderQueue)
{
    // A multimap inserts after the entries of an equal key.
    m_RenderHooks.emplace(renderQueue, hook);
}

void RenderManager::RemoveCameraRenderHook(CameraRenderHook* hook)
{
    std::erase_if(m_RenderHooks, [hook](const auto& entry) { return entry.second == hook; });
}

void RenderManager::InvokeOnRenderObject()
{
    if (m_OnRenderObjectCallbacks.empty() || s_RenderObjectCall == nullptr)
        return;
    // A detached copy by instance id: scripts may add, remove or destroy entries meanwhile.
    std::vector<int> ids;
    for (const ListNode<Behaviour>* node = m_OnRenderObjectCallbacks.front(); node != m_OnRenderObjectCallbacks.end();
         node = node->GetNext())
        ids.push_back(node->GetOwner()->GetInstanceID());
    for (int id : ids)
        if (auto* behaviour = dynamic_pptr_cast<Behaviour>(Object::FindLoadedObject(id)))
            s_RenderObjectCall(*behaviour);
}

void RenderManager::SetRenderObjectCall(RenderObjectCall call)
{
    s_RenderObjectCall = call;
}

void RenderManager::UpdateAllRenderers()
{
    // The particle systems' pending update joins here once particle systems exist.
    Renderer::UpdatePendingRenderers();
}

RenderManager* GetRenderManagerPtr()
{
    return dynamic_pptr_cast<RenderManager>(GetManagerContext().FindManager(ManagerContext::kRenderManager));
}

RenderManager& GetRenderManager()
{
    return *GetRenderManagerPtr();
}

bool GetCurrentCameraState(CurrentCameraState& state)
{
    const RenderManager* manager = GetRenderManagerPtr();
    const Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return false;
    state.pixelRect = camera->GetCameraRect(false);
    state.projection = camera->GetProjectionMatrix();
    state.usingHDR = camera->GetUsingHDR();
    return true;
}

void ApplyObjectMatrix(const Matrix4x4f& matrix, uint32_t transformType)
{
    GetGfxDevice().SetWorldMatrixAndType(matrix, transformType);
}

void MatrixStack::Reset()
{
    depth = 1;
    matrices[0].SetIdentity();
}
} // namespace Tarne
