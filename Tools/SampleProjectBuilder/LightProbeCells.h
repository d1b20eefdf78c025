#pragma once
// Light probe cells the way a bake makes them: inner cells with their weight matrices, outer cells
// with their sweep polynomials, neighbours linked across shared faces, and a box grid of probes
// split into cells. The sample-project builder bakes the sample's probe sets with it; tests and
// benchmarks build theirs with it.

#include "Runtime/Camera/LightProbes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace Tarne::LightProbeBake
{
// The inner cell over four probes: its matrix maps p - position[v3] to the first three weights.
inline LightProbeTetrahedron MakeInnerCell(const LightProbes& set, std::array<int, 4> v)
{
    LightProbeTetrahedron cell{};
    const Vector3f& base = set.positions[size_t(v[3])];
    const Vector3f e[3] = {set.positions[size_t(v[0])] - base, set.positions[size_t(v[1])] - base,
                           set.positions[size_t(v[2])] - base};
    // Inverse of the matrix whose columns are e0, e1, e2: its rows are the cross products over
    // the determinant.
    const Vector3f rows[3] = {Cross(e[1], e[2]), Cross(e[2], e[0]), Cross(e[0], e[1])};
    const float det = Dot(e[0], rows[0]);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            cell.matrix[i + 3 * k] = rows[i][k] / det;
    for (int i = 0; i < 4; ++i)
    {
        cell.vertex[i] = v[size_t(i)];
        cell.neighbour[i] = -1;
    }
    return cell;
}

// The outer cell over a hull triangle (wound so that (v2 - v0) x (v1 - v0) points outwards):
// the coefficients of the polynomial in t whose root places p in the triangle swept along the
// probes' hull rays. Cubic when the sweep's t³ term is not 0, else quadratic.
inline LightProbeTetrahedron MakeOuterCell(const LightProbes& set, std::array<int, 3> v, int quadraticMark = -2)
{
    LightProbeTetrahedron cell{};
    const Vector3f v0 = set.positions[size_t(v[0])];
    const Vector3f r0 = set.hullRays[size_t(v[0])];
    const Vector3f e1 = set.positions[size_t(v[1])] - v0, e2 = set.positions[size_t(v[2])] - v0;
    const Vector3f f1 = set.hullRays[size_t(v[1])] - r0, f2 = set.hullRays[size_t(v[2])] - r0;
    const Vector3f n0 = Cross(e1, e2), n1 = Cross(e1, f2) + Cross(f1, e2), n2 = Cross(f1, f2);
    const Vector3f h = -r0;
    // (p - v0 + t·h) · (n0 + t·n1 + t²·n2) = 0, each coefficient linear in p.
    const Vector3f gradient[4] = {Vector3f::zero, n2, n1, n0}; // t³, t², t, 1
    const float constant[4] = {Dot(h, n2), Dot(h, n1) - Dot(v0, n2), Dot(h, n0) - Dot(v0, n1), -Dot(v0, n0)};
    const bool cubic = std::fabs(constant[0]) > 1e-6f;
    // A, B, C: the t², t and constant terms, over the t³ term for the monic cubic.
    const float scale = cubic ? 1.0f / constant[0] : 1.0f;
    for (int column = 0; column < 3; ++column)
    {
        const Vector3f& g = gradient[1 + column];
        cell.matrix[column] = g.x * scale;
        cell.matrix[3 + column] = g.y * scale;
        cell.matrix[6 + column] = g.z * scale;
        cell.matrix[9 + column] = constant[1 + column] * scale;
    }
    for (int i = 0; i < 3; ++i)
        cell.vertex[i] = v[size_t(i)];
    cell.vertex[3] = cubic ? -1 : quadraticMark;
    for (int& n : cell.neighbour)
        n = -1;
    return cell;
}

// Links every pair of cells that share a face (a cell's face i is the one opposite vertex i).
inline void LinkNeighbours(LightProbes& set)
{
    std::map<std::array<int, 3>, std::pair<int, int>> open;
    for (int c = 0; c < int(set.cells.size()); ++c)
    {
        LightProbeTetrahedron& cell = set.cells[size_t(c)];
        const int faces = cell.IsOuter() ? 1 : 4; // an outer cell's hull face is face 3
        for (int f = 0; f < faces; ++f)
        {
            const int face = cell.IsOuter() ? 3 : f;
            std::array<int, 3> key{};
            for (int i = 0, k = 0; i < 3 + (cell.IsOuter() ? 0 : 1); ++i)
                if (i != face)
                    key[size_t(k++)] = cell.vertex[i];
            std::sort(key.begin(), key.end());
            if (auto it = open.find(key); it != open.end())
            {
                cell.neighbour[face] = it->second.first;
                set.cells[size_t(it->second.first)].neighbour[it->second.second] = c;
                open.erase(it);
            }
            else
            {
                open.emplace(key, std::make_pair(c, face));
            }
        }
    }
}

// Cells over a box grid of (nx + 1) × (ny + 1) × (nz + 1) probes already in the set, listed x
// fastest, then y, then z: each grid cube is split into six cells around its main diagonal, and
// the cells are linked. Only inner cells: points outside the grid have none.
inline void AddGridCells(LightProbes& set, int nx, int ny, int nz)
{
    auto index = [&](int x, int y, int z) { return (z * (ny + 1) + y) * (nx + 1) + x; };
    // The six monotone paths from corner (0,0,0) to (1,1,1), one per axis order.
    static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x)
                for (const auto& order : kOrders)
                {
                    int corner[3] = {x, y, z};
                    std::array<int, 4> v{};
                    v[0] = index(corner[0], corner[1], corner[2]);
                    for (int step = 0; step < 3; ++step)
                    {
                        ++corner[order[step]];
                        v[size_t(step + 1)] = index(corner[0], corner[1], corner[2]);
                    }
                    set.cells.push_back(MakeInnerCell(set, v));
                }
    LinkNeighbours(set);
}
} // namespace Tarne::LightProbeBake
