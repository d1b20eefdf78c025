#include "Runtime/Mesh/RegisterMeshClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Mesh/Mesh.h"

namespace Tarne
{
void RegisterMeshClasses()
{
    RegisterClassCallbacks<Mesh>();
}
} // namespace Tarne
