/*
 * Hands the navigation classes to the class registry in one call; NavMeshSettings and NavMeshAgent
 * also pass their own initialise and cleanup functions, while NavMesh and NavMeshLayers use the
 * template's defaults.
 */
#include "Runtime/NavMesh/RegisterNavMeshClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshSettings.h"

namespace Tarne
{
void RegisterNavMeshClasses()
{
    RegisterClassCallbacks<NavMesh>();
    RegisterClassCallbacks<NavMeshLayers>();
    RegisterClassCallbacks<NavMeshSettings, &NavMeshSettings::InitializeClass, nullptr, &NavMeshSettings::CleanupClass>();
    RegisterClassCallbacks<NavMeshAgent, &NavMeshAgent::InitializeClass, nullptr, &NavMeshAgent::CleanupClass>();
}
} // namespace Tarne
