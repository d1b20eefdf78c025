#pragma once
// The physics side of the world raycaster: a whole batch of segments costs one scene query for
// the candidate shapes around all of them, then per segment only the candidates whose boxes
// touch the segment's box are ray-tested. The per-shape tests are serialized by one lock, so
// worker threads may cast batches while the main thread leaves the scene alone.

#include "Runtime/Mesh/WorldRaycaster.h"
#include "Runtime/Utilities/LightweightLock.h"

namespace Tarne
{
class PhysXRaycast : public IRaycast
{
public:
    int BatchIntersect(const RaycastSegment* segments, size_t count, RaycastSegmentHit* hits, int layerMask,
                       bool staticOnly) override;

private:
    LightweightLock m_Lock;
};
} // namespace Tarne
