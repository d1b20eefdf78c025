/*
 * Picks the matrix between world space and the emitter's frame for module values. The bool result
 * tells the caller whether the matrix changes anything, so equal frames need no inversion.
 */
#include "Runtime/ParticleSystem/ParticleSystemModule.h"

namespace Tarne
{
bool GetModuleFrame(bool simulationInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld, Matrix4x4f& matrix)
{
    if (simulationInWorld == valuesInWorld)
    {
        matrix.SetIdentity();
        return false;
    }
    if (simulationInWorld)
        matrix = localToWorld;
    else
        Matrix4x4f::InvertAffine(localToWorld, matrix);
    return true;
}

bool GetModuleFrames(bool simulationInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld,
                     Matrix4x4f& toValues, Matrix4x4f& back)
{
    if (simulationInWorld == valuesInWorld)
    {
        toValues.SetIdentity();
        back.SetIdentity();
        return false;
    }
    Matrix4x4f inverse;
    Matrix4x4f::InvertAffine(localToWorld, inverse);
    // Simulation in world with local values: toValues is the inverse, back is localToWorld. The
    // opposite case swaps them.
    toValues = simulationInWorld ? inverse : localToWorld;
    back = simulationInWorld ? localToWorld : inverse;
    return true;
}
} // namespace Tarne
