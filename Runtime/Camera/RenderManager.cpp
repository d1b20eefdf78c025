/*
 * Keeps the depth-sorted camera lists and draws them, and holds the lightmap and matrix helpers
 * used while drawing. Cameras are stored as instance ids and resolved at each use, so one
 * destroyed by a script turns into a failed lookup and not a dangling pointer. A pass raises
 * m_InsideRendering, walks its list, lowers the flag and then replays the changes that collected
 * in the two pending lists. The replay goes through the same AddCamera and RemoveCamera that
 * callers use, so the flag must be down by then. SetupLightmaps stands apart from the manager: it
 * works on the global shader keywords and the device's built-in values.
 */
#include "Runtime/Camera/RenderManager.h"

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/BuiltinTextures.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Misc/EngineServices.h"

#include <algorithm>
#include <vector>

namespace Tarne
{
namespace
{
// Shared by the whole process, not per manager; InvokeOnRenderObject does nothing while it is
// null.
RenderManager::RenderObjectCall s_RenderObjectCall = nullptr;

// Null when the id finds no loaded object or finds one that is not a camera, so callers test the
// result.
Camera* ResolveCamera(int instanceID)
{
    return dynamic_pptr_cast<Camera>(Object::FindLoadedObject(instanceID));
}

void Drop(RenderManager::CameraList& list, int instanceID)
{
    // list::remove takes out every equal id and does nothing when there is none, so callers need
    // not check for membership first.
    list.remove(instanceID);
}

// Equal depths keep the order of addition: the camera goes before the first deeper one.
void InsertByDepth(RenderManager::CameraList& list, Camera& camera)
{
    // With depths -1, 0, 0, 5 in the list, a new camera of depth 0 goes in just before the 5. Ids
    // that no longer resolve are stepped over. The depth is read only at insertion: a camera whose
    // depth changes later keeps its place until it is added again.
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
    // The behaviours own the nodes, so this only unlinks them.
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
        // Taking the id out of both pending lists first means it waits in at most one of them, and
        // the last request made during the pass wins.
        Drop(m_CamerasToRemove, id);
        Drop(m_CamerasToAdd, id);
        m_CamerasToAdd.push_back(id);
        return;
    }
    // Dropping the id everywhere before inserting prevents duplicates. It also makes a repeated
    // call the way to re-sort a camera, or to move it between the lists after its target texture
    // was set or cleared.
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
    // The current camera is a raw pointer, so it must not keep pointing at a camera that is
    // leaving.
    if (m_CurrentCamera == camera)
        m_CurrentCamera = m_Cameras.empty() ? nullptr : ResolveCamera(m_Cameras.front());
}

void RenderManager::RenderCameraList(const CameraList& list, bool onscreen)
{
    // Changes wait in the pending lists while inside rendering, so the walk's list stays as it is.
    for (int id : list)
    {
        // Only the on-screen pass does scene upkeep: an occlusion rebuild before each camera and
        // the pending removals after it.
        RendererScene* scene = onscreen ? GetRendererScenePtr() : nullptr;
        if (scene != nullptr)
            RebuildOcclusionIfRequested(*scene);
        Camera* camera = ResolveCamera(id);
        // Set before the enabled test, so it becomes null for an id that no longer resolves.
        m_CurrentCamera = camera;
        // Scripts of the cull or of earlier cameras may disable this one: the flag is read here.
        if (camera != nullptr && camera->GetEnabled())
        {
            // Culling can run scripts that disable this camera, hence the second test before
            // drawing.
            camera->StandaloneCull();
            if (camera->GetEnabled())
                camera->Render(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
        }
        // Runs even when the camera was skipped, so removals do not pile up behind a disabled one.
        if (scene != nullptr)
            scene->ProcessPendingRemovals();
    }
}

void RenderManager::RenderCameras()
{
    // The flag covers the whole walk. It must drop before the pending changes are applied, or
    // AddCamera and RemoveCamera would only queue them again.
    m_InsideRendering = true;
    RenderCameraList(m_Cameras, true);
    m_InsideRendering = false;
    ApplyPendingCameraChanges();
}

void RenderManager::RenderOffscreenCameras()
{
    m_InsideRendering = true;
    // Rendering into textures may change the viewport; putting it back keeps the rectangle that
    // the screen's target returns to.
    const RectInt saved = m_CurrentViewport;
    RenderCameraList(m_OffscreenCameras, false);
    m_CurrentViewport = saved;
    m_InsideRendering = false;
    ApplyPendingCameraChanges();
}

void RenderManager::ApplyPendingCameraChanges()
{
    // The pending lists are swapped into locals because RemoveCamera and AddCamera erase ids from
    // the members, which would invalidate an iterator walking them.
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
    // Stored before the cameras are told, so one that asks for the window rectangle in its handler
    // gets the new value.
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
    // Removes the hook from every queue it was added at. The hook object itself is not deleted.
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
    // Each id is resolved again just before its call, so a behaviour destroyed by an earlier
    // script is skipped. One added meanwhile waits for the next invocation.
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
    // Needs a loaded render manager; where there may be none, use GetRenderManagerPtr and test it.
    return *GetRenderManagerPtr();
}

bool GetCurrentCameraState(CurrentCameraState& state)
{
    // On false the caller's state is left untouched.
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

namespace
{
// Keyword handles and built-in parameter indices, looked up once so that SetupLightmaps needs no
// name search per call. An index below 0 means the parameter is not available.
struct LightmapNames
{
    ShaderKeyword lightmapOff = ShaderKeywords::Create("LIGHTMAP_OFF");
    ShaderKeyword lightmapOn = ShaderKeywords::Create("LIGHTMAP_ON");
    ShaderKeyword dirLightmapOff = ShaderKeywords::Create("DIRLIGHTMAP_OFF");
    ShaderKeyword dirLightmapOn = ShaderKeywords::Create("DIRLIGHTMAP_ON");
    int textures[3] = {-1, -1, -1};
    int tilingOffset = -1;
    int matrix = -1;

    LightmapNames()
    {
        LookupBuiltinTexEnvParam("tarne_Lightmap", textures[0]);
        LookupBuiltinTexEnvParam("tarne_LightmapInd", textures[1]);
        LookupBuiltinTexEnvParam("tarne_LightmapThird", textures[2]);
        LookupBuiltinVectorParam("tarne_LightmapST", tilingOffset);
        LookupBuiltinMatrixParam("tarne_LightmapMatrix", matrix);
    }
};

const LightmapNames& GetLightmapNames()
{
    // Built on the first call, so the built-in parameter names must be registered by then.
    static const LightmapNames names;
    return names;
}

// Directional lightmaps.
constexpr int kDirectionalLightmapsMode = 2;
} // namespace

bool SetupLightmaps(const LightmapSettings* settings, int index, const Vector4f& tilingOffset, bool setMatrix)
{
    const LightmapNames& names = GetLightmapNames();
    const TextureID* entry = nullptr;
    if (settings != nullptr && index >= 0 && index < settings->GetLightmapNameCount())
    {
        // Textures lie in groups of kNamesPerLightmap: with three per group, index 2 starts at
        // element 6. The first texture of a group decides whether the lightmap exists at all.
        entry = settings->GetLightmapNames() + size_t(index) * LightmapSettings::kNamesPerLightmap;
        if (!entry[0].IsValid())
            entry = nullptr;
    }
    if (entry == nullptr)
    {
        // Both keywords of each pair are set in every case, so exactly one stays on whatever the
        // previous object left behind.
        g_ShaderKeywords.Enable(names.lightmapOff);
        g_ShaderKeywords.Enable(names.dirLightmapOff);
        g_ShaderKeywords.Disable(names.lightmapOn);
        g_ShaderKeywords.Disable(names.dirLightmapOn);
        return false;
    }
    g_ShaderKeywords.Enable(names.lightmapOn);
    g_ShaderKeywords.Disable(names.lightmapOff);
    const bool directional = settings->GetLightmapsMode() == kDirectionalLightmapsMode;
    g_ShaderKeywords.Enable(directional ? names.dirLightmapOn : names.dirLightmapOff);
    g_ShaderKeywords.Disable(directional ? names.dirLightmapOff : names.dirLightmapOn);
    for (int i = 0; i < LightmapSettings::kNamesPerLightmap; ++i)
    {
        // Slot 0 is known to be valid here; the others fall back to black, so a texture from an
        // earlier object does not stay bound. names.textures has three slots, which
        // kNamesPerLightmap must not exceed.
        const TextureID texture = i == 0 || entry[i].IsValid() ? entry[i] : GetBlackTextureName();
        if (TexEnv* env = Quenbrill::GetBuiltinTexEnv(names.textures[i]))
            env->SetTexture(texture, kTexDim2D, nullptr, nullptr);
    }
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    if (names.tilingOffset >= 0)
        values.vectors[names.tilingOffset] = tilingOffset;
    if (setMatrix && names.matrix >= 0)
    {
        Matrix4x4f& m = values.matrices[names.matrix];
        // The same transform in matrix form: u' = u * x + z and v' = v * y + w. A tilingOffset of
        // (0.5, 0.25, 0.5, 0) takes (1, 1) to (1, 0.25).
        m.SetIdentity();
        m.Get(0, 0) = tilingOffset.x;
        m.Get(1, 1) = tilingOffset.y;
        m.Get(0, 3) = tilingOffset.z;
        m.Get(1, 3) = tilingOffset.w;
    }
    return true;
}

void MatrixStack::Reset()
{
    // Depth counts the matrices in use, so the top is matrices[depth - 1]. The other entries keep
    // their old contents.
    depth = 1;
    matrices[0].SetIdentity();
}
} // namespace Tarne
