/*
 * Connects the scene's NavMesh reference to the navigation manager. The class callbacks create and
 * destroy that manager, and AwakeFromLoad passes it the asset's mesh and heightmaps.
 */
#include "Runtime/NavMesh/NavMeshSettings.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/NavMesh/NavMeshManager.h"

namespace Tarne
{
void NavMeshSettings::InitializeClass() { InitializeNavMeshManager(); }

void NavMeshSettings::CleanupClass() { CleanupNavMeshManager(); }

void NavMeshSettings::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if (awakeMode == 0 && IsWorldPlaying())
        return;
    // The manager can be null, either before InitializeClass or when its allocation failed.
    NavMeshManager* manager = GetNavMeshManager();
    if (manager == nullptr)
        return;
    NavMesh* navMesh = GetNavMesh();
    // A missing asset is passed on as a null mesh, so the crowd does not keep running on the mesh
    // set before.
    if (navMesh == nullptr)
        manager->SetNavMesh(nullptr, nullptr);
    else
        manager->SetNavMesh(navMesh->GetTiledMesh(), &navMesh->Heightmaps());
}

template <class TransferFunction>
void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_NavMesh, "m_NavMesh");
}
TARNE_IMPLEMENT_TRANSFERS(NavMeshSettings)

NavMeshSettings* GetNavMeshSettings()
{
    return dynamic_pptr_cast<NavMeshSettings>(GetManagerContext().FindManager(ManagerContext::kNavMeshSettings));
}
} // namespace Tarne
