/*
 * Carries occlusion data from serialized bytes to a tome owned by the settings, and from there to
 * the renderer scene's binding. Reading a scene loads the tome before the query mode and the
 * renderer references, so binding waits: AwakeFromLoad only raises a request on the scene.
 * RebuildOcclusionIfRequested later consumes that request and binds with what GetBindingInput
 * collects. Releasing a tome that is still bound drops the binding and raises the same request.
 */
#include "Runtime/Camera/SceneSettings.h"

#include "External/OcclusionKit/OcclusionTome.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Utilities/Logging.h"

#include <string>

namespace Tarne
{
SceneSettings::SceneSettings(MemLabelId memLabel, ObjectCreationMode mode) : LevelGameManager(memLabel, mode) {}

SceneSettings::~SceneSettings()
{
    ReleaseTome();
}

void SceneSettings::ReleaseTome()
{
    if (m_Tome == nullptr)
        return;
    // The scene never keeps a binding to a tome that is gone.
    if (RendererScene* scene = GetRendererScenePtr())
        if (const OcclusionBinding* binding = GetOcclusionBinding(*scene); binding != nullptr && &binding->GetTome() == m_Tome)
            RequestOcclusionRebuild(*scene);
    // Comes after the binding check above, which compares against the tome and must run while it
    // is still alive.
    OcclusionKit::Tome::Release(m_Tome);
    m_Tome = nullptr;
}

void SceneSettings::InitializeClass()
{
    CreateRendererScene();
}

void SceneSettings::CleanupClass()
{
    // The binding goes first because dropping it needs the scene, which the next call destroys.
    if (RendererScene* scene = GetRendererScenePtr())
        DropOcclusionBinding(*scene);
    DestroyRendererScene();
}

void SceneSettings::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if (RendererScene* scene = GetRendererScenePtr())
        RequestOcclusionRebuild(*scene);
}

bool SceneSettings::LoadPVSData(const uint8_t* bytes, size_t size)
{
    ReleaseTome();
    if (size == 0)
        return true;
    std::string whyRefused;
    m_Tome = OcclusionKit::Tome::LoadFromBytes(bytes, size, &whyRefused);
    if (m_Tome == nullptr)
        ErrorAtLine("SceneSettings: the occlusion data is refused (" + whyRefused + ")", __LINE__, GetInstanceID());
    return m_Tome != nullptr;
}

template <class TransferFunction>
void SceneSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsReading())
    {
        std::vector<uint8_t> bytes;
        transfer.Transfer(bytes, "m_PVSData");
        transfer.Align();
        LoadPVSData(bytes.data(), bytes.size());
    }
    else
    {
        // Without a tome an empty array is written, which LoadPVSData reads back as no tome. Name,
        // order and alignment must match the reading branch.
        std::vector<uint8_t> bytes;
        if (m_Tome != nullptr)
            bytes.assign(m_Tome->GetBytes(), m_Tome->GetBytes() + m_Tome->GetSize());
        transfer.Transfer(bytes, "m_PVSData");
        transfer.Align();
    }
    transfer.Transfer(m_QueryMode, "m_QueryMode");
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
}

TARNE_IMPLEMENT_TRANSFERS(SceneSettings)

OcclusionBindingInput SceneSettings::GetBindingInput() const
{
    OcclusionBindingInput input;
    input.tome = m_Tome;
    input.queryMode = m_QueryMode;
    input.portalCount = static_cast<int>(m_PVSPortalsArray.size());
    input.rendererHandles.reserve(m_PVSObjectsArray.size());
    for (const PPtr<Renderer>& reference : m_PVSObjectsArray)
    {
        // Loaded objects only: binding never loads.
        const Renderer* renderer = dynamic_pptr_cast<Renderer>(Object::FindLoadedObject(reference.GetInstanceID()));
        // An unloaded renderer still takes its place as -1. Skipping it would shift every later
        // handle to the wrong user id: with entry 1 unloaded, handles 5 and 9 give 5, -1, 9.
        input.rendererHandles.push_back(renderer != nullptr ? renderer->GetSceneHandle() : -1);
    }
    return input;
}

SceneSettings* GetSceneSettings()
{
    return dynamic_pptr_cast<SceneSettings>(GetManagerContext().FindManager(ManagerContext::kSceneSettings));
}

void RequestOcclusionRebuild(RendererScene& scene)
{
    DropOcclusionBinding(scene);
    scene.RequestOcclusionRebuild();
}

void RebuildOcclusionIfRequested(RendererScene& scene)
{
    if (!scene.IsOcclusionRebuildRequested() || scene.IsLocked())
        return;
    // Cleared before binding, so a request raised while binding stays for the next call. Without
    // settings the default input is bound, which carries no renderer handles.
    scene.ClearOcclusionRebuildRequest();
    const SceneSettings* settings = GetSceneSettings();
    BindOcclusion(scene, settings != nullptr ? settings->GetBindingInput() : OcclusionBindingInput());
}
} // namespace Tarne
