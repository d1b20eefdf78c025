#pragma once
// What one culling pass is asked: filled by the camera (or the shadow code), read by the renderer
// scene, which also keeps its per-pass working pointers here while it culls.

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstddef>
#include <cstdint>

namespace Tarne
{
inline constexpr int kMaxCullingPlanes = 10;
inline constexpr int kCullingLayerCount = 32;

enum LayerCullMode : int
{
    kLayerCullNone = 0,
    // A node is culled beyond a plane parallel to the sixth (far) plane at the layer's distance.
    kLayerCullPlanar = 1,
    // A node is culled when its centre is farther from the cull position than the layer's distance.
    kLayerCullSpherical = 2,
};

struct CullingParameters
{
    Vector3f lodPosition; // camera world position for LOD selection
    float fieldOfView; // degrees
    float orthoSize;
    int pixelHeight; // of the camera's pixel rectangle, truncated
    Vector4f cullingPlanes[kMaxCullingPlanes]; // (normal, d); inside when dot(n, p) + d >= 0
    int cullingPlaneCount; // 6 for a camera
    uint32_t cullingMask; // 0 culls nothing in
    // Spherical mode: distance, 0 never culls. Planar mode: the constant of the far-parallel plane.
    float layerFarCullDistances[kCullingLayerCount];
    int layerCull; // LayerCullMode
    bool isOrthographic;
    bool useOcclusionCulling;
    // One byte per LOD group during a cull (bit i: level i selected); null from the camera.
    const uint8_t* lodMasks;
    // The occlusion work buffer during a cull; null when the planes alone decide.
    void* occlusionBuffer;
    Matrix4x4f worldToClipMatrix;
    Vector3f position; // origin of spherical layer distances
};

// Element of a camera's visible-node list: the renderer's transform information as it was at the
// cull, the renderer and its LOD fade (0..0.999).
struct VisibleNode
{
    // Bounds zero. The matrix, inverse scale and transform type are left for the culler, which copies
    // the renderer's whole transform information in once the cull's messages have been sent;
    // clearing every whole node first was most of what the camera added to the scene's cull.
    VisibleNode(BaseRenderer* visibleRenderer, float fade) : renderer(visibleRenderer), lodFade(fade)
    {
        transformInfo.worldAABB = AABB::zero;
        transformInfo.localAABB = AABB::zero;
    }
    TransformInfo transformInfo;
    BaseRenderer* renderer;
    float lodFade;
};
static_assert(offsetof(VisibleNode, renderer) == sizeof(TransformInfo));
} // namespace Tarne
