#pragma once
// One light's caster collection over a camera's shadow cull data, wired as the shadow map wires
// it, every layer in the mask. Not copyable: the context points at the members.

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ShadowCasters.h"
#include "Runtime/Camera/ShadowCullData.h"

#include <vector>

namespace Tarne::TestSupport
{
struct ShadowCasterSelection
{
    explicit ShadowCasterSelection(Camera& camera)
    {
        SetupShadowCullData(camera, camera.GetPosition(), data);
        context.cullData = &data;
        context.casters = &casters;
        context.parts = &parts;
        context.cullingMask = ~0u;
    }
    ShadowCasterSelection(const ShadowCasterSelection&) = delete;
    ShadowCasterSelection& operator=(const ShadowCasterSelection&) = delete;

    ShadowCullData data;
    std::vector<ShadowCaster> casters;
    std::vector<ShadowCasterPart> parts;
    ShadowCasterCullContext context;
};
} // namespace Tarne::TestSupport
