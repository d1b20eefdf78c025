/*
 * Finds what can be seen from each cell by testing straight segments between sample points against
 * the occluder boxes. ComputeOcclusionTome samples a cell once and asks SeesAny about each object
 * and cell; BuildOcclusionTome adds the size limits and the encoding. Visibility is sampled, not
 * exact: more samples per axis find narrower gaps, but the segments per pair grow with the sixth
 * power of that number.
 */
#include "Tools/OcclusionBuilder/OcclusionBuilder.h"

#include <algorithm>

namespace Tarne
{
namespace
{
using OcclusionKit::Box;

struct Point
{
    float v[3];
};

std::vector<Point> SamplePoints(const Box& box, int perAxis)
{
    std::vector<Point> points;
    for (int i = 0; i < perAxis; ++i)
        for (int j = 0; j < perAxis; ++j)
            for (int k = 0; k < perAxis; ++k)
            {
                const int steps[3] = {i, j, k};
                Point p;
                for (int axis = 0; axis < 3; ++axis)
                {
                    // Takes the middle of each step, so 3 per axis gives 1/6, 1/2 and 5/6 of the
                    // box's extent, and 1 gives its centre.
                    const float t = (float(steps[axis]) + 0.5f) / float(perAxis);
                    p.v[axis] = box.min[axis] + (box.max[axis] - box.min[axis]) * t;
                }
                points.push_back(p);
            }
    return points;
}

// Slab test of the segment from a to b against a box.
bool SegmentHitsBox(const Point& a, const Point& b, const Box& box)
{
    // The part of the segment inside the slabs tested so far, as fractions of its length. Starting
    // with 0 to 1 ignores boxes beyond either end.
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float delta = b.v[axis] - a.v[axis];
        // The segment runs parallel to this slab, so dividing is impossible and its position alone
        // decides; lying on a face counts as inside.
        if (delta == 0)
        {
            if (a.v[axis] < box.min[axis] || a.v[axis] > box.max[axis])
                return false;
            continue;
        }
        float t0 = (box.min[axis] - a.v[axis]) / delta;
        float t1 = (box.max[axis] - a.v[axis]) / delta;
        // A segment running towards lower values meets the far face first. From 10 to 0 against 4
        // to 6 gives 0.6 and 0.4, swapped to 0.4 and 0.6.
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

// Stops at the first clear segment. Without occluders the first pair is already clear, so the
// target is seen.
bool SeesAny(const std::vector<Point>& from, const Box& target, const OcclusionBuildInput& input)
{
    const std::vector<Point> to = SamplePoints(target, std::max(1, input.samplesPerAxis));
    for (const Point& a : from)
        for (const Point& b : to)
            if (std::none_of(input.occluders.begin(), input.occluders.end(),
                             [&](const Box& occluder) { return SegmentHitsBox(a, b, occluder); }))
                return true;
    return false;
}
} // namespace

OcclusionKit::TomeData ComputeOcclusionTome(const OcclusionBuildInput& input)
{
    OcclusionKit::TomeData data;
    data.cells = input.cells;
    data.objects = input.objects;
    data.ResetVisibility();
    for (uint32_t cell = 0; cell < data.cells.size(); ++cell)
    {
        const std::vector<Point> from = SamplePoints(data.cells[cell], std::max(1, input.samplesPerAxis));
        for (uint32_t object = 0; object < data.objects.size(); ++object)
            if (SeesAny(from, data.objects[object].bounds, input))
                data.SetObjectVisible(cell, object);
        // A cell always sees itself, even when occluders inside it would block the samples.
        for (uint32_t other = 0; other < data.cells.size(); ++other)
            if (other == cell || SeesAny(from, data.cells[other], input))
                data.SetCellVisible(cell, other);
    }
    return data;
}

std::vector<uint8_t> BuildOcclusionTome(const OcclusionBuildInput& input)
{
    // Tested before computing, so an input beyond the limits costs no segment tests.
    if (input.cells.size() > OcclusionKit::kMaxCells || input.objects.size() > OcclusionKit::kMaxObjects)
        return {};
    return OcclusionKit::EncodeTome(ComputeOcclusionTome(input));
}
} // namespace Tarne
