#pragma once
// Frustum corners, slices and bounding spheres, as the shadow set-up needs them.
//
// Corner order, in clip-space signs (x, y, z): 0 (-,-,-), 1 (+,-,-), 2 (+,+,-), 3 (-,+,-),
// 4 (-,-,+), 5 (+,-,+), 6 (+,+,+), 7 (-,+,+): corners 0-3 on the near plane, 4-7 on the far
// plane in the same order.

#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
struct Matrix4x4f;

inline constexpr int kFrustumCornerCount = 8;

// Clip-space cube corners mapped through clipToWorld with the division by w; a corner whose
// |w| <= 1e-7 comes out as (0, 0, 0).
void GetFrustumCornersFromMatrix(const Matrix4x4f& clipToWorld, Vector3f out[8]);

// The slice between two depth fractions (0 = near plane, 1 = far plane).
void LerpFrustumCorners(const Vector3f in[8], float nearFraction, float farFraction, Vector3f out[8]);

// A sphere around the frustum from corners 0, 3, 5 and 7: the sphere on the far diagonal or
// on the near edge when it holds the other two, else the sphere through all four.
void CalculateFrustumBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius);

// Sphere through four points. Four coplanar (or coincident) points have no such sphere; they
// get the sphere around their centroid that reaches the farthest of them instead.
void CircumscribeSphere4(const Vector3f p[4], Vector3f& center, float& radius);
} // namespace Tarne
