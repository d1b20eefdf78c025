#pragma once
// What a particle system reads of its renderer and hands to it. The renderer's folder sits above
// this one and installs the access when its classes register; until then a system draws nothing
// and reads render mode 0.

#include "Runtime/Utilities/MinMaxAABB.h"

namespace Tarne
{
class ParticleSystem;

struct ParticleRendererValues
{
    int renderMode = 0; // 1 stretched quads, 4 mesh copies
    float velocityScale = 0.0f;
    float lengthScale = 0.0f;
};

struct ParticleRendererAccess
{
    // False when the system's game object has no particle renderer.
    bool (*getValues)(const ParticleSystem& system, ParticleRendererValues& values) = nullptr;
    // The system's box after its update, in its simulation space.
    void (*applyBounds)(ParticleSystem& system, const MinMaxAABB& bounds) = nullptr;
};

// Null restores the empty access.
void SetParticleRendererAccess(const ParticleRendererAccess* access);
const ParticleRendererAccess& GetParticleRendererAccess();
} // namespace Tarne
