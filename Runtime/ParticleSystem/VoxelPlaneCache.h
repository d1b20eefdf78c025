#pragma once
// The world-collision cache of a particle system: planes found by rays, keyed by the voxel a ray
// starts in and the main axis of its direction. Bounded: at most kMaxEntries planes; an insert
// into a full cache empties it first, so a system that wanders through space cannot grow it
// without end.

#include "Runtime/Utilities/Vector3f.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Tarne
{
// A point x is in front when normal·x + d > 0.
struct CollisionPlane
{
    Vector3f normal;
    float d;
};

class VoxelPlaneCache
{
public:
    static constexpr size_t kMaxEntries = 65536;

    // Voxels are voxelSize wide in x and z and 4 × voxelSize high.
    static uint64_t Key(const Vector3f& origin, const Vector3f& direction, float voxelSize);
    void Insert(const Vector3f& origin, const Vector3f& direction, const CollisionPlane& plane, float voxelSize);
    bool Lookup(const Vector3f& origin, const Vector3f& direction, CollisionPlane& plane, float voxelSize) const;
    void Clear() { m_Planes.clear(); }
    size_t GetCount() const { return m_Planes.size(); }

private:
    std::unordered_map<uint64_t, CollisionPlane> m_Planes;
};
} // namespace Tarne
