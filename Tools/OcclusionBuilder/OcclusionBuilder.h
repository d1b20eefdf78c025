#pragma once
// Writes occlusion tomes offline from boxes: the cells the camera may stand in, the objects to
// cull (with the user ids the scene maps to renderers) and the occluders that block sight. An
// object or cell counts as seen from a cell when any segment between a sample point of the cell
// and one of the target's box meets no occluder. Tomes are written without gates.

#include "External/OcclusionKit/OcclusionTome.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
struct OcclusionBuildInput
{
    std::vector<OcclusionKit::Box> cells;
    std::vector<OcclusionKit::TomeData::Object> objects;
    std::vector<OcclusionKit::Box> occluders;
    // Sample points along each axis of a box (at least 1).
    int samplesPerAxis = 3;
};

// The visibility tables of the input, without encoding them.
OcclusionKit::TomeData ComputeOcclusionTome(const OcclusionBuildInput& input);
// The tome's bytes; empty when the input is beyond the kit's limits.
std::vector<uint8_t> BuildOcclusionTome(const OcclusionBuildInput& input);
} // namespace Tarne
