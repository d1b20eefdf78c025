/*
 * Turns a camera and the quality settings into the values shadow culling works from, and computes
 * the screen area a light covers. SetupShadowCullData fills one structure with matrices, planes,
 * distances and the shadow sphere, and IsInShadowRange answers from that structure. Culling and
 * fading take their sphere from the same function, so the two agree on where shadows end. The
 * light rectangle does not use the structure; it clips and projects the faces of the light's
 * volume.
 */
#include "Runtime/Camera/ShadowCullData.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Utilities/FrustumGeometry.h"
#include "Runtime/Utilities/MatrixKernels.h"
#include "Runtime/Utilities/MinMaxAABB.h"
#include "Runtime/Utilities/PolygonClipping.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Tarne
{
namespace
{
constexpr float kMinViewAxisLength = 1e-5f;
// Radius stored when there is no sphere. Its square, 1e30, still fits a float.
constexpr float kNoSphereRadius = 1e15f;
// A clip matrix converges on the eye when each far corner lies within a tenth of its edge's
// length of the near corner's ray from the eye.
constexpr float kConvergenceTolerance = 0.01f;

QualitySetting CurrentQualityLevel()
{
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr ? quality->GetCurrentLevel() : QualitySetting();
}

// The frustum edges of a perspective matrix meet at the eye; an oblique or otherwise custom
// projection's need not.
bool ConvergesOnEye(const Matrix4x4f& clipToWorld, const Vector3f& eye, float nearClip, float farClip)
{
    Vector3f corners[kFrustumCornerCount];
    GetFrustumCornersFromMatrix(clipToWorld, corners);
    const float ratio = farClip / nearClip;
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& nearCorner = corners[i];
        const Vector3f& farCorner = corners[i + 4];
        // Scaling a near corner from the eye by far over near must land on the far corner. With
        // near 1 and far 100, a corner at offset (0.5, 0.5, 1) should reappear at (50, 50, 100).
        const Vector3f q = eye + (nearCorner - eye) * ratio;
        if (SqrMagnitude(q - farCorner) > kConvergenceTolerance * SqrMagnitude(farCorner - nearCorner))
            return false;
    }
    return true;
}

Vector3f Column(const Matrix4x4f& m, int column)
{
    return Vector3f(m.Get(0, column), m.Get(1, column), m.Get(2, column));
}
} // namespace

float GetShadowDistance(const Camera& camera)
{
    return std::min(CurrentQualityLevel().shadowDistance, camera.GetFar());
}

// The narrower the view, the farther forward the sphere's centre: 60 degrees gives 0.4 × 0.667,
// about 0.267, and 180 gives 0. Angles outside 0 to 180 are clamped to the ends.
float GetShadowSphereOffset(const Camera& camera)
{
    const float t = 1.0f - camera.GetFov() / 180.0f;
    if (t < 0.0f)
        return 0.0f;
    if (t > 1.0f)
        return 0.4f;
    return 0.4f * t;
}

// The centre lies s·d ahead and the radius is (1 - s)·d, so the sphere touches the shadow distance
// on the view axis. At 60 degrees and distance 150 the centre is 40 ahead and the radius 110. For
// projection mode 0 it returns false and leaves the outputs alone, so callers set their defaults
// beforehand.
bool CalculateShadowSphere(const Camera& camera, Vector3f& center, float& radius)
{
    if (CurrentQualityLevel().shadowProjection == 0)
        return false;
    const float d = GetShadowDistance(camera);
    const float s = GetShadowSphereOffset(camera);
    Matrix4x4f cameraToWorld;
    camera.GetCameraToWorldMatrix(cameraToWorld);
    const Vector3f back = Column(cameraToWorld, 2);
    const float length = Magnitude(back);
    // The third column points backwards, so dividing by the negative length both normalises and
    // reverses it. An axis too short to normalise becomes the zero vector.
    const Vector3f forward = length > kMinViewAxisLength ? back / -length : Vector3f(0, 0, 0);
    center = camera.GetPosition() + forward * (s * d);
    radius = (1.0f - s) * d;
    return true;
}

bool CalculateShadowFadeParams(const Camera& camera, float strength, Vector4f& fade, Vector4f& centreAndType)
{
    const float d = GetShadowDistance(camera);
    float r = d;
    Vector3f centre = camera.GetPosition();
    const bool sphere = CalculateShadowSphere(camera, centre, r);
    if (r > 0.0f)
    {
        // Fading covers the last fifth of the shadow distance. With d and r both 100, k is 80, the
        // scale 0.05 and the offset -4, so distance × scale + offset is 0 at 80 and 1 at 100.
        const float k = r - 0.2f * d;
        const float z = 1.0f / (r - k);
        fade = Vector4f(1.0f - strength, camera.GetFar() / d, z, -k * z);
    }
    else
    {
        // With no shadow range, scale 0 and offset 1 give a full fade at any finite distance and
        // avoid the division by zero.
        fade = Vector4f(1.0f - strength, std::numeric_limits<float>::infinity(), 0.0f, 1.0f);
    }
    centreAndType = Vector4f(centre.x, centre.y, centre.z, sphere ? 1.0f : 0.0f);
    return sphere;
}

void SetupShadowCullData(Camera& camera, const Vector3f& eyePosition, ShadowCullData& data)
{
    const Rectf rect = camera.GetCameraRect(true);
    const float shadowDistance = GetShadowDistance(camera);
    Matrix4x4f cameraToWorld;
    camera.GetCameraToWorldMatrix(cameraToWorld);
    const Vector3f back = Column(cameraToWorld, 2);
    const float length = Magnitude(back);
    data.viewDir = length > kMinViewAxisLength ? back / -length : Vector3f(0, 0, 0);

    data.camera = &camera;
    data.eyePosition = eyePosition;
    data.shadowDistance = shadowDistance;
    data.nearClip = camera.GetProjectionNear();
    data.farClip = camera.GetProjectionFar();
    data.shadowDistanceFraction = shadowDistance / data.farClip;
    data.viewWidth = rect.width;
    data.viewHeight = rect.height;

    data.worldToClip = camera.GetWorldToClipMatrix();
    Matrix4x4f::Invert(data.worldToClip, data.clipToWorld);
    // Only a perspective frustum converges on the eye; the test divides by the near clip, which an
    // orthographic camera may keep at 0 or behind the eye.
    if (!camera.GetOrthographic() && !ConvergesOnEye(data.clipToWorld, eyePosition, data.nearClip, data.farClip))
    {
        // Rebuilds both matrices from the regular projection, because the silhouette planes scale
        // corners along rays from the eye. This has to happen before the frustum planes are taken
        // from worldToClip below.
        Matrix4x4f projection;
        camera.CalculateProjectionMatrixWithNearFar(data.nearClip, data.farClip, projection);
        MultiplyMatrices4x4(projection, camera.GetWorldToCameraMatrix(), data.worldToClip);
        Matrix4x4f::Invert(data.worldToClip, data.clipToWorld);
    }

    float offset = 0.0f;
    camera.CalculateFrustumPlanes(data.shadowPlanes, data.worldToClip, shadowDistance, offset, true);
    data.viewPlaneOffset = offset;
    std::copy(std::begin(data.shadowPlanes), std::end(data.shadowPlanes), data.cameraPlanes);
    // The camera planes differ from the shadow planes in the far one alone, which goes out to the
    // camera's far distance.
    data.cameraPlanes[kPlaneFar].w = offset + camera.GetFar();

    data.shadowSphereCenter = Vector3f(0, 0, 0);
    // Preset because CalculateShadowSphere does not write the radius when it returns false.
    float radius = kNoSphereRadius;
    data.useSphereFit = CalculateShadowSphere(camera, data.shadowSphereCenter, radius);
    data.shadowSphereRadius = radius;
    data.shadowSphereRadiusSq = radius * radius;

    std::memcpy(data.layerCullDistances, camera.GetLayerCullDistances(), sizeof(data.layerCullDistances));
    data.layerCullSpherical = camera.GetSphericalLayerCulling();
    // Cleared on each setup, so replacement settings must be applied after this call.
    data.replacementShader = nullptr;
}

bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds)
{
    if (!data.useSphereFit)
    {
        const Vector4f& p = data.shadowPlanes[kPlaneFar];
        const Vector3f& c = bounds.m_Center;
        const Vector3f& e = bounds.m_Extent;
        // Distance of the centre plus the box's half size along the normal, which is the corner
        // farthest inside. For plane (0, 0, -1, 50), a box at z 52 with half size 3 gives -52 + 50
        // + 3 = 1 and is in range.
        return p.x * c.x + p.y * c.y + p.z * c.z + p.w + std::abs(p.x) * e.x + std::abs(p.y) * e.y +
                   std::abs(p.z) * e.z >=
               0.0f;
    }
    // A centre inside the sphere settles it without the box test.
    if (SqrMagnitude(bounds.m_Center - data.shadowSphereCenter) < data.shadowSphereRadiusSq)
        return true;
    const Vector3f& s = data.shadowSphereCenter;
    return AABB::IntersectsSphere(bounds, Vector4f(s.x, s.y, s.z, data.shadowSphereRadius));
}

void CalculateSpotLightPyramid(const Light& light, const Matrix4x4f& lightToWorld, Vector3f points[5])
{
    const float range = light.GetRange();
    // Dividing by the cotangent multiplies by the tangent of the half angle: range 10 at 45
    // degrees gives a half width of 10.
    const float h = range / light.GetCotanHalfSpotAngle();
    const Vector3f position = lightToWorld.GetPosition();
    const Vector3f right = Column(lightToWorld, 0) * h;
    const Vector3f up = Column(lightToWorld, 1) * h;
    const Vector3f base = position + Column(lightToWorld, 2) * range;
    points[0] = position;
    // The base corners run around the square, so consecutive points share a side;
    // CalculateLightScreenRect builds its triangles on that order.
    points[1] = base - right - up;
    points[2] = base + right - up;
    points[3] = base + right + up;
    points[4] = base - right + up;
}

// Builds the light's volume as polygons, clips them against the near plane and takes the bounds of
// what projects. Clipping comes first because points behind the eye would project to the wrong
// side.
void CalculateLightScreenRect(const Matrix4x4f& worldToClip, const Light& light, const Matrix4x4f& lightToWorld,
                              Rectf& rect)
{
    if (light.GetType() == kLightDirectional)
    {
        rect = Rectf(0, 0, 1, 1);
        return;
    }
    // Room for the largest case, six faces of four points for a point light; a spot light uses 4 +
    // 4 × 3 = 16.
    Vector3f points[24];
    uint8_t counts[6];
    int polygonCount = 0;
    if (light.GetType() == kLightPoint)
    {
        const Vector3f p = lightToWorld.GetPosition();
        const float r = light.GetRange();
        Vector3f corners[8];
        for (int i = 0; i < 8; ++i)
            corners[i] = p + Vector3f(i & 1 ? r : -r, i & 2 ? r : -r, i & 4 ? r : -r);
        // Corner index bits: x = 1, y = 2, z = 4.
        static constexpr uint8_t kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                                 {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        for (int f = 0; f < 6; ++f)
        {
            for (int v = 0; v < 4; ++v)
                points[f * 4 + v] = corners[kFaces[f][v]];
            counts[f] = 4;
        }
        polygonCount = 6;
    }
    else if (light.GetType() == kLightSpot)
    {
        Vector3f pyramid[5];
        CalculateSpotLightPyramid(light, lightToWorld, pyramid);
        int n = 0;
        for (int v = 1; v <= 4; ++v)
            points[n++] = pyramid[v];
        counts[0] = 4;
        for (int side = 0; side < 4; ++side)
        {
            points[n++] = pyramid[0];
            points[n++] = pyramid[1 + side];
            // The remainder wraps the last side round: side 3 joins base corners 4 and 1.
            points[n++] = pyramid[1 + (side + 1) % 4];
            counts[1 + side] = 3;
        }
        polygonCount = 5;
    }

    // The near plane of the matrix, moved inwards a little so that points on it project finitely.
    Vector4f plane(worldToClip.Get(2, 0) + worldToClip.Get(3, 0), worldToClip.Get(2, 1) + worldToClip.Get(3, 1),
                   worldToClip.Get(2, 2) + worldToClip.Get(3, 2), worldToClip.Get(2, 3) + worldToClip.Get(3, 3));
    const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
    if (length > 0.0f)
        plane = Vector4f(plane.x / length, plane.y / length, plane.z / length, plane.w / length);
    plane.w -= std::abs(plane.w) * 1e-4f;

    MinMaxAABB bounds;
    if (polygonCount > 0)
        ClipPolygonsToProjectedBounds(points, counts, polygonCount, plane, worldToClip, bounds);
    // Another light type, or a volume with nothing left after clipping, gives an empty rectangle.
    if (polygonCount == 0 || !bounds.IsValid())
    {
        rect = Rectf(0, 0, 0, 0);
        return;
    }
    // Maps -1..1 to 0..1: bounds from -0.5 to 1 become position 0.25 and size 0.75.
    rect = Rectf((bounds.m_Min.x + 1.0f) * 0.5f, (bounds.m_Min.y + 1.0f) * 0.5f,
                 (bounds.m_Max.x - bounds.m_Min.x) * 0.5f, (bounds.m_Max.y - bounds.m_Min.y) * 0.5f);
}
} // namespace Tarne
