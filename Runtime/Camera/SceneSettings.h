#pragma once
// The scene's precomputed occlusion data: the tome read from "m_PVSData" (owned here), the query
// flags, and the renderers and portals that the tome's objects (by user id) and gates stand for.
// Loading it asks the renderer scene to bind to the tome before the next camera. Main thread only.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/OcclusionCulling.h"

#include <cstdint>
#include <vector>

namespace OcclusionKit
{
class Tome;
}

namespace Tarne
{
class Renderer;
class RendererScene;

// The portal component's file identity. No portal class is registered, so no reference resolves.
struct OcclusionPortalReference
{
    static constexpr std::string_view kClassName = "OcclusionPortal";
    static constexpr int kClassID = 41;
};

class SceneSettings : public LevelGameManager
{
public:
    static constexpr std::string_view kClassName = "SceneSettings";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = LevelGameManager;

    SceneSettings(MemLabelId memLabel, ObjectCreationMode mode);
    ~SceneSettings() override;
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    // The renderer scene lives from this class's initialisation to its clean-up.
    static void InitializeClass();
    static void CleanupClass();

    // Null without data or when the data was refused.
    const OcclusionKit::Tome* GetTome() const { return m_Tome; }
    // Replaces the tome with one loaded from stored PVS bytes (none for no bytes); refused bytes
    // leave no tome and log one error. False when refused.
    bool LoadPVSData(const uint8_t* bytes, size_t size);
    // The tome, the query flags and the scene handles of the loaded renderers the objects name.
    OcclusionBindingInput GetBindingInput() const;

    uint32_t m_QueryMode = 1;
    std::vector<PPtr<Renderer>> m_PVSObjectsArray; // indexed by tome object user id
    std::vector<PPtr<OcclusionPortalReference>> m_PVSPortalsArray;

private:
    void ReleaseTome();

    OcclusionKit::Tome* m_Tome = nullptr;
};

// Context slot 17; null when no scene is loaded.
SceneSettings* GetSceneSettings();

// Drops the scene's binding and asks for a new one before the next camera.
void RequestOcclusionRebuild(RendererScene& scene);
// Binds the scene to the current scene settings' tome when a rebuild was asked for (the render
// manager calls it before each on-screen camera). A locked scene keeps the request.
void RebuildOcclusionIfRequested(RendererScene& scene);
} // namespace Tarne
