#pragma once
// Start values of new particles (lifetime, colour, size, rotation), gravity at every step, the
// particle cap and the inherit-velocity factor. Always on: a stored false never survives a
// transfer.

#include "Runtime/ParticleSystem/MinMaxCurve.h"
#include "Runtime/ParticleSystem/MinMaxGradient.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"
#include "Runtime/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/ParticleSystemTypes.h"

namespace Tarne
{
class InitialModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "InitialModule";
    // The stream of the start speed, which the system applies: -1767223837 mod 2^32.
    static constexpr uint32_t kStartSpeedRandomOffset = static_cast<uint32_t>(-1767223837);

    InitialModule();

    // Starts [fromIndex, count): the matrix's translation is the birth point, its z axis the start
    // velocity (start speed is applied by the system afterwards).
    void StartParticles(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                        ParticleArrays& particles, const Matrix4x4f& emissionMatrix, int fromIndex, float time);
    // Appends the still-living particles of one replay record.
    void StartReplayedParticles(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                ParticleArrays& particles, const EmitReplayRecord& record);
    void UpdateStep(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                    ParticleArrays& particles, int fromIndex, int toIndex, float dt) const;
    // Physics gravity times the modifier, in simulation space.
    Vector3f GetGravity(const ParticleSystemSettings& settings, const ParticleSystemRunState& state) const;
    // Gravity's velocity change over dt; false when it is too small to apply.
    bool GetGravityChange(const ParticleSystemSettings& settings, const ParticleSystemRunState& state, float dt,
                          Vector3f& dv) const;
    void CheckConsistency();
    void ResetSeed(const ParticleSystemSettings& settings);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;
    float gravityModifier = 0.0f;
    float inheritVelocity = 0.0f;
    int maxNumParticles = 1000;
    ParticleRandom random;

private:
    void FillParticle(const ParticleSystemRunState& state, ParticleArrays& particles, const Matrix4x4f& matrix,
                      int i, float lifetime, float startLife, float size, float rotation, ColorRGBA32 color);
};

// The process-wide automatic seed: 4920 first, raised by one at each use.
uint32_t NextAutomaticParticleSeed();

template <class TransferFunction>
void InitialModule::Transfer(TransferFunction& transfer)
{
    enabled = true;
    TransferBase(transfer);
    enabled = true;
    transfer.Transfer(startLifetime, "startLifetime");
    transfer.Transfer(startSpeed, "startSpeed");
    transfer.Transfer(startColor, "startColor");
    transfer.Transfer(startSize, "startSize");
    transfer.Transfer(startRotation, "startRotation");
    transfer.Transfer(gravityModifier, "gravityModifier");
    transfer.Transfer(inheritVelocity, "inheritVelocity");
    transfer.Transfer(maxNumParticles, "maxNumParticles");
}
} // namespace Tarne
