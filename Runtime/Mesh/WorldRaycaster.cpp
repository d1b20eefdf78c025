/*
 * Keeps the global raycaster pointer and does the box arithmetic for batched casts. The pointer is
 * held without ownership, so whoever sets it must clear it before the object dies.
 */
#include "Runtime/Mesh/WorldRaycaster.h"

#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
IRaycast* s_WorldRaycaster = nullptr;
} // namespace

void SetWorldRaycaster(IRaycast* raycaster)
{
    s_WorldRaycaster = raycaster;
}

IRaycast* GetWorldRaycaster()
{
    return s_WorldRaycaster;
}

MinMaxBox CalculateSegmentsBounds(const RaycastSegment* segments, size_t count)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Starts inverted so that the first end point replaces both corners and the origin never slips
    // into the box.
    MinMaxBox box{Vector3f(inf, inf, inf), Vector3f(-inf, -inf, -inf)};
    for (size_t i = 0; i < count; ++i)
    {
        box.min = Min(Min(box.min, segments[i].start), segments[i].end);
        box.max = Max(Max(box.max, segments[i].start), segments[i].end);
    }
    return box;
}

bool SegmentBoxOverlapsAny(const RaycastSegment& segment, const AABB* boxes, size_t count)
{
    const Vector3f centre = (segment.start + segment.end) * 0.5f;
    const Vector3f half = (segment.end - segment.start) * 0.5f;
    // Keeps extents non-negative for segments running backwards. From x 4 to 0: centre 2, extent
    // 2, so a box at 5 with extent 1 touches (3 <= 3).
    const Vector3f extent(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
    for (size_t i = 0; i < count; ++i)
    {
        const AABB& box = boxes[i];
        if (std::fabs(centre.x - box.m_Center.x) <= extent.x + box.m_Extent.x
            && std::fabs(centre.y - box.m_Center.y) <= extent.y + box.m_Extent.y
            && std::fabs(centre.z - box.m_Center.z) <= extent.z + box.m_Extent.z)
            return true;
    }
    return false;
}
} // namespace Tarne
