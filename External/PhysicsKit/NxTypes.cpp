/*
 * Converts rotations between unit quaternions and row-major matrices, one way by direct arithmetic
 * and the other through Bullet.
 */
#include "External/PhysicsKit/NxTypes.h"

#include "External/PhysicsKit/BulletConversions.h"

namespace PhysicsKit
{
// The quaternion must already be unit length; z = w = 0.7071 gives m[1][0] = 1 and m[0][1] = -1.
NxMat33 NxMat33FromQuat(const NxQuat& q)
{
    NxMat33 m;
    m.m[0][0] = 1 - 2 * q.y * q.y - 2 * q.z * q.z;
    m.m[0][1] = 2 * q.x * q.y - 2 * q.z * q.w;
    m.m[0][2] = 2 * q.x * q.z + 2 * q.y * q.w;
    m.m[1][0] = 2 * q.x * q.y + 2 * q.z * q.w;
    m.m[1][1] = 1 - 2 * q.x * q.x - 2 * q.z * q.z;
    m.m[1][2] = 2 * q.y * q.z - 2 * q.x * q.w;
    m.m[2][0] = 2 * q.x * q.z - 2 * q.y * q.w;
    m.m[2][1] = 2 * q.y * q.z + 2 * q.x * q.w;
    m.m[2][2] = 1 - 2 * q.x * q.x - 2 * q.y * q.y;
    return m;
}

NxQuat NxQuatFromMat33(const NxMat33& m)
{
    btQuaternion q;
    Detail::ToBt(m).getRotation(q);
    return Detail::FromBtQuat(q);
}
} // namespace PhysicsKit
