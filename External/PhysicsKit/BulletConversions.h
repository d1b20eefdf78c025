#pragma once
// Conversions between the kit's value types and Bullet's; private to the kit.

#include "External/PhysicsKit/NxTypes.h"

#include <btBulletDynamicsCommon.h>

namespace PhysicsKit::Detail
{
inline btVector3 ToBt(const NxVec3& v) { return btVector3(v.x, v.y, v.z); }
inline NxVec3 FromBt(const btVector3& v) { return NxVec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const NxQuat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline NxQuat FromBtQuat(const btQuaternion& q) { return NxQuat{q.x(), q.y(), q.z(), q.w()}; }
inline btMatrix3x3 ToBt(const NxMat33& m)
{
    return btMatrix3x3(m.m[0][0], m.m[0][1], m.m[0][2], m.m[1][0], m.m[1][1], m.m[1][2], m.m[2][0], m.m[2][1],
                       m.m[2][2]);
}
inline NxMat33 FromBt(const btMatrix3x3& b)
{
    NxMat33 m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.m[r][c] = b[r][c];
    return m;
}
inline btTransform ToBt(const NxMat34& p) { return btTransform(ToBt(p.M), ToBt(p.t)); }
inline NxMat34 FromBt(const btTransform& t)
{
    NxMat34 p;
    p.M = FromBt(t.getBasis());
    p.t = FromBt(t.getOrigin());
    return p;
}

// Bullet's userIndex of the kit's collision objects says what their user pointer is.
inline constexpr int kActorBodyIndex = 1;   // user pointer: NxActor
inline constexpr int kTriggerObjectIndex = 2; // user pointer: NxShape
inline constexpr int kQueryObjectIndex = 3;   // a query's own object, no user pointer

// Queries and rays stay within this length: beyond it Bullet's float arithmetic overflows.
inline constexpr float kMaxRayLength = 1.0e7f;
} // namespace PhysicsKit::Detail
