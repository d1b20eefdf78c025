#include "Runtime/NavMesh/RegisterNavMeshClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/NavMesh/NavMesh.h"

namespace Tarne
{
void RegisterNavMeshClasses()
{
    RegisterClassCallbacks<NavMesh>();
}
} // namespace Tarne
