#pragma once
// The particle systems' hooks of the engine services: the frame's begin and end of the particle
// update (also run back to back by the level load) and the legacy family's frame step.

#include "Runtime/Misc/EngineServices.h"

namespace Tarne
{
class ParticleSystemServices : public ParticleServices
{
public:
    void BeginUpdateAll() override;
    void EndUpdateAll() override;
    // The legacy emitters of the active list.
    void UpdateLegacyParticles() override;
};
} // namespace Tarne
