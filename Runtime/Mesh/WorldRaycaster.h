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
// One segment of a batched cast. 28 bytes.
struct RaycastSegment
{
    int32_t tag; // the caller's; not read by the cast
    Vector3f start;
    Vector3f end;
};
static_assert(sizeof(RaycastSegment) == 28);

// The closest hit of one segment of a batch.
struct RaycastSegmentHit
{
    int32_t segmentIndex;
    Vector3f point;
    Vector3f normal;
};

// Implemented by the physics integration. BatchIntersect may run on worker threads while the
// main thread does not change the physics scene.
class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // Casts every segment against the colliders of the layers in layerMask (static ones only when
    // staticOnly) and writes, for each segment that hits, its closest hit, in segment order.
    // hits has room for count records; answers how many were written. Segments no longer than
    // 1e-6 hit nothing.
    virtual int BatchIntersect(const RaycastSegment* segments, size_t count, RaycastSegmentHit* hits, int layerMask,
                               bool staticOnly) = 0;
};

// Null while no physics runs.
void SetWorldRaycaster(IRaycast* raycaster);
IRaycast* GetWorldRaycaster();

// Every segment's end points in one min/max box; +infinity / -infinity for no segments.
MinMaxBox CalculateSegmentsBounds(const RaycastSegment* segments, size_t count);
// True at the first box (centre, extent) that the segment's own box overlaps, touching included.
bool SegmentBoxOverlapsAny(const RaycastSegment& segment, const AABB* boxes, size_t count);
} // namespace Tarne
