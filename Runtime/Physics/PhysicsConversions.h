/*
 * Copies vectors, quaternions and poses between engine and kit types component by component, with
 * no change of axes or units.
 */
#pragma once
// The engine's math types as the physics kit's and back.

#include "External/PhysicsKit/NxTypes.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
inline PhysicsKit::NxVec3 ToNx(const Vector3f& v) { return PhysicsKit::NxVec3(v.x, v.y, v.z); }
inline Vector3f FromNx(const PhysicsKit::NxVec3& v) { return Vector3f(v.x, v.y, v.z); }
inline PhysicsKit::NxQuat ToNx(const Quaternionf& q) { return PhysicsKit::NxQuat{q.x, q.y, q.z, q.w}; }
inline Quaternionf FromNx(const PhysicsKit::NxQuat& q) { return Quaternionf(q.x, q.y, q.z, q.w); }

inline PhysicsKit::NxMat34 PoseToNx(const Vector3f& position, const Quaternionf& rotation)
{
    PhysicsKit::NxMat34 pose;
    // The kit pose holds a 3x3 matrix, so the quaternion is expanded here.
    pose.M = PhysicsKit::NxMat33FromQuat(ToNx(rotation));
    pose.t = ToNx(position);
    return pose;
}

// The rotation rows and translation of an affine matrix.
inline PhysicsKit::NxMat34 MatrixToNx(const Matrix4x4f& m)
{
    // The 3x3 part is taken as it is, so any scale in m stays in the pose; column 3 is the
    // translation and the bottom row is ignored.
    PhysicsKit::NxMat34 pose;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            pose.M.m[r][c] = m.Get(r, c);
    pose.t = PhysicsKit::NxVec3(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3));
    return pose;
}
} // namespace Tarne
