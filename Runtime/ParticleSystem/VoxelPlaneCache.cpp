#include "Runtime/ParticleSystem/VoxelPlaneCache.h"

#include <cmath>

namespace Tarne
{
namespace
{
// 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z by the largest absolute component, x before y before z.
uint32_t DirectionCode(const Vector3f& d)
{
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? 0u : 1u;
    if (ay >= az)
        return d.y > 0.0f ? 2u : 3u;
    return d.z > 0.0f ? 4u : 5u;
}

// 20 bits of a voxel coordinate; far coordinates wrap and share keys, which only costs a stale
// plane that the crossing test then ignores.
uint64_t Coordinate(float v)
{
    const float f = std::floor(v);
    const int64_t i = f == f && std::fabs(f) < 9.0e18f ? int64_t(f) : 0;
    return uint64_t(i) & 0xFFFFFu;
}
} // namespace

uint64_t VoxelPlaneCache::Key(const Vector3f& origin, const Vector3f& direction, float voxelSize)
{
    const float s = voxelSize != 0.0f ? voxelSize : 1.0f;
    return Coordinate(origin.x / s) | (Coordinate(origin.y / (4.0f * s)) << 20) | (Coordinate(origin.z / s) << 40)
           | (uint64_t(DirectionCode(direction)) << 60);
}

void VoxelPlaneCache::Insert(const Vector3f& origin, const Vector3f& direction, const CollisionPlane& plane,
                             float voxelSize)
{
    const uint64_t key = Key(origin, direction, voxelSize);
    if (m_Planes.size() >= kMaxEntries && m_Planes.find(key) == m_Planes.end())
        m_Planes.clear();
    m_Planes[key] = plane;
}

bool VoxelPlaneCache::Lookup(const Vector3f& origin, const Vector3f& direction, CollisionPlane& plane,
                             float voxelSize) const
{
    const auto it = m_Planes.find(Key(origin, direction, voxelSize));
    if (it == m_Planes.end())
        return false;
    plane = it->second;
    return true;
}
} // namespace Tarne
