/*
 * Drives the legacy particle effects: UpdateAll walks the list of active emitters, and each Update
 * fills the shared info, emits new particles, then lets the animator, the collider and the
 * renderer on the same game object take their turn. Emit turns the emission rate into a whole
 * number of particles, and EmitParticles appends them with a start velocity taken from the
 * emitter's frame. The current and previous emitter positions are kept from step to step, so the
 * emitter's own motion can be passed on to the particles.
 */
#include "Runtime/ParticleSystem/ParticleEmitter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/ParticleSystem/ParticleAnimator.h"
#include "Runtime/ParticleSystem/WorldParticleCollider.h"
#include "Runtime/ParticleSystem/ParticleRenderer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <algorithm>

namespace Tarne
{
namespace
{
constexpr float kMaxEnergy = 1.0e20f;

// A function-local static is built on first use, so the list exists whichever code asks for it
// first.
List<ParticleEmitter>& ActiveEmitters()
{
    static List<ParticleEmitter> s_List;
    return s_List;
}

bool ActiveInHierarchy(const Component& component)
{
    GameObject* go = component.GetGameObjectPtr();
    return go != nullptr && go->IsActiveInHierarchy();
}
} // namespace

// Emission, shape and animation each draw from their own generator, so extra draws in one do not
// shift the sequence of another.
ParticleRandom& GetLegacyEmitterRandom()
{
    static ParticleRandom s_Random(5);
    return s_Random;
}

ParticleRandom& GetLegacyShapeRandom()
{
    static ParticleRandom s_Random(3);
    return s_Random;
}

ParticleRandom& GetLegacyAnimatorRandom()
{
    static ParticleRandom s_Random(2);
    return s_Random;
}

ParticleEmitter::ParticleEmitter(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}

ParticleEmitter::~ParticleEmitter()
{
    // Without this UpdateAll would reach a destroyed emitter through its link.
    m_ActiveLink.RemoveFromList();
}

template <class TransferFunction>
void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaFlagInternalField);
    transfer.Transfer(m_Emit, "m_Emit", kMetaFlagPlainSetting);
    transfer.Align();
    transfer.Transfer(minSize, "minSize", kMetaFlagPlainSetting);
    transfer.Transfer(maxSize, "maxSize", kMetaFlagPlainSetting);
    transfer.Transfer(minEnergy, "minEnergy", kMetaFlagPlainSetting);
    transfer.Transfer(maxEnergy, "maxEnergy", kMetaFlagPlainSetting);
    transfer.Transfer(minEmission, "minEmission", kMetaFlagPlainSetting);
    transfer.Transfer(maxEmission, "maxEmission", kMetaFlagPlainSetting);
    transfer.Transfer(worldVelocity, "worldVelocity", kMetaFlagPlainSetting);
    transfer.Transfer(localVelocity, "localVelocity", kMetaFlagPlainSetting);
    transfer.Transfer(rndVelocity, "rndVelocity", kMetaFlagPlainSetting);
    transfer.Transfer(emitterVelocityScale, "emitterVelocityScale");
    transfer.Transfer(tangentVelocity, "tangentVelocity");
    transfer.Transfer(angularVelocity, "angularVelocity", kMetaFlagPlainSetting);
    transfer.Transfer(rndAngularVelocity, "rndAngularVelocity", kMetaFlagPlainSetting);
    transfer.Transfer(rndRotation, "rndRotation", kMetaFlagPlainSetting);
    transfer.Transfer(useWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(m_OneShot, "m_OneShot");
}

TARNE_IMPLEMENT_TRANSFERS(ParticleEmitter)

void ParticleEmitter::JoinOrLeaveActiveList()
{
    // Membership does not depend on m_Emit: an emitter that has stopped emitting must still be
    // updated so that its live particles age and die.
    if (ActiveInHierarchy(*this))
    {
        if (!m_ActiveLink.IsInList())
            ActiveEmitters().push_back(m_ActiveLink);
    }
    else
    {
        m_ActiveLink.RemoveFromList();
    }
}

void ParticleEmitter::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if (ActiveInHierarchy(*this))
        ResetEmitterPosition();
    // A one-shot emitter bursts only into an empty array, so clearing it lets the burst happen
    // anew.
    if (m_OneShot)
        m_Particles.clear();
    JoinOrLeaveActiveList();
}

void ParticleEmitter::Deactivate(int deactivateMode)
{
    Super::Deactivate(deactivateMode);
    // Otherwise an armed autodestruct could count the emission before deactivation as a finished
    // effect after the object is active again.
    m_Info.hasEmitted = false;
    m_ActiveLink.RemoveFromList();
}

void ParticleEmitter::SetEmit(bool emit)
{
    if (emit == m_Emit)
        return;
    m_Emit = emit;
    JoinOrLeaveActiveList();
    // The position is not followed while emission is off; restarting from the current one keeps
    // the distance covered meanwhile out of the start velocity.
    if (emit)
        ResetEmitterPosition();
}

void ParticleEmitter::ClearParticles()
{
    m_Particles.clear();
    JoinOrLeaveActiveList();
}

void ParticleEmitter::ResetEmitterPosition()
{
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    m_EmitterPosition = useWorldSpace && transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    // Equal positions mean no emitter motion, so the next velocity computed from their difference
    // gains nothing.
    m_PreviousEmitterPosition = m_EmitterPosition;
}

void ParticleEmitter::InitParticleEnergy(ParticleRandom& random, Particle& p, float dt) const
{
    float e = LegacyRandomBetween(random, minEnergy, maxEnergy);
    // The negated test sends NaN and negative energies to 0.
    e = !(e > 0.0f) ? 0.0f : std::min(e, kMaxEnergy);
    p.startEnergy = e;
    // The animator subtracts dt in the same update that emits, so dt is added in advance. With e =
    // 0 and dt = 0.02 the energy is 0.021, then 0.001: the particle survives its first step and
    // dies in the next.
    p.energy = e + dt + 0.001f;
}

void ParticleEmitter::UpdateAll()
{
    const TimeManager* clock = GetTimeManager();
    // Without a time manager the step is 0, which the overload below ignores.
    UpdateAll(clock != nullptr ? clock->GetDeltaTime() : 0.0f);
}

void ParticleEmitter::UpdateAll(float dt)
{
    if (dt < 0.0001f)
        return;
    List<ParticleEmitter>& list = ActiveEmitters();
    for (ListNode<ParticleEmitter>* node = list.front(); node != nullptr && node != list.end();)
    {
        // Taken first: the emitter may leave the list in its own update.
        ListNode<ParticleEmitter>* next = node->GetNext();
        node->GetOwner()->Update(dt);
        node = next;
    }
}

// Upper estimate of the particles alive at once. A continuous emitter needs rate times lifetime,
// rounded up: 10 a second living 2.55 s make 25.5, so 26. A one-shot emitter needs its burst,
// rounded to nearest as in Emit.
int ParticleEmitter::GetReservation() const
{
    // A negative maximum would reserve a negative count: the capacity is at least 0.
    const float emission = std::max(maxEmission, 0.0f);
    const float energy = std::clamp(maxEnergy, 0.0f, kMaxEnergy);
    const float cap = m_OneShot ? std::min(emission, float(kMaxParticles)) + 0.5f
                                : std::min(emission * energy, float(kMaxParticles)) + 0.99999994f;
    return std::max(0, int(cap));
}

void ParticleEmitter::Update(float dt)
{
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy() || !m_Enabled)
        return;
    // The info is filled before anything else runs, because the animator reads it. The animator
    // may then replace maxParticleSize with a value that includes growth.
    m_Info.maxSize = m_Info.maxParticleSize = maxSize;
    m_Info.maxEnergy = std::clamp(maxEnergy, 0.0f, kMaxEnergy);
    m_Info.useWorldSpace = useWorldSpace;
    // Stays set after emission stops, until Deactivate clears it; autodestruct needs to know that
    // the effect once ran.
    if (m_Emit)
        m_Info.hasEmitted = true;
    m_Info.isEmitting = m_Emit;
    auto* animator = static_cast<ParticleAnimator*>(go->QueryComponentDerivedFrom(ParticleAnimator::kClassID));
    if (m_Emit)
    {
        // Holds back a second burst when a one-shot effect with autodestruct has run out of
        // particles, so the array stays empty and the animator can destroy the object. Without
        // autodestruct the burst repeats whenever the array is empty.
        if (animator == nullptr || !m_OneShot || !m_Particles.empty() || !animator->IsAutodestructDue(m_Info))
            Emit(dt);
    }
    // Runs after emission, so new particles are aged and moved in the step that made them, and
    // before the collider, which gets the positions already moved.
    if (animator != nullptr)
        animator->Update(m_Particles, m_Info, dt);
    if (auto* collider =
            static_cast<WorldParticleCollider*>(go->QueryComponentDerivedFrom(WorldParticleCollider::kClassID)))
        collider->CollideParticles(m_Particles, m_Info, dt);
    if (auto* renderer = static_cast<ParticleRenderer*>(go->QueryComponentDerivedFrom(ParticleRenderer::kClassID)))
        renderer->SetPendingUpdate(true);
}

void ParticleEmitter::Emit(float dt)
{
    const int cap = GetReservation();
    if (int(m_Particles.capacity()) < cap)
        m_Particles.reserve(size_t(cap));
    const float rate = std::min(LegacyRandomBetween(GetLegacyEmitterRandom(), minEmission, maxEmission), float(cap));
    int n = 0;
    if (!m_OneShot)
    {
        // The fraction carries over so that low rates still emit: a rate of 10 with dt = 0.03
        // gives 0.3, 0.6, 0.9, then 1.2, which emits one particle and keeps 0.2.
        const float v = rate * dt + m_EmissionFraction;
        n = int(v);
        m_EmissionFraction = v - float(n);
    }
    else if (m_Particles.empty())
    {
        n = int(rate + 0.5f);
    }
    // Limits the count to the free room in the reserved storage; whole particles beyond it are
    // dropped, not carried over.
    n = std::min(n, int(m_Particles.capacity()) - int(m_Particles.size()));
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    if (useWorldSpace && transform != nullptr)
    {
        // Shifted in every emitting step, even when n is 0, so the difference spans one step and
        // matches the division by dt.
        m_PreviousEmitterPosition = m_EmitterPosition;
        m_EmitterPosition = transform->GetPosition();
    }
    else
    {
        m_PreviousEmitterPosition = m_EmitterPosition = Vector3f(0, 0, 0);
    }
    if (n >= 1)
        EmitParticles(n, dt > 0.00001f ? 1.0f / dt : 1.0f, dt);
}

void ParticleEmitter::EmitParticles(int n, float invDt, float dt)
{
    if (n <= 0)
        return;
    // Start from the current position, so the first batch does not inherit a jump from wherever
    // the stored one was.
    if (m_FirstEmission)
    {
        ResetEmitterPosition();
        m_FirstEmission = false;
    }
    const int count = int(m_Particles.size());
    const int newCount = std::min(count + n, int(kMaxParticles));
    if (newCount == count)
        return;
    // The old count is also the index of the first new particle, which is why it is passed on to
    // SetupParticles.
    m_Particles.resize(size_t(newCount), Particle{});
    Vector3f baseVelocity;
    Matrix3x3f rotation;
    ComputeEmitterFrame(invDt, baseVelocity, rotation);
    SetupParticles(m_Particles, baseVelocity, rotation, count, dt);
}

void ParticleEmitter::ComputeEmitterFrame(float invDt, Vector3f& baseVelocity, Matrix3x3f& rotation)
{
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    // Stays the identity in local space and without a transform; only world-space simulation needs
    // the emitter's rotation.
    rotation.SetIdentity();
    if (transform == nullptr)
    {
        baseVelocity = localVelocity + worldVelocity;
        return;
    }
    if (useWorldSpace)
    {
        m_EmitterPosition = transform->GetPosition();
        QuaternionToMatrix3x3(transform->GetRotation(), rotation);
        // Moving from x = 1 to x = 1.5 in a step of 0.1 s gives 0.5 * 10 = 5 units a second,
        // scaled by emitterVelocityScale.
        baseVelocity = rotation.MultiplyVector3(localVelocity) + worldVelocity
                       + (m_EmitterPosition - m_PreviousEmitterPosition) * (emitterVelocityScale * invDt);
    }
    else
    {
        // Particles live in the emitter's space here, so the world velocity is the one to be
        // converted, and emitter motion adds nothing.
        baseVelocity = localVelocity + transform->InverseTransformDirection(worldVelocity);
    }
}
} // namespace Tarne
