#pragma once
// Two slots through which the core reaches the navigation subsystem without depending on it:
// plain pointers written on the main thread while that subsystem starts and stops.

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

// Height queries; while unset they report that no height was found. Nothing sets it yet.
class NavMeshHeightInterface;

INavMeshManager* GetNavMeshManagerInterface();
void SetNavMeshManagerInterface(INavMeshManager* manager);
NavMeshHeightInterface* GetNavMeshHeightInterface();
} // namespace Tarne
