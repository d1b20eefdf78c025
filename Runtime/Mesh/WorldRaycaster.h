#pragma once
// The one global slot for the world raycaster, through which systems outside physics (particle
// world collision) cast batches of segments against the physics scene without depending on the
// physics kit, and the two box operations of that batched cast. The physics integration fills the
// slot when it starts and empties it when it shuts down; main thread writes, frame-time reads.

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstddef>
#include <cstdint>

namespace Tarne
{
// Implemented by the physics integration.
class WorldRaycaster
{
public:
    virtual ~WorldRaycaster() = default;
};

// One segment of a batched cast. 28 bytes.
struct RaycastSegment
{
    int32_t tag;
    Vector3f start;
    Vector3f end;
};
static_assert(sizeof(RaycastSegment) == 28);

// Null while no physics runs.
void SetWorldRaycaster(WorldRaycaster* raycaster);
WorldRaycaster* GetWorldRaycaster();

// Every segment's end points in one min/max box; +infinity / -infinity for no segments.
MinMaxBox CalculateSegmentsBounds(const RaycastSegment* segments, size_t count);
// True at the first box (centre, extent) that the segment's own box overlaps, touching included.
bool SegmentBoxOverlapsAny(const RaycastSegment& segment, const AABB* boxes, size_t count);
} // namespace Tarne
