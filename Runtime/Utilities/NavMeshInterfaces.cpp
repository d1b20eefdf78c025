#include "Runtime/Utilities/NavMeshInterfaces.h"

namespace Tarne
{
namespace
{
NavMeshManagerInterface* gNavMeshManager = nullptr;
NavMeshHeightInterface* gNavMeshHeight = nullptr;
} // namespace

NavMeshManagerInterface* GetNavMeshManagerInterface() { return gNavMeshManager; }
void SetNavMeshManagerInterface(NavMeshManagerInterface* manager) { gNavMeshManager = manager; }
NavMeshHeightInterface* GetNavMeshHeightInterface() { return gNavMeshHeight; }
} // namespace Tarne
