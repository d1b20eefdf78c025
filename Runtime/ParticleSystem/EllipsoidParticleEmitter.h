#pragma once
// The legacy emitter's shape: new particles are born inside an ellipsoid shell around the
// emitter's path of the frame, with the emitter's base velocity plus a random and a tangent part.

#include "Runtime/ParticleSystem/ParticleEmitter.h"

namespace Tarne
{
class EllipsoidParticleEmitter : public ParticleEmitter
{
public:
    static constexpr std::string_view kClassName = "EllipsoidParticleEmitter";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = ParticleEmitter;

    EllipsoidParticleEmitter(MemLabelId memLabel, ObjectCreationMode mode);
    ~EllipsoidParticleEmitter() override;
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();

    void SetupParticles(LegacyParticleArray& particles, const Vector3f& baseVelocity, const Matrix3x3f& rotation,
                        int first, float dt) override;
    void InitParticle(Particle& p, const Vector3f& baseVelocity, const Matrix3x3f& rotation, float dt);

    Vector3f m_Ellipsoid = Vector3f(1, 1, 1); // semi-axes in the emitter's axes
    float m_MinEmitterRange = 0.0f;           // 0 solid, 1 surface only
};
} // namespace Tarne
