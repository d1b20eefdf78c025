/*
 * Traces each particle's last step as a world-space ray and answers a hit by moving, mirroring and
 * slowing the particle, then telling both game objects. The energy charge and the kill test come
 * after the messages. Particles without a hit are left as they are. Emitters that simulate locally
 * are converted to world space and back around the ray.
 */
#include "Runtime/ParticleSystem/WorldParticleCollider.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Utilities/Ray.h"

#include <cmath>

namespace Tarne
{
WorldParticleCollider::WorldParticleCollider(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode)
{
}

WorldParticleCollider::~WorldParticleCollider() = default;

template <class TransferFunction>
void WorldParticleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(killSpeed, "killSpeed");
    transfer.Transfer(bounceScale, "bounceScale");
    transfer.Transfer(energyLoss, "energyLoss");
    transfer.Transfer(layerMask, "layerMask");
    transfer.Transfer(sendMessages, "sendMessages");
}

TARNE_IMPLEMENT_TRANSFERS(WorldParticleCollider)

void WorldParticleCollider::CollideParticles(LegacyParticleArray& particles, ParticleEmitterInfo& info, float dt)
{
    PhysicsManager* physics = GetPhysicsManager();
    GameObject* self = GetGameObjectPtr();
    if (physics == nullptr || self == nullptr)
        return;
    const bool local = !info.useWorldSpace;
    Matrix4x4f toWorld, toLocal;
    toWorld.SetIdentity();
    toLocal.SetIdentity();
    if (local)
    {
        Transform* transform = self->QueryTransform();
        if (transform == nullptr)
            return;
        // Matrices without scale keep lengths, so p.size and killSpeed hold in both spaces without
        // conversion.
        toWorld = transform->GetLocalToWorldMatrixNoScale();
        toLocal = transform->GetWorldToLocalMatrixNoScale();
    }
    size_t i = 0;
    while (i < particles.size())
    {
        Particle& p = particles[i];
        Vector3f position = local ? toWorld.MultiplyPoint3(p.position) : p.position;
        Vector3f velocity = local ? toWorld.MultiplyVector3(p.velocity) : p.velocity;
        const Vector3f d = velocity * dt;
        const float length = Magnitude(d);
        // A particle that hardly moves has no direction to trace, and the division by length below
        // needs a value above zero.
        if (length < 0.00001f)
        {
            ++i;
            continue;
        }
        RaycastHit hit;
        // The particle has already moved, so the ray starts where it was one step ago and runs
        // half its size past where it is now.
        const Ray ray{position - d, d / length};
        if (!physics->Raycast(ray, length + 0.5f * p.size, hit, int(layerMask)))
        {
            ++i;
            continue;
        }
        // With a bounceScale of 0.5, a velocity of (3, -4, 0) on a floor with normal (0, 1, 0)
        // mirrors to (3, 4, 0) and leaves as (1.5, 2, 0).
        velocity = bounceScale * (velocity - 2.0f * Dot(velocity, hit.normal) * hit.normal);
        position = hit.point + hit.normal * (0.51f * p.size);
        p.position = local ? toLocal.MultiplyPoint3(position) : position;
        p.velocity = local ? toLocal.MultiplyVector3(velocity) : velocity;
        if (sendMessages && hit.collider != nullptr)
        {
            GameObject* other = hit.collider->GetGameObjectPtr();
            MessageData toSelf;
            toSelf.SetObject(other, GameObject::kClassID);
            SendMessageToGameObject(kOnParticleCollision, toSelf);
            MessageData toOther;
            toOther.SetObject(self, GameObject::kClassID);
            hit.collider->SendMessageToGameObject(kOnParticleCollision, toOther);
        }
        // Messages may have changed the array; look the particle up again.
        if (i >= particles.size())
            break;
        Particle& q = particles[i];
        q.energy -= energyLoss;
        if (q.energy <= 0.0f || SqrMagnitude(q.velocity) < killSpeed * killSpeed)
        {
            // The last particle fills the gap, which changes the order of the array. The index
            // stays, so the particle moved here is traced next.
            q = particles.back();
            particles.pop_back();
            continue;
        }
        info.bounds.Encapsulate(q.position);
        ++i;
    }
}
} // namespace Tarne
