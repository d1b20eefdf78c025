#pragma once
// The scene's navigation settings: which NavMesh asset the scene walks on. When the scene is
// loaded it hands that asset's runtime mesh to the navigation manager, whose lifetime is tied to
// this class's callbacks.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/NavMesh/NavMesh.h"

namespace Tarne
{
class NavMeshSettings final : public LevelGameManager
{
public:
    static constexpr std::string_view kClassName = "NavMeshSettings";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = LevelGameManager;

    NavMeshSettings(MemLabelId memLabel, ObjectCreationMode mode) : LevelGameManager(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass();
    static void CleanupClass();

    // Gives the manager the asset's mesh, or no mesh when the asset is missing; mode 0 while the
    // world plays does nothing.
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    NavMesh* GetNavMesh() const { return m_NavMesh.GetInstanceID() != 0 ? m_NavMesh.Deref() : nullptr; }
    void SetNavMesh(NavMesh* navMesh) { m_NavMesh = PPtr<NavMesh>(navMesh); }

private:
    PPtr<NavMesh> m_NavMesh;
};

// Context slot 21; null when no scene is loaded.
NavMeshSettings* GetNavMeshSettings();
} // namespace Tarne
