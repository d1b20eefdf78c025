/*
 * Registers the manager and view classes with their initialize and cleanup callbacks, leaving the
 * callback slot between those two empty, and the master server interface with no callbacks at all.
 */
#include "Runtime/Networking/RegisterNetworkClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"

namespace Tarne
{
void RegisterNetworkClasses()
{
    RegisterClassCallbacks<NetworkManager, &NetworkManager::InitializeClass, nullptr, &NetworkManager::CleanupClass>();
    RegisterClassCallbacks<NetworkView, &NetworkView::InitializeClass, nullptr, &NetworkView::CleanupClass>();
    RegisterClassCallbacks<MasterServerInterface>();
}
} // namespace Tarne
