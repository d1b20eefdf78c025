/*
 * Registers the camera classes together with their start-up and shut-down callbacks, where they
 * have them. The three callback arguments are, in order, initialize, post-initialize and cleanup;
 * a null takes the place of a missing post-initialize step, and a class without callbacks is
 * registered by its type alone.
 */
#include "Runtime/Camera/RegisterCameraClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/Pipeline.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/SceneSettings.h"

namespace Tarne
{
void RegisterCameraClasses()
{
    RegisterClassCallbacks<Renderer, &Renderer::InitializeClass, &Renderer::PostInitializeClass,
                           &Renderer::CleanupClass>();
    RegisterClassCallbacks<SceneSettings, &SceneSettings::InitializeClass, nullptr, &SceneSettings::CleanupClass>();
    // This initializer is what makes the old field name m_Resolution known, so dropping it here
    // would leave older data without its target resolution.
    RegisterClassCallbacks<OcclusionArea, &OcclusionArea::InitializeClass, nullptr, &OcclusionArea::CleanupClass>();
    RegisterClassCallbacks<Pipeline>();
    RegisterClassCallbacks<LODGroup, &LODGroup::InitializeClass, nullptr, &LODGroup::CleanupClass>();
    RegisterClassCallbacks<Camera, &Camera::InitializeClass, nullptr, &Camera::CleanupClass>();
    RegisterClassCallbacks<RenderManager>();
    RegisterClassCallbacks<RenderSettings, &RenderSettings::InitializeClass, &RenderSettings::PostInitializeClass,
                           &RenderSettings::CleanupClass>();
    RegisterClassCallbacks<Light, &Light::InitializeClass, nullptr, &Light::CleanupClass>();
    RegisterClassCallbacks<Flare>();
    RegisterClassCallbacks<FlareLayer>();
    RegisterClassCallbacks<HaloManager>();
    RegisterClassCallbacks<LightmapSettings>();
    RegisterClassCallbacks<LightProbes>();
}
} // namespace Tarne
