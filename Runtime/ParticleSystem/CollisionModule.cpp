#include "Runtime/ParticleSystem/CollisionModule.h"

#include <algorithm>

namespace Tarne
{
namespace
{
// Also takes a stored NaN into the range.
float Clamped(float v, float lo, float hi)
{
    return !(v >= lo) ? lo : std::min(v, hi);
}
} // namespace

void CollisionModule::CheckConsistency()
{
    dampen = Clamped(dampen, 0.0f, 1.0f);
    bounce = Clamped(bounce, 0.0f, 2.0f);
    energyLossOnCollision = Clamped(energyLossOnCollision, 0.0f, 1.0f);
    particleRadius = !(particleRadius >= 0.01f) ? 0.01f : particleRadius;
}
} // namespace Tarne
