#include "Runtime/Velkado/XformMath.h"

namespace velkado::math
{
float4 ShortestArc(const float4& a, const float4& b)
{
    const float4 c = Cross3(a, b);
    const float4 arc = Normalize4({c.x, c.y, c.z, Dot3(a, b) + Length3(a) * Length3(b)});
    if (Dot4(arc, arc) > 0.0f || !(Dot3(a, a) > 0.0f))
        return arc;
    // Opposite directions: any axis perpendicular to a turns it onto b by half a turn.
    float4 axis = Cross3(a, {1.0f, 0.0f, 0.0f, 0.0f});
    if (Dot3(axis, axis) < 1e-12f * Dot3(a, a))
        axis = Cross3(a, {0.0f, 0.0f, 1.0f, 0.0f});
    axis = Normalize3(axis);
    return {axis.x, axis.y, axis.z, 0.0f};
}

float4 QuatYaw(const float4& q)
{
    const float4 up{0.0f, 1.0f, 0.0f, 0.0f};
    return QuatMul(ShortestArc(QuatRotate(q, up), up), q);
}
} // namespace velkado::math
