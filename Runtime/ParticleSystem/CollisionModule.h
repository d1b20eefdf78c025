#pragma once
// Collision settings of a particle system: up to six planes given by Transforms (type 0) or the
// physics world's colliders (type 1), with bounce, dampening, life loss and the raycast quality.
// The settings are read, stored and kept consistent here; the budget sharing reads "quality".

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ParticleSystem/ParticleSystemModule.h"

namespace Tarne
{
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
};
} // namespace Tarne
