#pragma once
// Two slots through which the core reaches the navigation subsystem without depending on it.
// The interfaces themselves belong to navigation; these are plain pointers written on the main
// thread while that subsystem starts and stops.

namespace Tarne
{
// The frame loop calls the manager once per frame while it is set.
class NavMeshManagerInterface;
// Height queries; while unset they report that no height was found. Nothing sets it yet.
class NavMeshHeightInterface;

NavMeshManagerInterface* GetNavMeshManagerInterface();
void SetNavMeshManagerInterface(NavMeshManagerInterface* manager);
NavMeshHeightInterface* GetNavMeshHeightInterface();
} // namespace Tarne
