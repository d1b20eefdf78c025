#pragma once
// The legacy particle family's emitter: it owns the particle array of its game object and drives
// the family once a frame (emit, then the animator ages and moves, then the world collider
// bounces, then the renderer is told to refresh). Partners are looked up on the game object by
// class id at each use, never kept.
// Emitters to update sit in one global list in joining order. Main thread only.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"
#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Utilities/Matrix3x3f.h"
#include "Runtime/Utilities/MinMaxAABB.h"
#include "Runtime/Utilities/Vector3f.h"

#include <vector>

namespace Tarne
{
// One live legacy particle. 48 bytes.
struct Particle
{
    Vector3f position; // world space, or the emitter's unscaled local frame
    Vector3f velocity;
    float size;
    float rotation; // radians
    float angularVelocity;
    float energy;      // seconds left; removed at 0 or below
    float startEnergy; // seconds at birth
    ColorRGBA32 color;
};
static_assert(sizeof(Particle) == 48);

using LegacyParticleArray = std::vector<Particle>;

// What the emitter shares with its animator and renderer.
struct ParticleEmitterInfo
{
    MinMaxAABB bounds; // particle positions of this frame, in particle space
    float maxSize = 0.0f;
    float maxParticleSize = 0.0f;
    float maxEnergy = 0.0f; // 0..1e20
    bool useWorldSpace = true;
    bool hasEmitted = false;
    bool isEmitting = false;
};

// The family's three generators: the emitter's, the ellipsoid shape's and the animator's, seeded
// 5, 3 and 2 at start and never again.
ParticleRandom& GetLegacyEmitterRandom();
ParticleRandom& GetLegacyShapeRandom();
ParticleRandom& GetLegacyAnimatorRandom();
// r·a + (1 − r)·b with r the generator's next float.
inline float LegacyRandomBetween(ParticleRandom& random, float a, float b)
{
    const float r = random.NextFloat();
    return r * a + (1.0f - r) * b;
}

class ParticleEmitter : public Component
{
public:
    static constexpr std::string_view kClassName = "ParticleEmitter";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;
    static constexpr int kMaxParticles = 16250;

    ParticleEmitter(MemLabelId memLabel, ObjectCreationMode mode);
    ~ParticleEmitter() override;
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(int awakeMode) override;
    void Deactivate(int deactivateMode) override;
    TARNE_DECLARE_TRANSFERS();

    // Fills the zeroed records [first, end) of particles.
    virtual void SetupParticles(LegacyParticleArray& particles, const Vector3f& baseVelocity, const Matrix3x3f& rotation,
                                int first, float dt) = 0;

    void SetEmit(bool emit);
    bool GetEmit() const { return m_Emit; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool GetEnabled() const { return m_Enabled; }
    void ClearParticles();
    void ResetEmitterPosition();
    // e in [minEnergy, maxEnergy] from the generator, clamped to 0..1e20.
    void InitParticleEnergy(ParticleRandom& random, Particle& p, float dt) const;

    // Every emitter of the active list, with the frame's delta time.
    static void UpdateAll();
    static void UpdateAll(float dt);
    void Update(float dt);
    void Emit(float dt);
    void EmitParticles(int n, float invDt, float dt);
    // Capacity the emission reserves ahead.
    int GetReservation() const;
    bool IsInActiveList() const { return m_ActiveLink.IsInList(); }

    LegacyParticleArray& GetParticles() { return m_Particles; }
    const LegacyParticleArray& GetParticles() const { return m_Particles; }
    ParticleEmitterInfo& GetInfo() { return m_Info; }
    const Vector3f& GetEmitterPosition() const { return m_EmitterPosition; }
    const Vector3f& GetPreviousEmitterPosition() const { return m_PreviousEmitterPosition; }

    // Settings, as stored.
    bool m_Enabled = true;
    bool m_Emit = true;
    float minSize = 0.1f;
    float maxSize = 0.1f;
    float minEnergy = 3.0f;
    float maxEnergy = 3.0f;
    float minEmission = 50.0f;
    float maxEmission = 50.0f;
    Vector3f worldVelocity = Vector3f(0, 0, 0);
    Vector3f localVelocity = Vector3f(0, 0, 0);
    Vector3f rndVelocity = Vector3f(0, 0, 0);
    float emitterVelocityScale = 0.05f;
    Vector3f tangentVelocity = Vector3f(0, 0, 0);
    float angularVelocity = 0.0f; // degrees per second
    float rndAngularVelocity = 0.0f;
    bool rndRotation = false;
    bool useWorldSpace = true;
    bool m_OneShot = false;

private:
    void JoinOrLeaveActiveList();
    void ComputeEmitterFrame(float invDt, Vector3f& baseVelocity, Matrix3x3f& rotation);

    Vector3f m_EmitterPosition = Vector3f(0, 0, 0);
    Vector3f m_PreviousEmitterPosition = Vector3f(0, 0, 0);
    LegacyParticleArray m_Particles;
    ParticleEmitterInfo m_Info;
    float m_EmissionFraction = 0.0f;
    bool m_FirstEmission = true;
    ListNode<ParticleEmitter> m_ActiveLink{this};
};
} // namespace Tarne
