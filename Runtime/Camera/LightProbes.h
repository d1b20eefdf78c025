#pragma once
// Baked light probes: nine spherical-harmonics coefficients per colour channel at points in
// space, tessellated into tetrahedral cells inside their convex hull and open prisms (outer cells)
// over each hull triangle outside it. A query walks from cell to neighbouring cell, starting at the
// cell found for the same renderer last time, and blends the probes of the cell it ends in.
// The set is an asset the lightmap settings reference; a stored set that does not hold together
// is refused when it wakes and answers nothing. Main thread only.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Utilities/StlAllocator.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class Renderer;

// vertex[3] < 0 marks an outer cell: -1 a cubic one, any other negative value a quadratic one.
// neighbour[i] is the cell across the face opposite vertex i; an index outside the cell range
// ends a walk there. The matrix is four rows (x, y, z, constant) of three columns.
struct LightProbeTetrahedron
{
    static constexpr std::string_view kTypeName = "LightProbeTetrahedron";

    int32_t vertex[4];
    int32_t neighbour[4];
    float matrix[12];

    bool IsOuter() const { return vertex[3] < 0; }
    bool IsCubic() const { return vertex[3] == -1; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class LightProbes final : public NamedObject
{
public:
    static constexpr std::string_view kClassName = "LightProbes";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;

    LightProbes(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    // A loaded set that fails Validate is logged and emptied.
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    // Coefficient-major, r g b: the layout of the forward light block's SH.
    static constexpr int kCoefficientCount = 27;

    template <class T>
    using Array = std::vector<T, StlAllocator<T, kMemDynamicArray>>;

    Array<Vector3f> positions;
    Array<float> coefficients; // kCoefficientCount per probe
    Array<LightProbeTetrahedron> cells;
    Array<Vector3f> hullRays; // one per probe: the outer cells' extrusion direction from it

    // The coefficients at position, blended from the cell that contains it (all zero without one).
    // hint is the cell to start from and receives the cell found (-1 without cells). When the hint
    // is out of range, the renderer's last cell (renderer may be null) gives the start, and the
    // renderer keeps every cell found.
    void Interpolate(const Vector3f& position, Renderer* renderer, float coefficientsOut[kCoefficientCount], int& hint,
                     Vector4f& weights) const;

    // Walks at most one step per cell from cell (0 when out of range). Ends with the containing
    // cell and its weights; with an out-of-range neighbour index when the walk leaves the set; or,
    // when the steps run out, with the last cell visited and its weights clamped to >= 0 and
    // renormalised. Without cells: -1 and zero weights.
    void FindCell(const Vector3f& position, int& cell, Vector4f& weights) const;

    // Barycentric weights of position in the cell; all four >= 0 when the cell contains it.
    Vector4f GetCellWeights(const Vector3f& position, int cell) const;
    // Weights of the triangle swept parallel to the hull triangle through position; w3 is 0, or
    // the weights are (0, 0, 0, -1) when position lies on the hull's inner side.
    Vector4f GetOuterCellWeights(const Vector3f& position, int cell) const;

    // Adds the weighted coefficients of the cell's probes (three for an outer cell) to out.
    void AccumulateSH(int cell, const Vector4f& weights, float out[kCoefficientCount]) const;

    // The arrays agree in size and every cell names probes that exist. Tests call it after
    // building a set, waking a loaded one calls it; the queries rely on it.
    bool Validate() const;
    void Clear();
};
} // namespace Tarne
