#pragma once
// Collision settings of a particle system: up to six planes given by Transforms (type 0) or the
// physics world's colliders (type 1), with bounce, dampening, life loss and the raycast quality.
// It runs after the integration of every step: a particle that hits is put back on the contact,
// its motion reflected, damped and bounced, and it loses life. World collision casts its rays in
// one batch per update under the shared ray budget; at quality 1 and 2 only static colliders are
// cast against and the planes found serve the other particles through the voxel cache.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/VoxelPlaneCache.h"

namespace Tarne
{
class ParticleArrays;
class ParticleSystem;

// A layer mask as stored: one word of bits.
struct ParticleLayerMask
{
    static constexpr std::string_view kTypeName = "BitField";
    uint32_t m_Bits = 0xFFFFFFFFu;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits");
    }
};

class CollisionModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "CollisionModule";

    CollisionModule() : ParticleSystemModule(false) {}

    void CheckConsistency();

    // Before an update (main thread): the planes of type 0 in simulation space, into the run state.
    void BuildPlanes(ParticleSystem& system);
    static void FreePlanes(ParticleSystem& system);
    // The post-simulation step for particles [fromIndex, count).
    void UpdateStep(ParticleSystem& system, ParticleArrays& particles, int fromIndex, float dt);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kPlaneNames[] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
        TransferBase(transfer);
        transfer.Transfer(type, "type");
        for (int k = 0; k < 6; ++k)
            transfer.Transfer(planes[k], kPlaneNames[k]);
        transfer.Transfer(dampen, "dampen");
        transfer.Transfer(bounce, "bounce");
        transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
        transfer.Transfer(minKillSpeed, "minKillSpeed");
        transfer.Transfer(particleRadius, "particleRadius");
        transfer.Align();
        transfer.Transfer(collidesWith, "collidesWith");
        transfer.Transfer(quality, "quality");
        transfer.Align();
        transfer.Transfer(voxelSize, "voxelSize");
    }

    int type = 0; // 0 planes, 1 world
    PPtr<Transform> planes[6];
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;
    float particleRadius = 0.01f;
    ParticleLayerMask collidesWith;
    int quality = 0; // 0 high, 1 medium, 2 low
    float voxelSize = 0.5f;

    // Emptied when "quality" or "type" changes: its planes were found under other rules.
    VoxelPlaneCache planeCache;

private:
    int m_CacheQuality = -1;
    int m_CacheType = -1;
};
} // namespace Tarne
