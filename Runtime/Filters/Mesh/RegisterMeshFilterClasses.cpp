/*
 * Hooks the set-up and clean-up functions of the mesh component classes into class registration.
 */
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Mesh/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/TrailRenderer.h"

namespace Tarne
{
void RegisterMeshFilterClasses()
{
    // The null argument leaves one of the optional callbacks unset, so that the clean-up function
    // lands in the position after it.
    RegisterClassCallbacks<MeshFilter, &MeshFilter::InitializeClass, nullptr, &MeshFilter::CleanupClass>();
    RegisterClassCallbacks<MeshRenderer, &MeshRenderer::InitializeClass>();
    RegisterClassCallbacks<SkinnedMeshRenderer, &SkinnedMeshRenderer::InitializeClass, nullptr,
        &SkinnedMeshRenderer::CleanupClass>();
    // No clean-up callback is passed for this class or for MeshRenderer.
    RegisterClassCallbacks<TrailRenderer, &TrailRenderer::InitializeClass>();
}
} // namespace Tarne
