/*
 * Holds two process-wide pointers, both null at first; storing a manager takes no ownership, and
 * storing null empties its slot.
 */
#include "Runtime/Utilities/NavMeshInterfaces.h"

namespace Tarne
{
namespace
{
INavMeshManager* gNavMeshManager = nullptr;
NavMeshHeightInterface* gNavMeshHeight = nullptr;
} // namespace

INavMeshManager* GetNavMeshManagerInterface() { return gNavMeshManager; }
void SetNavMeshManagerInterface(INavMeshManager* manager) { gNavMeshManager = manager; }
NavMeshHeightInterface* GetNavMeshHeightInterface() { return gNavMeshHeight; }
} // namespace Tarne
