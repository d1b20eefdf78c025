#pragma once
// Light probe sets for tests and benchmarks: cells with their weight matrices and neighbours,
// built the way a bake would, so that the queries can be checked against geometry.

#include "Runtime/Camera/LightProbes.h"
#include "Tools/SampleProjectBuilder/LightProbeCells.h"

#include <memory>

namespace Tarne::TestSupport
{
using LightProbeBake::LinkNeighbours;
using LightProbeBake::MakeInnerCell;
using LightProbeBake::MakeOuterCell;

// A set owned by its holder, outside the object registry.
using ProbeSet = std::unique_ptr<LightProbes>;
inline ProbeSet NewProbeSet()
{
    return std::make_unique<LightProbes>(kMemBaseObject, CreateNormal);
}

// Probe i's coefficients are all i + 1, so a blend reads back as the weighted probe index.
inline void AddProbe(LightProbes& set, const Vector3f& position, const Vector3f& hullRay = Vector3f::zero)
{
    const float value = float(set.positions.size() + 1);
    set.positions.push_back(position);
    set.hullRays.push_back(hullRay);
    for (int j = 0; j < LightProbes::kCoefficientCount; ++j)
        set.coefficients.push_back(value);
}

// A grid of nx × ny × nz unit cubes, each split into six cells around its main diagonal; only
// inner cells, so every point inside the grid has a cell.
inline ProbeSet MakeProbeGrid(int nx, int ny, int nz)
{
    ProbeSet owned = NewProbeSet();
    LightProbes& set = *owned;
    for (int z = 0; z <= nz; ++z)
        for (int y = 0; y <= ny; ++y)
            for (int x = 0; x <= nx; ++x)
                AddProbe(set, Vector3f(float(x), float(y), float(z)));
    LightProbeBake::AddGridCells(set, nx, ny, nz);
    return owned;
}
} // namespace Tarne::TestSupport
