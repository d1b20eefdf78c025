/*
 * Finds the closest physics hit for each segment of a batch. One box query around all segments
 * gathers candidate shapes, whose world boxes are then computed once and reused for every segment.
 * Cheap box tests thin out the candidates before the locked ray test runs. Hits are written
 * densely, so a result is matched to its segment by the stored index and not by its position.
 */
#include "Runtime/Physics/PhysXRaycast.h"

#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"

#include <cmath>
#include <vector>

namespace Tarne
{
using namespace PhysicsKit;

namespace
{
// Flat shapes and axis-aligned segments have boxes without thickness; this margin keeps rounding
// from making them miss each other.
constexpr float kGrowth = 1e-5f;

class CandidateCollector : public NxUserEntityReport<NxShape*>
{
public:
    explicit CandidateCollector(std::vector<NxShape*>& shapes) : m_Shapes(shapes) {}
    bool onEvent(uint32_t count, NxShape** shapes) override
    {
        // Appends, so candidates delivered in several batches add up.
        m_Shapes.insert(m_Shapes.end(), shapes, shapes + count);
        return true;
    }

private:
    std::vector<NxShape*>& m_Shapes;
};

bool BoxesOverlap(const AABB& a, const AABB& b)
{
    // Two boxes overlap when their centres are no further apart than the summed extents on each
    // axis. Touching counts: centres 0 and 3 with extents 1 and 2 give 3 <= 3.
    return std::fabs(a.m_Center.x - b.m_Center.x) <= a.m_Extent.x + b.m_Extent.x &&
           std::fabs(a.m_Center.y - b.m_Center.y) <= a.m_Extent.y + b.m_Extent.y &&
           std::fabs(a.m_Center.z - b.m_Center.z) <= a.m_Extent.z + b.m_Extent.z;
}
} // namespace

int PhysXRaycast::BatchIntersect(const RaycastSegment* segments, size_t count, RaycastSegmentHit* hits,
                                 int layerMask, bool staticOnly)
{
    // No segments, no scene query: a caller without ray budget never reads the scene.
    NxScene* scene = GetPhysicsScene();
    if (count == 0 || scene == nullptr)
        return 0;
    MinMaxBox bounds = CalculateSegmentsBounds(segments, count);
    const Vector3f grow(kGrowth, kGrowth, kGrowth);
    NxBounds3 query{ToNx(bounds.min - grow), ToNx(bounds.max + grow)};

    // Every candidate is kept, however many there are.
    std::vector<NxShape*> shapes;
    CandidateCollector collector(shapes);
    scene->overlapAABBShapes(query, staticOnly ? NX_STATIC_SHAPES : NX_ALL_SHAPES, 0, nullptr, &collector,
                             static_cast<uint32_t>(layerMask));
    if (shapes.empty())
        return 0;
    std::vector<AABB> boxes(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        NxBounds3 shapeBounds;
        shapes[i]->getWorldBounds(shapeBounds);
        const Vector3f min = FromNx(shapeBounds.min) - grow, max = FromNx(shapeBounds.max) + grow;
        boxes[i] = AABB((min + max) * 0.5f, (max - min) * 0.5f);
    }

    int written = 0;
    for (size_t s = 0; s < count; ++s)
    {
        const RaycastSegment& segment = segments[s];
        // Drops a segment that meets no candidate box before any per-shape work.
        if (!SegmentBoxOverlapsAny(segment, boxes.data(), boxes.size()))
            continue;
        const Vector3f d = segment.end - segment.start;
        const float length = Magnitude(d);
        // Guards the division by length below; written negated so that a NaN length is skipped
        // too.
        if (!(length > 1e-6f))
            continue;
        const NxRay ray{ToNx(segment.start), ToNx(d / length)};
        const Vector3f half = d * 0.5f;
        // The segment's own box: from x = 2 to x = 6, half is 2, so the centre is 4 and the extent
        // 2 plus the margin.
        const AABB segmentBox(segment.start + half,
                              Vector3f(std::fabs(half.x) + kGrowth, std::fabs(half.y) + kGrowth,
                                       std::fabs(half.z) + kGrowth));
        bool found = false;
        float bestSquared = 0;
        NxRaycastHit best;
        for (size_t c = 0; c < shapes.size(); ++c)
        {
            if (!BoxesOverlap(segmentBox, boxes[c]))
                continue;
            NxRaycastHit hit;
            m_Lock.Lock();
            const bool hitShape = shapes[c]->raycast(ray, length, 6, hit, false);
            m_Lock.Unlock();
            if (!hitShape)
                continue;
            // Squared distances order the hits just as well and need no root. On a tie the earlier
            // candidate stays.
            const float squared = SqrMagnitude(FromNx(hit.worldImpact) - segment.start);
            if (!found || squared < bestSquared)
            {
                found = true;
                bestSquared = squared;
                best = hit;
            }
        }
        // At most one hit per segment, so hits needs room for count entries.
        if (found)
            hits[written++] = {static_cast<int32_t>(s), FromNx(best.worldImpact), FromNx(best.worldNormal)};
    }
    return written;
}
} // namespace Tarne
