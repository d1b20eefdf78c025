/*
 * Finds the nodes that can shadow the view of one light and records what to draw for them. One
 * half builds culling planes from the camera frustum and the light. The other half is the
 * scene-query callbacks, which run the common candidate test, then a test of the light's shape,
 * then append the caster and its material parts. They share a context whose cullData, casters and
 * parts pointers must be set before the first call, as they are dereferenced unchecked. Casters
 * name their parts by index range, so the two arrays must be kept together.
 */
#include "Runtime/Camera/ShadowCasters.h"

#include "External/quenbrill/Library/IntShader.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Utilities/Intersection.h"
#include "Runtime/Utilities/MatrixKernels.h"

#include <cmath>

namespace Tarne
{
namespace
{
// Plane indices: left, right, bottom, top, near, far.
constexpr int kNearPlane = 4;
constexpr int kFarPlane = 5;
// Side planes around the frustum: left, bottom, right, top.
constexpr int kSideOrder[4] = {0, 2, 1, 3};
// Outward clip-space directions in plane order. Adding those of three adjoining planes gives their
// common corner: left, bottom and near make (-1, -1, -1).
const Vector3f kClipNormals[6] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0), Vector3f(0, -1, 0),
                                  Vector3f(0, 1, 0),  Vector3f(0, 0, -1), Vector3f(0, 0, 1)};

Vector3f Normal(const Vector4f& plane)
{
    return Vector3f(plane.x, plane.y, plane.z);
}

// Returns false once the array is full. A dropped plane only widens the region, so extra casters
// may be kept but none is lost.
bool AddPlane(ShadowCasterPlanes& out, const Vector4f& plane)
{
    if (out.count >= kMaxCullingPlanes)
        return false;
    out.planes[out.count++] = plane;
    return true;
}

// A w within 1e-7 of zero gives the world origin in place of an infinite point.
Vector3f ClipToWorldPoint(const Matrix4x4f& clipToWorld, const Vector3f& clip)
{
    const float* m = clipToWorld.m_Data;
    const float x = m[0] * clip.x + m[4] * clip.y + m[8] * clip.z + m[12];
    const float y = m[1] * clip.x + m[5] * clip.y + m[9] * clip.z + m[13];
    const float z = m[2] * clip.x + m[6] * clip.y + m[10] * clip.z + m[14];
    const float w = m[3] * clip.x + m[7] * clip.y + m[11] * clip.z + m[15];
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0, 0, 0);
    return Vector3f(x / w, y / w, z / w);
}

// The box lies on the inner side of every plane, or crosses it.
bool BoxInsidePlanes(const AABB& box, const Vector4f* planes, int count)
{
    return IntersectAABBPlaneBounds(box, planes, count);
}
} // namespace

void AddShadowSilhouettePlane(int a, int b, int t, const Vector4f planes[6], const Matrix4x4f& clipToWorld,
                              const Vector3f& eyePosition, float nearScale, float farScale, int lightType,
                              const Vector3f& lightPosOrDir, ShadowCasterPlanes& out)
{
    const Vector3f base = kClipNormals[a] + kClipNormals[b];
    // The two ends of the edge in clip space. For left and bottom with t far, they are (-1, -1,
    // -1) and (-1, -1, 1).
    const Vector3f clip[2] = {base - kClipNormals[t], base + kClipNormals[t]};
    Vector3f ends[2];
    for (int i = 0; i < 2; ++i)
    {
        const Vector3f p = ClipToWorldPoint(clipToWorld, clip[i]);
        // Slides the corner along its ray from the eye, which cuts the full frustum down to the
        // wanted depth range without building another matrix.
        const float scale = clip[i].z < 0.0f ? nearScale : farScale;
        ends[i] = eyePosition + (p - eyePosition) * scale;
    }
    const Vector3f edge = ends[1] - ends[0];
    Vector3f normal;
    if (lightType == kLightDirectional)
    {
        normal = Cross(edge, lightPosOrDir);
        // The length shrinks with the edge as well as with the angle to the light, so a very short
        // edge gives no plane either.
        const float length = Magnitude(normal);
        if (length < 0.001f)
            return;
        normal = normal / length;
    }
    else
    {
        normal = Normalize(Cross(edge, lightPosOrDir - ends[0]));
    }
    float d = -Dot(normal, ends[0]);
    // The normals of a and b point into the frustum, so their sum shows the inner side. Negating
    // normal and d together turns the plane round without moving it.
    if (Dot(normal, Normal(planes[a]) + Normal(planes[b])) < 0.0f)
    {
        normal = -normal;
        d = -d;
    }
    AddPlane(out, Vector4f(normal.x, normal.y, normal.z, d));
}

// Adds the frustum planes first, then the silhouette planes, so when room runs out it is
// silhouette planes that go missing. A frustum plane is kept when light leaves the view through
// it, because a caster beyond it throws its shadow away from the view.
void CalculateShadowCasterCullPlanes(const Vector4f planes[6], const Matrix4x4f& clipToWorld,
                                     const Vector3f& eyePosition, float nearScale, float farScale, int lightType,
                                     const Vector3f& lightPosOrDir, const uint8_t skip[6], ShadowCasterPlanes& out)
{
    out.count = 0;
    bool facing[6];
    bool usable[6];
    for (int i = 0; i < 6; ++i)
    {
        Vector4f plane = planes[i];
        if (lightType == kLightDirectional)
        {
            const float v = Dot(Normal(plane), lightPosOrDir);
            usable[i] = true;
            facing[i] = v < 0.0f;
        }
        else
        {
            const float v = Dot(Normal(plane), lightPosOrDir) + plane.w;
            // A light on the plane tells nothing about the edges through it.
            usable[i] = v <= -0.01f || v >= 0.01f;
            facing[i] = v > -0.01f;
            // A light up to 0.01 outside still counts as inside, so the plane is moved out to pass
            // through it: v = -0.004 adds 0.004 to w.
            if (facing[i] && v < 0.0f)
                plane.w -= v;
        }
        if (facing[i] && skip[i] == 0 && !AddPlane(out, plane))
            return;
    }

    const auto edge = [&](int a, int b, int t) {
        // An edge belongs to the silhouette when just one of its two planes is facing.
        if (facing[a] != facing[b] && usable[a] && usable[b])
            AddShadowSilhouettePlane(a, b, t, planes, clipToWorld, eyePosition, nearScale, farScale, lightType,
                                     lightPosOrDir, out);
        return out.count < kMaxCullingPlanes;
    };
    for (int k = 0; k < 4; ++k)
    {
        const int a = kSideOrder[k];
        const int b = kSideOrder[(k + 1) % 4];
        if (skip[a] == 0 && !edge(a, b, kFarPlane))
            return;
    }
    for (int c : {kNearPlane, kFarPlane})
    {
        // Only the skip entry of the near or far plane is looked at here. CalculateCascadeMasks
        // depends on that: it skips the four sides and still gets their edges with the split
        // planes.
        if (skip[c] != 0)
            continue;
        for (int k = 0; k < 4; ++k)
            if (!edge(c, kSideOrder[k], kSideOrder[(k + 1) % 4]))
                return;
    }
}

void CalculateLightShadowCullPlanes(const ShadowCullData& data, const Light& light, ShadowCasterPlanes& out)
{
    const int type = light.GetType();
    const Vector3f posOrDir = type == kLightDirectional ? light.GetForward() : light.GetWorldPosition();
    const uint8_t skip[6] = {};
    // The matrix spans the camera's full depth, so the far corners are pulled in to the shadow
    // distance: 50 of 200 gives a scale of 0.25.
    CalculateShadowCasterCullPlanes(data.shadowPlanes, data.clipToWorld, data.eyePosition, 1.0f,
                                    data.shadowDistanceFraction, type, posOrDir, skip, out);
}

bool IsShadowCasterCandidate(const ShadowCasterCullContext& context, const SceneNode& node, const AABB& bounds)
{
    const BaseRenderer* renderer = node.renderer;
    if (renderer == nullptr || !renderer->GetCastShadows())
        return false;
    if (context.excludeLightmapped && renderer->GetLightmapIndexByte() != 255)
        return false;
    // The mask keeps the shift and the array index within 0 to 31.
    const int layer = node.layer & 31;
    if ((context.cullingMask & (1u << layer)) == 0)
        return false;
    const ShadowCullData& data = *context.cullData;
    const float distance = data.layerCullDistances[layer];
    // A layer distance of zero means no limit of its own.
    if (distance == 0.0f)
        return true;
    // The spherical test looks at the box centre only, whereas the plane test below accepts a box
    // that merely crosses the limit.
    if (data.layerCullSpherical)
        return SqrMagnitude(bounds.m_Center - data.eyePosition) <= distance * distance;
    const Vector4f far = data.shadowPlanes[kFarPlane];
    const Vector4f plane(far.x, far.y, far.z, distance + data.viewPlaneOffset);
    return BoxInsidePlanes(bounds, &plane, 1);
}

// Needs a node with a renderer, which IsShadowCasterCandidate has checked for the callbacks. Parts
// are appended first and the caster afterwards, so a node without usable slots leaves neither
// behind.
bool AddShadowCaster(const SceneNode& node, const AABB& bounds, ShadowCasterCullContext& context, bool includeInBounds)
{
    BaseRenderer& renderer = *node.renderer;
    const ShadowCullData& data = *context.cullData;
    std::vector<ShadowCasterPart>& parts = *context.parts;
    const int firstPart = int(parts.size());
    const int materialCount = renderer.GetMaterialCount();
    for (int i = 0; i < materialCount; ++i)
    {
        Material* material = renderer.GetMaterial(i).Deref();
        if (material == nullptr)
            continue;
        Shader* shader = material->GetShader();
        if (shader == nullptr)
            continue;
        int subShader = shader->GetActiveSubShaderIndex();
        if (data.replacementShader != nullptr)
        {
            if (data.useReplacementTag)
            {
                const Quenbrill::IntShader* runtime = shader->GetQuenbrillShader();
                const int value = runtime != nullptr ? runtime->GetTag(data.replacementTag, true) : -1;
                if (value < 0)
                    continue;
                subShader = data.replacementShader->GetSubShaderWithTagValue(data.replacementTag, value);
                if (subShader < 0)
                    continue;
            }
            else
                subShader = 0;
            // Swapped only after the tag was read, since the value has to come from the material's
            // own shader.
            shader = data.replacementShader;
        }
        if (!shader->HasShadowCasterPass(subShader))
            continue;
        parts.push_back(ShadowCasterPart{renderer.GetSubsetIndex(i), subShader, shader, material});
    }
    if (int(parts.size()) == firstPart)
        return false;
    // The mask starts with cascade 0 alone; CalculateCascadeMasks replaces it where it applies.
    context.casters->push_back(ShadowCaster{&renderer, bounds, firstPart, int(parts.size()), 1u});
    if (includeInBounds)
    {
        const MinMaxAABB box = MinMaxAABB::FromAABB(bounds);
        context.casterBounds.Encapsulate(box.m_Min);
        context.casterBounds.Encapsulate(box.m_Max);
    }
    return true;
}

int CullDirectionalShadowCaster(void* userData, const SceneNode& node, const AABB& bounds)
{
    auto& context = *static_cast<ShadowCasterCullContext*>(userData);
    if (!IsShadowCasterCandidate(context, node, bounds))
        return 0;
    // A group count of zero marks the lanes as not yet packed, so a context must not be reused
    // with other cull data unless it is reset.
    if (context.cameraPlaneLanes.groupCount == 0)
        PackPlaneLanes(context.cullData->cameraPlanes, 6, context.cameraPlaneLanes);
    // A caster outside the camera's view is still recorded, as its shadow may fall into it; it
    // just does not grow the caster bounds.
    AddShadowCaster(node, bounds, context, IntersectAABBPlaneLanes(bounds, context.cameraPlaneLanes));
    return 1;
}

int CullPointShadowCaster(void* userData, const SceneNode& node, const AABB& bounds)
{
    auto& context = *static_cast<ShadowCasterCullContext*>(userData);
    if (!IsShadowCasterCandidate(context, node, bounds))
        return 0;
    const Vector4f sphere(context.lightPosition.x, context.lightPosition.y, context.lightPosition.z,
                          context.lightRange);
    if (!AABB::IntersectsSphere(bounds, sphere))
        return 0;
    AddShadowCaster(node, bounds, context, true);
    return 1;
}

int CullSpotShadowCaster(void* userData, const SceneNode& node, const AABB& bounds)
{
    auto& context = *static_cast<ShadowCasterCullContext*>(userData);
    if (!IsShadowCasterCandidate(context, node, bounds) || !BoxInsidePlanes(bounds, context.spotPlanes, 6))
        return 0;
    // A second, tighter test in object space, because the world box of a rotated object is larger
    // than the object. Planes taken from the local-to-clip matrix are already in object space, so
    // the local box can be tested directly. The transform is refreshed before it is read.
    BaseRenderer& renderer = *node.renderer;
    renderer.RefreshTransformInfo();
    const TransformInfo& info = renderer.GetTransformInfo();
    Matrix4x4f localToLight, localToClip;
    MultiplyMatrices4x4(context.spotWorldToLocal, info.worldMatrix, localToLight);
    MultiplyMatrices4x4(context.spotProjection, localToLight, localToClip);
    Vector4f localPlanes[6];
    ExtractProjectionPlanes(localToClip, localPlanes);
    if (!BoxInsidePlanes(info.localAABB, localPlanes, 6))
        return 0;
    AddShadowCaster(node, bounds, context, !node.excluded);
    return 1;
}
} // namespace Tarne
