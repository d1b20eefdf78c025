#include "Runtime/Mesh/RegisterMeshClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Mesh/CpuSkinning.h"
#include "Runtime/Mesh/Mesh.h"

namespace Tarne
{
void RegisterMeshClasses()
{
    RegisterClassCallbacks<Mesh>();
    // The device runs skinned meshes through these jobs.
    InstallSkinningJobs();
}
} // namespace Tarne
