#pragma once
// Two slots through which the core reaches the navigation subsystem without depending on it:
// plain pointers written on the main thread while that subsystem starts and stops.

#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
// The navigation manager as the frame loop sees it; navigation's NavMeshManager derives from it.
// The frame loop calls Update once per frame while a manager is set.
class INavMeshManager
{
public:
    virtual void Update() = 0;

protected:
    ~INavMeshManager() = default;
};

// The terrain height service of navigation's height query; while unset terrains give no height.
// Nothing sets it: no terrain module exists.
class NavMeshHeightInterface
{
public:
    // 1 with outHeight for a height of the terrain object (resolved from the heightmap record's
    // reference, placed at heightmapPosition) under point; anything else for no answer.
    virtual int GetTerrainHeight(void* terrainData, const Vector3f& heightmapPosition, const Vector3f& point,
                                 float& outHeight) = 0;

protected:
    ~NavMeshHeightInterface() = default;
};

INavMeshManager* GetNavMeshManagerInterface();
void SetNavMeshManagerInterface(INavMeshManager* manager);
NavMeshHeightInterface* GetNavMeshHeightInterface();
} // namespace Tarne
