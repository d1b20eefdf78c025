#pragma once
// The single runtime owner of the crowd. It takes the scene's baked mesh, sets up the crowd, the
// height query, the off-mesh link states and the avoidance quality slots on it, and once a frame
// advances the crowd and hands every placed agent back to its NavMeshAgent. Created and destroyed
// with the NavMeshSettings class; main thread only.

#include "Runtime/NavMesh/CrowdProfiler.h"
#include "Runtime/NavMesh/HeightmapData.h"
#include "Runtime/Utilities/NavMeshInterfaces.h"

#include <vector>

namespace Tarne
{
class CrowdManager;
class HeightMeshQuery;
struct dtNavQuery;
struct dtTiledMesh;

class NavMeshManager final : public INavMeshManager
{
public:
    NavMeshManager() = default;
    ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // The agents on the crowd's current mesh leave it first. mesh null empties the crowd; a mesh
    // without a tile in slot 0 sets nothing up. heightmaps is the NavMesh asset's list (may be
    // null) and must outlive the mesh's use here.
    void SetNavMesh(dtTiledMesh* mesh, const std::vector<HeightmapData>* heightmaps);
    // Before the mesh goes: its agents leave the crowd and the crowd is emptied. Another mesh: nothing.
    void ForgetNavMesh(const dtTiledMesh* mesh);
    // Advances the crowd by the frame delta (nothing for a delta of exactly 0), then every placed
    // agent's state and transform.
    void Update() override;
    void Update(float deltaTime);

    // Null before the first usable mesh. The crowd object is kept across meshes.
    CrowdManager* GetCrowd() const { return m_Crowd; }
    // The crowd's query; null while the crowd is unusable (no mesh, or one it could not be built on).
    dtNavQuery* GetNavQuery() const;
    CrowdProfiler* GetProfiler() { return m_Profiler; }

private:
    CrowdManager* m_Crowd = nullptr;
    HeightMeshQuery* m_HeightQuery = nullptr; // made on demand
    CrowdProfiler* m_Profiler = nullptr;

    friend void InitializeNavMeshManager();
};

// Class callbacks of NavMeshSettings: make the manager and install it in both slots, and take it down.
void InitializeNavMeshManager();
void CleanupNavMeshManager();
NavMeshManager* GetNavMeshManager();
} // namespace Tarne
