/*
 * Answers light-probe queries by walking from cell to cell. Interpolate zeroes the output,
 * FindCell steps towards the position by crossing the face opposite the smallest barycentric
 * weight, and AccumulateSH blends the probes of the cell where the walk ends. Inner cells get
 * their weights from a stored matrix, while outer cells solve a polynomial for how far the hull
 * triangle is swept. The queries index the arrays by stored vertex numbers, so Validate must hold
 * before they run.
 */
#include "Runtime/Camera/LightProbes.h"

#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
// Coefficients this small count as zero, so the quadratic falls back to its linear form instead of
// dividing by almost nothing.
constexpr float kQuadraticEpsilon = 0.00001f;

float Weight(const Vector4f& w, int i)
{
    return (&w.x)[i];
}

// The real root of t³ + A·t² + B·t + C = 0. Of the two cube roots whose sum is the depressed
// root, the one taken away from zero: the other divides by s = 0 when Q = 0 and R >= 0.
double CubicRoot(double A, double B, double C)
{
    // Substituting t = u - a removes the squared term and leaves u³ + 3Q·u + 2R = 0. The sign of D
    // then separates one real root (D > 0) from three (D < 0).
    const double a = A / 3.0;
    const double Q = B / 3.0 - a * a;
    const double R = a * a * a - a * B / 2.0 + C / 2.0;
    const double D = Q * Q * Q + R * R;
    if (D >= 0.0)
    {
        // For t³ - 8 = 0, Q = 0 and R = -4 give D = 16, s = cbrt(4 + 4) = 2 and the root 2.
        const double sign = R < 0.0 ? -1.0 : 1.0;
        const double s = -sign * std::cbrt(std::fabs(R) + std::sqrt(D));
        if (s == 0.0)
            return -a;
        return s - Q / s - a;
    }
    // With three real roots the cosine form returns the largest: m - Q / m is 2·sqrt(-Q) and theta
    // / 3 stays between 0 and 60 degrees. t³ - 6t² + 11t - 6 = 0 has the roots 1, 2 and 3 and
    // gives 3.
    const double r = std::sqrt(-Q * Q * Q);
    // Rounding can push the ratio just past ±1, where acos would return NaN.
    const double theta = std::acos(std::clamp(-R / r, -1.0, 1.0));
    const double m = std::cbrt(r);
    return (m - Q / m) * std::cos(theta / 3.0) - a;
}

// The root of A·t² + B·t + C = 0 the cell was built for; 0 when there is none, which leaves
// the hull triangle itself as the swept one.
double QuadraticRoot(double A, double B, double C)
{
    if (std::fabs(A) >= kQuadraticEpsilon)
    {
        // The root with the positive square root is taken: A = 1, B = 1, C = -2 has disc 9 and
        // gives 1, not -2.
        const double disc = B * B - 4.0 * A * C;
        if (disc >= 0.0)
            return (std::sqrt(disc) - B) * (0.5 / A);
        return 0.0;
    }
    if (std::fabs(B) > kQuadraticEpsilon)
        return -C / B;
    return 0.0;
}

// Barycentric coordinates of p in the triangle, in the coordinate plane that drops the axis of
// the normal's largest absolute component. A degenerate triangle shares the weight evenly.
Vector4f TriangleWeights(const Vector3f& p, const Vector3f& p0, const Vector3f& p1, const Vector3f& p2)
{
    // Dropping the largest component keeps the projected area as big as possible, so denom is zero
    // only for a triangle with hardly any area. For (0,0,0), (1,0,0), (0,1,0) and p = (0.25, 0.5,
    // 0), z is dropped and the weights are 0.25, 0.25, 0.5.
    const Vector3f n = Abs(Cross(p1 - p0, p2 - p0));
    int u = 1, v = 2; // drop x
    if (!(n.x >= n.y && n.x >= n.z))
    {
        if (n.y >= n.z)
            u = 0, v = 2;
        else
            u = 0, v = 1;
    }
    const double e1u = double(p1[u]) - p0[u], e1v = double(p1[v]) - p0[v];
    const double e2u = double(p2[u]) - p0[u], e2v = double(p2[v]) - p0[v];
    const double du = double(p[u]) - p0[u], dv = double(p[v]) - p0[v];
    const double denom = e1u * e2v - e2u * e1v;
    const double w1 = (du * e2v - e2u * dv) / denom;
    const double w2 = (e1u * dv - du * e1v) / denom;
    if (denom == 0.0 || !std::isfinite(w1) || !std::isfinite(w2))
        return Vector4f(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, 0.0f);
    return Vector4f(float(1.0 - w1 - w2), float(w1), float(w2), 0.0f);
}

// The cell whose face opposite the smallest weight is crossed next; ties go to the later index.
int SmallestWeightIndex(const Vector4f& w)
{
    // The (0, 0, 0, -1) of an outer cell selects 3 here, which sends the walk back through the
    // hull triangle. NaN weights fail each comparison and select 3 too.
    if (w.x < w.y && w.x < w.z && w.x < w.w)
        return 0;
    if (w.y < w.z && w.y < w.w)
        return 1;
    if (w.z < w.w)
        return 2;
    return 3;
}

// A walk that ran out of steps still reports weights that blend, without extrapolating.
Vector4f ClampAndRenormalise(Vector4f w, int vertexCount)
{
    float* c = &w.x;
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        // Three-vertex weights (-0.5, 0.5, 1, 0) become (0, 0.5, 1, 0) and, divided by 1.5, (0,
        // 1/3, 2/3, 0). NaN counts as 0, and a sum of 0 ends in equal shares.
        c[i] = i < vertexCount && c[i] > 0.0f ? c[i] : 0.0f;
        sum += c[i];
    }
    for (int i = 0; i < vertexCount; ++i)
        c[i] = sum > 0.0f && std::isfinite(sum) ? c[i] / sum : 1.0f / float(vertexCount);
    return w;
}
} // namespace

void LightProbes::Interpolate(const Vector3f& position, Renderer* renderer, float coefficientsOut[kCoefficientCount],
                              int& hint, Vector4f& weights) const
{
    std::fill(coefficientsOut, coefficientsOut + kCoefficientCount, 0.0f);
    const int count = int(cells.size());
    if (count == 0)
    {
        hint = -1;
        weights = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    // A caller's valid hint wins over the renderer's remembered cell; if both are out of range,
    // FindCell starts at cell 0.
    if ((hint < 0 || hint >= count) && renderer != nullptr)
        hint = renderer->GetLastLightProbeTetrahedron();
    FindCell(position, hint, weights);
    // The walk left the set: the output stays zero and the renderer keeps its previous cell as the
    // next starting point.
    if (hint < 0 || hint >= count)
        return;
    if (renderer != nullptr)
        renderer->SetLastLightProbeTetrahedron(hint);
    AccumulateSH(hint, weights, coefficientsOut);
}

void LightProbes::FindCell(const Vector3f& position, int& cell, Vector4f& weights) const
{
    const int count = int(cells.size());
    if (count == 0)
    {
        cell = -1;
        weights = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    if (cell < 0 || cell >= count)
        cell = 0;
    int last = cell;
    // The step limit ends a walk that would otherwise circle between cells, for instance when
    // rounding makes two neighbours each point to the other.
    for (int step = 0; step < count; ++step)
    {
        last = cell;
        weights = GetCellWeights(position, cell);
        if (weights.x >= 0.0f && weights.y >= 0.0f && weights.z >= 0.0f && weights.w >= 0.0f)
            return;
        cell = cells[size_t(cell)].neighbour[SmallestWeightIndex(weights)];
        if (cell < 0 || cell >= count)
            return;
    }
    // cell already names the next neighbour, but the weights were computed for last, so both must
    // refer to last again.
    cell = last;
    weights = ClampAndRenormalise(weights, cells[size_t(last)].IsOuter() ? 3 : 4);
}

Vector4f LightProbes::GetCellWeights(const Vector3f& position, int cell) const
{
    const LightProbeTetrahedron& c = cells[size_t(cell)];
    if (c.IsOuter())
        return GetOuterCellWeights(position, cell);
    // The first three matrix rows turn the offset from vertex 3 into three weights, and the fourth
    // makes the sum 1. With an identity matrix, d = (0.2, 0.3, 0.1) gives w = 0.4. The constant
    // row is used by outer cells only.
    const Vector3f d = position - positions[size_t(c.vertex[3])];
    const float* m = c.matrix;
    Vector4f w;
    w.x = m[0] * d.x + m[3] * d.y + m[6] * d.z;
    w.y = m[1] * d.x + m[4] * d.y + m[7] * d.z;
    w.z = m[2] * d.x + m[5] * d.y + m[8] * d.z;
    w.w = 1.0f - w.x - w.y - w.z;
    return w;
}

Vector4f LightProbes::GetOuterCellWeights(const Vector3f& position, int cell) const
{
    const LightProbeTetrahedron& c = cells[size_t(cell)];
    const Vector3f& v0 = positions[size_t(c.vertex[0])];
    const Vector3f& v1 = positions[size_t(c.vertex[1])];
    const Vector3f& v2 = positions[size_t(c.vertex[2])];
    // The cross product points out of the hull, so this relies on the winding of the stored hull
    // triangles. A position exactly on the plane stays in the outer cell.
    if (Dot(position - v0, Cross(v2 - v0, v1 - v0)) < 0.0f)
        return Vector4f(0.0f, 0.0f, 0.0f, -1.0f);

    // The matrix maps the position to the polynomial's coefficients; its root t is the distance,
    // in ray lengths, at which the swept triangle's plane passes through the position.
    const float* m = c.matrix;
    const double x = position.x, y = position.y, z = position.z;
    const double A = m[0] * x + m[3] * y + m[6] * z + m[9];
    const double B = m[1] * x + m[4] * y + m[7] * z + m[10];
    const double C = m[2] * x + m[5] * y + m[8] * z + m[11];
    double t = c.IsCubic() ? CubicRoot(A, B, C) : QuadraticRoot(A, B, C);
    if (!std::isfinite(t))
        t = 0.0;

    const float ft = float(t);
    const Vector3f p0 = v0 + hullRays[size_t(c.vertex[0])] * ft;
    const Vector3f p1 = v1 + hullRays[size_t(c.vertex[1])] * ft;
    const Vector3f p2 = v2 + hullRays[size_t(c.vertex[2])] * ft;
    return TriangleWeights(position, p0, p1, p2);
}

// Adds to out without clearing it, so the caller zeroes it first. An outer cell stops at three
// because its vertex[3] is a marker, not a probe index.
void LightProbes::AccumulateSH(int cell, const Vector4f& weights, float out[kCoefficientCount]) const
{
    const LightProbeTetrahedron& c = cells[size_t(cell)];
    const int vertexCount = c.IsOuter() ? 3 : 4;
    for (int i = 0; i < vertexCount; ++i)
    {
        const float w = Weight(weights, i);
        const float* probe = &coefficients[size_t(c.vertex[i]) * kCoefficientCount];
        for (int j = 0; j < kCoefficientCount; ++j)
            out[j] += w * probe[j];
    }
}

template <class TransferFunction>
void LightProbeTetrahedron::Transfer(TransferFunction& transfer)
{
    static constexpr const char* kVertexNames[4] = {"vertex0", "vertex1", "vertex2", "vertex3"};
    static constexpr const char* kNeighbourNames[4] = {"neighbour0", "neighbour1", "neighbour2", "neighbour3"};
    static constexpr const char* kMatrixNames[12] = {"m0", "m1", "m2", "m3", "m4", "m5",
                                                     "m6", "m7", "m8", "m9", "m10", "m11"};
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(vertex[i], kVertexNames[i]);
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(neighbour[i], kNeighbourNames[i]);
    for (int i = 0; i < 12; ++i)
        transfer.Transfer(matrix[i], kMatrixNames[i]);
}

template <class TransferFunction>
void LightProbes::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(positions, "m_Positions");
    transfer.Transfer(coefficients, "m_Coefficients");
    transfer.Transfer(cells, "m_Tetrahedra");
    transfer.Transfer(hullRays, "m_HullRays");
}
TARNE_IMPLEMENT_TRANSFERS(LightProbes)

void LightProbes::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if (Validate())
        return;
    ErrorAtLine(std::string("The light probe set ") + GetName() +
                    " is damaged (its arrays disagree or a cell names a missing probe) and is not used.",
                __LINE__, GetInstanceID());
    // With no cells left, the queries take their early return and never index the damaged arrays.
    Clear();
}

void LightProbes::Clear()
{
    positions.clear();
    coefficients.clear();
    cells.clear();
    hullRays.clear();
}

bool LightProbes::Validate() const
{
    const size_t probeCount = positions.size();
    if (coefficients.size() != probeCount * kCoefficientCount || hullRays.size() != probeCount)
        return false;
    // Neighbour indices are not checked because FindCell ends the walk at one that is out of
    // range.
    for (const LightProbeTetrahedron& c : cells)
    {
        const int vertexCount = c.IsOuter() ? 3 : 4;
        for (int i = 0; i < vertexCount; ++i)
            if (c.vertex[i] < 0 || size_t(c.vertex[i]) >= probeCount)
                return false;
    }
    return true;
}
} // namespace Tarne
