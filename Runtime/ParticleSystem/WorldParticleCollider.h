#pragma once
// Bounces the legacy emitter's particles off physics geometry: called by the emitter's update
// after the animator has moved them. Each particle's motion of the frame is traced as a ray; a hit
// puts it back in front of the surface, mirrors and scales its velocity, charges it energy, may
// report the hit to scripts on both game objects and may kill it.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/ParticleSystem/ParticleEmitter.h"

namespace Tarne
{
class WorldParticleCollider : public Component
{
public:
    static constexpr std::string_view kClassName = "WorldParticleCollider";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;

    WorldParticleCollider(MemLabelId memLabel, ObjectCreationMode mode);
    ~WorldParticleCollider() override;
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();

    void CollideParticles(LegacyParticleArray& particles, ParticleEmitterInfo& info, float dt);

    float killSpeed = 0.0f;   // a particle that hit dies below this speed
    float bounceScale = 0.5f; // factor on the mirrored velocity
    float energyLoss = 0.0f;  // seconds of energy taken per hit
    uint32_t layerMask = 0xFFFFFFFFu;
    bool sendMessages = false; // "OnParticleCollision" to both game objects
};
} // namespace Tarne
