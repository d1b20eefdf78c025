#include "Runtime/Camera/RegisterCameraClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Renderer.h"

namespace Tarne
{
void RegisterCameraClasses()
{
    RegisterClassCallbacks<Renderer, &Renderer::InitializeClass, &Renderer::PostInitializeClass,
                           &Renderer::CleanupClass>();
    RegisterClassCallbacks<LODGroup, &LODGroup::InitializeClass, nullptr, &LODGroup::CleanupClass>();
}
} // namespace Tarne
