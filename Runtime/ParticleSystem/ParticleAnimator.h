#pragma once
// Ages and moves the particles of the legacy emitter on its game object, called by the emitter's
// update: removes the dead, walks their colour through five keys, applies force, random force,
// damping and a turn of the velocity, grows and spins them, rebuilds the emitter's bounds, and
// can destroy the game object once the effect is over.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/ParticleSystem/ParticleEmitter.h"

namespace Tarne
{
class ParticleAnimator : public Component
{
public:
    static constexpr std::string_view kClassName = "ParticleAnimator";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;

    ParticleAnimator(MemLabelId memLabel, ObjectCreationMode mode);
    ~ParticleAnimator() override;
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();

    void Update(LegacyParticleArray& particles, ParticleEmitterInfo& info, float dt);
    bool IsAutodestructDue(const ParticleEmitterInfo& info) const;
    // 0 off, 1 armed, 2 armed and particles have existed.
    int GetAutodestructState() const { return m_Autodestruct; }
    void SetAutodestruct(bool on) { m_Autodestruct = on ? (m_Autodestruct == 0 ? 1 : m_Autodestruct) : 0; }

    bool doesAnimateColor = true;
    ColorRGBA32 colorAnimation[5] = {{255, 255, 255, 10}, {255, 255, 255, 180}, {255, 255, 255, 255},
                                     {255, 255, 255, 180}, {255, 255, 255, 10}};
    Vector3f worldRotationAxis = Vector3f(0, 0, 0); // radians per second along its length
    Vector3f localRotationAxis = Vector3f(0, 0, 0);
    float sizeGrow = 0.0f;
    Vector3f rndForce = Vector3f(0, 0, 0);
    Vector3f force = Vector3f(0, 0, 0);
    float damping = 1.0f; // 0..1, share of velocity kept after a second
    bool stopSimulation = false;

private:
    void AnimateParticles(LegacyParticleArray& particles, ParticleEmitterInfo& info, float dt);

    int m_Autodestruct = 0;
};
} // namespace Tarne
