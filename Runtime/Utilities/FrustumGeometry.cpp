/*
 * Computes frustum corners from a matrix, cuts a slice between two depths and finds a sphere for
 * the corners. The functions share one corner order: 0 to 3 at cube depth -1, 4 to 7 at depth +1,
 * with i and i + 4 on the same side edge. The sphere search tries two cheap diameters before
 * solving for a sphere through four points.
 */
#include "Runtime/Utilities/FrustumGeometry.h"

#include "Runtime/Utilities/Matrix4x4f.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
void GetFrustumCornersFromMatrix(const Matrix4x4f& m, Vector3f out[8])
{
    // Reordering these rows would break LerpFrustumCorners, which pairs i with i + 4, and the
    // corner picks of CalculateFrustumBoundingSphere.
    static constexpr float kSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                           {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i)
    {
        const float sx = kSigns[i][0], sy = kSigns[i][1], sz = kSigns[i][2];
        const float w = ((sx * m.Get(3, 0) + sy * m.Get(3, 1)) + sz * m.Get(3, 2)) + m.Get(3, 3);
        // The corner is multiplied by m as given, with no inversion, then divided by w. A w this
        // close to 0 has no usable quotient, so that corner becomes the zero vector.
        if (std::fabs(w) > 1e-7f)
        {
            const float invW = 1.0f / w;
            for (int r = 0; r < 3; ++r)
                out[i][r] = (((sx * m.Get(r, 0) + sy * m.Get(r, 1)) + sz * m.Get(r, 2)) + m.Get(r, 3)) * invW;
        }
        else
        {
            out[i] = Vector3f::zero;
        }
    }
}

void LerpFrustumCorners(const Vector3f in[8], float nearFraction, float farFraction, Vector3f out[8])
{
    // Read every input before writing, so out may be in.
    Vector3f slice[8];
    for (int i = 0; i < 4; ++i)
    {
        // Both fractions run from the near corner (0) to the far one (1): depths 1 and 101 with
        // fraction 0.25 give 0.75 + 25.25 = 26.
        slice[i] = in[i] * (1.0f - nearFraction) + in[i + 4] * nearFraction;
        slice[i + 4] = in[i] * (1.0f - farFraction) + in[i + 4] * farFraction;
    }
    std::copy(slice, slice + 8, out);
}

namespace
{
bool TrySphere(const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& d, Vector3f& center,
               float& radius)
{
    const Vector3f mid = (a + b) * 0.5f;
    const float r2 = SqrMagnitude(a - mid);
    // The sphere has a-b as its diameter, so only c and d need testing. The outputs are written
    // only on success, which lets the caller try again.
    if (SqrMagnitude(c - mid) <= r2 && SqrMagnitude(d - mid) <= r2)
    {
        center = mid;
        radius = std::sqrt(r2);
        return true;
    }
    return false;
}
} // namespace

void CalculateFrustumBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius)
{
    if (TrySphere(corners[5], corners[7], corners[0], corners[3], center, radius))
        return;
    if (TrySphere(corners[0], corners[3], corners[5], corners[7], center, radius))
        return;
    // For a cube of corners ±1 both diameters fail (squared distance 6 against 2, then 9 against
    // 1). These four corners aren't coplanar there, so the solver finds center 0 and radius √3.
    const Vector3f points[4] = {corners[0], corners[3], corners[5], corners[7]};
    CircumscribeSphere4(points, center, radius);
}

void CircumscribeSphere4(const Vector3f p[4], Vector3f& center, float& radius)
{
    // Cramer's rule on 2·x·cx + 2·y·cy + 2·z·cz + k = x² + y² + z² through the four points.
    float q[4];
    for (int k = 0; k < 4; ++k)
        q[k] = (p[k].x * p[k].x + p[k].y * p[k].y) + p[k].z * p[k].z;

    // Row k holds the values of point k; each argument supplies one column.
    auto determinant = [&](auto column0, auto column1, auto column2, auto column3) {
        Matrix4x4f m;
        for (int k = 0; k < 4; ++k)
        {
            m.Get(k, 0) = column0(k);
            m.Get(k, 1) = column1(k);
            m.Get(k, 2) = column2(k);
            m.Get(k, 3) = column3(k);
        }
        return static_cast<float>(m.GetDeterminant());
    };
    const auto x = [&](int k) { return p[k].x; };
    const auto y = [&](int k) { return p[k].y; };
    const auto z = [&](int k) { return p[k].z; };
    const auto qk = [&](int k) { return q[k]; };
    const auto one = [](int) { return 1.0f; };

    const float a = determinant(x, y, z, one);
    if (a != 0.0f)
    {
        const double da = a;
        const float dx = determinant(qk, y, z, one);
        const float dy = determinant(x, qk, z, one);
        const float dz = determinant(x, y, qk, one);
        const float c = determinant(qk, x, y, z);
        const Vector3f candidate(static_cast<float>(dx * 0.5 / da), static_cast<float>(dy * 0.5 / da),
                                 static_cast<float>(dz * 0.5 / da));
        // k equals r² - |center|². Moving q from the first column to the last takes three swaps,
        // which flips the sign, so k = -c / a and r² = |center|² - c / a.
        const float r = std::sqrt(SqrMagnitude(candidate) - c / a);
        // A tiny a can overflow the quotients, and rounding can put a negative under the root;
        // both end in the centroid fallback.
        if (std::isfinite(candidate.x) && std::isfinite(candidate.y) && std::isfinite(candidate.z) &&
            std::isfinite(r))
        {
            center = candidate;
            radius = r;
            return;
        }
    }

    // No sphere passes through coplanar points; the centroid sphere still contains them all.
    const Vector3f centroid = (((p[0] + p[1]) + p[2]) + p[3]) * 0.25f;
    float r2 = 0.0f;
    for (int k = 0; k < 4; ++k)
        r2 = std::max(r2, SqrMagnitude(p[k] - centroid));
    center = centroid;
    radius = std::sqrt(r2);
}
} // namespace Tarne
