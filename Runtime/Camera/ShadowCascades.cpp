// Directional cascades: each an orthographic light view fitted to a slice of the camera's view,
// tiled into one shadow map.

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Utilities/FrustumGeometry.h"
#include "Runtime/Utilities/Intersection.h"
#include "Runtime/Utilities/MatrixKernels.h"
#include "Runtime/Utilities/PolygonClipping.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
// Applies the matrix and divides by the w from its bottom row. When w is within 1e-7 of zero the
// undivided point is returned, which avoids infinities.
Vector3f TransformPoint(const Matrix4x4f& m, const Vector3f& p)
{
    const float* d = m.m_Data;
    const float w = d[3] * p.x + d[7] * p.y + d[11] * p.z + d[15];
    const Vector3f q = m.MultiplyPoint3(p);
    return std::fabs(w) > 1e-7f ? q / w : q;
}

void SetColumn(Matrix4x4f& m, int column, const Vector3f& v, float w)
{
    m.Get(0, column) = v.x;
    m.Get(1, column) = v.y;
    m.Get(2, column) = v.z;
    m.Get(3, column) = w;
}

// The near-to-far factor of the stable fit: the shadow sphere reaches the shadow distance along
// the frustum's corner ray rather than its axis.
float StableFitScale(const Camera& camera, float nearClip, float farClip)
{
    Matrix4x4f projection, inverse;
    camera.CalculateProjectionMatrixWithNearFar(nearClip, farClip, projection);
    Matrix4x4f::Invert(projection, inverse);
    // Clip point (1, 1, 1) is a far corner of the frustum, here in view space. Its length over the
    // far clip tells how much longer the corner ray is than the axis at the same depth.
    const Vector3f corner = TransformPoint(inverse, Vector3f(1, 1, 1));
    const float t = Magnitude(corner) / farClip;
    const float s = GetShadowSphereOffset(camera);
    const float a = t * t;
    if (a <= 0.0f)
        return 1.0f;
    // Larger root of a·k² - 2·s·k + s² = (1 - s)², the depth at which the corner ray leaves a
    // sphere centred at s with radius 1 - s, in units of the shadow distance. With a square 90
    // degree view, a is 3 and s is 0.2, so k = (0.2 + sqrt(1.84)) / 3, about 0.52.
    return (s + std::sqrt(a * (1.0f - s) * (1.0f - s) - a * s * s + s * s)) / a;
}

// Leaves well-formed matrices behind, so a cascade that is never fitted still holds defined
// values. FitShadowCascades starts each cascade in this state and enables it only once its
// matrices are complete.
void DisableCascade(ShadowCascadeInfo& cascade)
{
    cascade.enabled = false;
    cascade.viewMatrix.SetIdentity();
    cascade.projMatrix.SetOrtho(-1, 1, -1, 1, 0.1f, 10.0f);
}
} // namespace

// Splits the range from near clip to shadow distance. Four cascades get slices in the ratio
// 1:2:4:8, so near 1 and distance 31 give the bounds 1, 3, 7, 15 and 31. A count other than 2 or 4
// is handled as 1, and array entries past the count in use are left unwritten.
void CalculateCascadeSplits(float nearClip, float shadowDistance, int count, float distances[5], float fractions[5])
{
    fractions[0] = 0.0f;
    if (count == 4)
    {
        fractions[1] = 0.06666667f;
        fractions[2] = 0.2f;
        fractions[3] = 0.46666667f;
        fractions[4] = 1.0f;
    }
    else if (count == 2)
    {
        fractions[1] = 1.0f / 3.0f;
        fractions[2] = 1.0f;
    }
    else
    {
        count = 1;
        fractions[1] = 1.0f;
    }
    for (int i = 0; i <= count; ++i)
        distances[i] = nearClip + (shadowDistance - nearClip) * fractions[i];
    // The two ends are stored again exactly, because the interpolation above may round them.
    distances[0] = nearClip;
    distances[count] = shadowDistance;
}

// Counts other than 2 and 4 yield a single tile, matching the fallback in CalculateCascadeSplits.
void GetCascadeLayout(int count, int& columns, int& rows)
{
    columns = count == 2 || count == 4 ? 2 : 1;
    rows = count == 4 ? 2 : 1;
}

// Gives the tile twice: as a scale and offset for texture coordinates in 0..1, and as a viewport
// in texels. Index 3 of 4 in a 2048 square map is column 1, row 1: scale 0.5, offset 0.5, viewport
// origin 1024, 1024 and size 1024.
void GetCascadeTile(int index, int count, int textureWidth, int textureHeight, Matrix4x4f& tileMatrix,
                    int viewport[4])
{
    int columns = 1, rows = 1;
    GetCascadeLayout(count, columns, rows);
    const int column = index % columns;
    const int row = index / columns;
    const int tileWidth = textureWidth / columns;
    const int tileHeight = textureHeight / rows;
    tileMatrix.SetIdentity();
    tileMatrix.Get(0, 0) = 1.0f / float(columns);
    tileMatrix.Get(1, 1) = 1.0f / float(rows);
    tileMatrix.Get(0, 3) = float(column) / float(columns);
    tileMatrix.Get(1, 3) = float(row) / float(rows);
    viewport[0] = column * tileWidth;
    viewport[1] = row * tileHeight;
    viewport[2] = tileWidth;
    viewport[3] = tileHeight;
    if (count == 1)
    {
        // A texel of border keeps clamped lookups outside the map unshadowed.
        viewport[0] += 1;
        viewport[1] += 1;
        viewport[2] -= 2;
        viewport[3] -= 2;
    }
}

// Fits one light-aligned box per slice. Depth comes from the joint caster and receiver bounds and
// is the same for the cascades of one light; width and height come from the slice, by projection
// mode. Needs the split fractions in data, and unit, mutually perpendicular axes in input, since
// dot products with them serve as distances. CalculateCascadeMasks relies on the splits, spheres
// and enabled flags written here.
void FitShadowCascades(ShadowCullData& data, const CascadeFitInput& input, ShadowCascadeInfo cascades[4])
{
    int columns = 1, rows = 1;
    GetCascadeLayout(data.cascadeCount, columns, rows);
    const int laidOut = columns * rows;
    const int tileWidth = std::max(1, input.textureWidth / columns);
    const int tileHeight = std::max(1, input.textureHeight / rows);
    const bool stable = input.shadowProjection == 1;
    const bool closeFit = input.shadowProjection == 0;
    const Camera* camera = data.camera;
    const float nearClip = data.nearClip;
    const float farClip = data.farClip;
    const float distance = data.shadowDistance;

    Matrix4x4f viewClipToView;
    Matrix4x4f cameraToWorld;
    cameraToWorld.SetIdentity();
    float k = 1.0f;
    if (stable && camera != nullptr)
    {
        k = StableFitScale(*camera, nearClip, farClip);
        Matrix4x4f projection;
        camera->CalculateProjectionMatrixWithNearFar(nearClip, farClip, projection);
        Matrix4x4f::Invert(projection, viewClipToView);
        camera->GetCameraToWorldMatrix(cameraToWorld);
    }
    // The stable fit works on view-space corners, so the sphere around a slice does not change
    // size when the camera moves or turns. The other modes take world-space corners directly.
    const Matrix4x4f& cornerMatrix = stable && camera != nullptr ? viewClipToView : data.clipToWorld;
    Vector3f frustum[8];
    GetFrustumCornersFromMatrix(cornerMatrix, frustum);

    MinMaxAABB everything;
    MinMaxAABB::Union(everything, input.casterBounds, input.receiverBounds);
    Vector3f boxCorners[8];
    MinMaxAABB::GetVertices(everything, boxCorners);
    const Vector3f casterCentre = (input.casterBounds.m_Min + input.casterBounds.m_Max) * 0.5f;
    const float casterRadius = Magnitude(input.casterBounds.m_Max - input.casterBounds.m_Min) * 0.5f;
    const Vector3f& right = input.right;
    const Vector3f& up = input.up;
    const Vector3f& forward = input.forward;

    for (int i = 0; i < laidOut; ++i)
    {
        ShadowCascadeInfo& cascade = cascades[i];
        cascade = ShadowCascadeInfo();
        cascade.lightMatrix.SetIdentity();
        cascade.outerSphere = Vector4f(0, 0, 0, -1e9f);
        DisableCascade(cascade);
        // Share of the near-to-far range that shadows cover. With near 1, far 101, distance 51 and
        // k 1, f is 0.5, and the second of four cascades runs from 0.033 to 0.1 of the range,
        // depths 4.33 to 11. A shadow distance that does not get past the near clip leaves the
        // cascades disabled.
        const float f = (distance * k - nearClip) / (farClip - nearClip);
        if (i < data.cascadeCount && f > 1e-5f)
        {
            const float fr0 = data.splitFractions[i] * f;
            const float fr1 = data.splitFractions[i + 1] * f;
            cascade.splitNear = nearClip + fr0 * (farClip - nearClip);
            cascade.splitFar = nearClip + fr1 * (farClip - nearClip);
            Vector3f slice[8];
            LerpFrustumCorners(frustum, fr0, fr1, slice);

            std::vector<Vector3f> points;
            bool usable = true;
            if (closeFit)
            {
                ClipFrustumToBoxAndExtrude(slice, forward, input.receiverBounds, points);
                // No points means there is nothing to fit for this slice, so the cascade stays
                // disabled while the loop goes on to the others.
                usable = !points.empty();
            }
            if (usable)
            {
                // A provisional origin for measuring extents. It cancels out when the box centre
                // is computed, so the factor 1.2 does not affect the fitted box; the final eye is
                // set further down.
                Vector3f eye = casterCentre - forward * (1.2f * casterRadius);
                float zMin = INFINITY, zMax = -INFINITY;
                for (const Vector3f& corner : boxCorners)
                {
                    const float z = Dot(corner - eye, forward);
                    zMin = std::min(zMin, z);
                    zMax = std::max(zMax, z);
                }
                float halfDepth = (zMax - zMin) * 0.5f;
                const float zMid = (zMin + zMax) * 0.5f;

                float minR = INFINITY, maxR = -INFINITY, minU = INFINITY, maxU = -INFINITY;
                const auto grow = [&](const Vector3f& p) {
                    const Vector3f v = p - eye;
                    minR = std::min(minR, Dot(v, right));
                    maxR = std::max(maxR, Dot(v, right));
                    minU = std::min(minU, Dot(v, up));
                    maxU = std::max(maxU, Dot(v, up));
                };
                if (closeFit)
                {
                    for (const Vector3f& p : points)
                        grow(p);
                }
                else if (stable)
                {
                    Vector3f centre;
                    float radius = 0.0f;
                    CalculateFrustumBoundingSphere(slice, centre, radius);
                    // Has to be read before the centre moves to world space, because only in view
                    // space is |z| the depth. The sphere bulges past its slice, so the split end
                    // grows to the sphere's farthest depth, capped at the shadow distance.
                    cascade.splitFar = std::min(std::fabs(centre.z) + radius, distance);
                    centre = cameraToWorld.MultiplyPoint3(centre);
                    cascade.outerSphere = Vector4f(centre.x, centre.y, centre.z, radius);
                    const Vector3f v = centre - eye;
                    // The box spans one sphere diameter both ways, whatever direction the light or
                    // camera faces. That constant size keeps the texel step below constant too.
                    minR = Dot(v, right) - radius;
                    maxR = Dot(v, right) + radius;
                    minU = Dot(v, up) - radius;
                    maxU = Dot(v, up) + radius;
                }
                else
                {
                    for (const Vector3f& p : slice)
                        grow(p);
                }
                // A flat or single-point box would make the snapping step and the depth range
                // zero, and the matrices NaN.
                const float width = std::max(maxR - minR, 1e-4f);
                const float height = std::max(maxU - minU, 1e-4f);
                halfDepth = std::max(halfDepth, 1e-4f);

                Vector3f centre = eye + right * ((minR + maxR) * 0.5f) + up * ((minU + maxU) * 0.5f) + forward * zMid;
                // Moves the centre to a whole multiple of the texel size along right and up, so
                // shadow edges do not crawl as the camera moves. A width of 10 over 1000 texels
                // gives a step of 0.01, and a centre at 3.127 goes to 3.12.
                centre = centre - right * std::fmod(Dot(right, centre), width / float(tileWidth)) -
                         up * std::fmod(Dot(up, centre), height / float(tileHeight));

                // Puts the depth bounds inside the clip range. For a half depth of 10 the eye sits
                // 11 before the centre, near is 1 and far is 22, while the bounds occupy depths 1
                // to 21.
                eye = centre - forward * (1.1f * halfDepth);
                SetColumn(cascade.lightMatrix, 0, right, 0.0f);
                SetColumn(cascade.lightMatrix, 1, up, 0.0f);
                SetColumn(cascade.lightMatrix, 2, forward, 0.0f);
                SetColumn(cascade.lightMatrix, 3, eye, 1.0f);
                cascade.nearPlane = 0.1f * halfDepth;
                cascade.farPlane = 2.2f * halfDepth;
                cascade.projMatrix.SetOrtho(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f,
                                            cascade.nearPlane, cascade.farPlane);
                // The light matrix keeps its z axis along the light, but a view matrix looks down
                // negative z, so that column is negated in a copy before inverting.
                Matrix4x4f lookingDown = cascade.lightMatrix;
                SetColumn(lookingDown, 2, -forward, 0.0f);
                Matrix4x4f::Invert(lookingDown, cascade.viewMatrix);
                MultiplyMatrices4x4(cascade.projMatrix, cascade.viewMatrix, cascade.viewProjMatrix);
                MultiplyMatrices4x4(GetShadowTextureBiasMatrix(), cascade.viewProjMatrix, cascade.shadowMatrix);
                cascade.enabled = true;
            }
        }
        const Vector4f& sphere = cascade.outerSphere;
        // The radius is stored squared, to be compared with squared distances. A cascade without a
        // sphere has radius -1e9 and so ends up with 1e18.
        data.splitSpheres[i] = Vector4f(sphere.x, sphere.y, sphere.z, sphere.w * sphere.w);
    }
}

// Starts with each bit set and clears the cascades a caster cannot reach, so FitShadowCascades
// must have run first. With the close fit and one cascade the masks keep the value AddShadowCaster
// gave them.
void CalculateCascadeMasks(const ShadowCullData& data, const CascadeFitInput& input,
                           const ShadowCascadeInfo cascades[4], std::vector<ShadowCaster>& casters)
{
    int columns = 1, rows = 1;
    GetCascadeLayout(data.cascadeCount, columns, rows);
    const int laidOut = columns * rows;
    const bool stable = input.shadowProjection == 1;
    if (input.shadowProjection == 0 && laidOut <= 1)
        return;
    for (ShadowCaster& caster : casters)
        caster.cascadeMask = ~0u;
    for (int i = 0; i < laidOut; ++i)
    {
        const ShadowCascadeInfo& cascade = cascades[i];
        // The bit of a disabled cascade stays set, so a mask bit means something only together
        // with the enabled flag.
        if (!cascade.enabled)
            continue;
        const Vector3f sphereCentre(cascade.outerSphere.x, cascade.outerSphere.y, cascade.outerSphere.z);
        const float sphereX = Dot(sphereCentre, input.right);
        const float sphereY = Dot(sphereCentre, input.up);
        const float radius = cascade.outerSphere.w;
        ShadowCasterPlanes planes;
        if (laidOut > 1)
        {
            Vector4f slicePlanes[6];
            std::copy(data.shadowPlanes, data.shadowPlanes + 6, slicePlanes);
            slicePlanes[4].w += cascade.splitNear - data.nearClip;
            // The far offset contains the shadow distance, so adding the difference places the
            // plane at the slice's end: distance 100 and split end 20 change it by -80.
            slicePlanes[5].w += cascade.splitFar - data.shadowDistance;
            // The side planes are common to the slices and cannot tell them apart, so they are
            // skipped. So are the near plane of the first slice and the far plane of the last,
            // which are ends of the whole range.
            const uint8_t skip[6] = {1, 1, 1, 1, uint8_t(i == 0), uint8_t(i == laidOut - 1)};
            CalculateShadowCasterCullPlanes(slicePlanes, data.clipToWorld, data.eyePosition,
                                            cascade.splitNear / data.nearClip, cascade.splitFar / data.farClip,
                                            1 /* directional */, input.forward, skip, planes);
        }
        const uint32_t bit = 1u << i;
        for (ShadowCaster& caster : casters)
        {
            const Vector3f& b = caster.worldAABB.m_Center;
            const Vector3f& e = caster.worldAABB.m_Extent;
            if (stable)
            {
                // Compares positions across the light direction only, since a shadow travels along
                // it. The box counts as a sphere around its extent: extent (1, 2, 2) has length 3,
                // so with radius 10 an offset of (12, 5) is just kept and (12, 6) clears the bit.
                const float dx = Dot(b, input.right) - sphereX;
                const float dy = Dot(b, input.up) - sphereY;
                const float reach = Magnitude(e) + radius;
                if (dx * dx + dy * dy > reach * reach)
                    caster.cascadeMask &= ~bit;
            }
            if (laidOut > 1 && (caster.cascadeMask & bit) != 0 &&
                !IntersectAABBPlaneBounds(caster.worldAABB, planes.planes, planes.count))
                caster.cascadeMask &= ~bit;
        }
    }
}
} // namespace Tarne
