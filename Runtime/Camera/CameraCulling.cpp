/*
 * Turns the camera's settings into culling parameters and has the culler fill the visible-node
 * list. Cull checks validity, lets scripts react, then computes the parameters, so changes made by
 * those scripts count in the same cull. CalculateCullingParameters takes the frustum planes first,
 * passes them to SetupCullingParameters for the shared fields, and adds the per-layer distances
 * last. The planes and the layer distances are tied together by one offset along the view axis.
 */
#include "Runtime/Camera/Camera.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Culler.h"

#include <cmath>
#include <cstring>

namespace Tarne
{
namespace
{
constexpr float kMinimumViewportSize = 1e-5f;
constexpr float kMinimumAngleOrSize = 1e-6f;
constexpr float kMinimumAxisLength = 1e-5f;

Camera::TerrainCullHook s_TerrainCullHook = nullptr;
} // namespace

void Camera::SetTerrainCullHook(TerrainCullHook hook)
{
    s_TerrainCullHook = hook;
}

Camera::TerrainCullHook Camera::GetTerrainCullHook()
{
    return s_TerrainCullHook;
}

bool Camera::IsValidToRender() const
{
    const Rectf& v = m_NormalizedViewPortRect;
    if (v.width <= kMinimumViewportSize || v.height <= kMinimumViewportSize)
        return false;
    // Rejects a viewport that lies wholly outside the 0 to 1 target or only touches its edge. With
    // x -0.5 and width 0.5 the right edge is 0, so nothing would be visible.
    if (v.x >= 1.0f || v.x + v.width <= 0.0f || v.y >= 1.0f || v.y + v.height <= 0.0f)
        return false;
    if (m_FarClip <= m_NearClip)
        return false;
    // The sign of the size is ignored, and the near plane may be zero or negative here. A
    // perspective camera needs a positive near plane.
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= kMinimumAngleOrSize;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= kMinimumAngleOrSize;
}

void Camera::StandaloneCull()
{
    Cull(0, m_OcclusionCulling);
}

void Camera::Cull(int force, bool occlusion)
{
    // A cull from inside this camera's own cull is refused by the culler; the outer cull's
    // results stay.
    if (m_Culler == nullptr || !m_Culler->IsBusy())
        m_VisibleNodes.clear();
    if (!IsValidToRender())
        return;
    // Paired with the call at the end of the method. The validity return comes earlier, so it
    // cannot leave the depth raised.
    RenderingDepth::Change(true);
    MessageData data;
    // Sent before the parameters are computed, so a handler that moves the camera or changes its
    // mask affects this cull.
    SendMessageToGameObject(kOnPreCull, data);

    CullingParameters parameters;
    std::memset(static_cast<void*>(&parameters), 0, sizeof(parameters));
    CalculateCullingParameters(parameters, occlusion);
    if (parameters.cullingMask != 0 && s_TerrainCullHook != nullptr)
        s_TerrainCullHook(parameters.cullingMask);

    GameObject* go = GetGameObjectPtr();
    const bool active = go != nullptr && go->IsActiveInHierarchy();
    // With force 0 the component must be enabled and its object active. Force 1 skips both tests,
    // and other values skip only the enabled test. When the test fails, the node list stays as it
    // was left above.
    if ((active && (GetEnabled() || force != 0)) || force == 1)
        GetCuller().Cull(parameters, m_IntermediateRenderers, m_VisibleNodes);
    RenderingDepth::Change(false);
}

void Camera::CalculateCullingParameters(CullingParameters& parameters, bool occlusion)
{
    const Matrix4x4f& worldToClip = GetWorldToClipMatrix();
    parameters.worldToClipMatrix = worldToClip;
    parameters.position = GetPosition();
    Vector4f planes[kPlaneFrustumCount];
    float offset = 0.0f;
    CalculateFrustumPlanes(planes, worldToClip, m_FarClip, offset, false);
    // Has to come before the layer code below, because it sets the layer mode to none.
    SetupCullingParameters(parameters, occlusion, planes, kPlaneFrustumCount);

    if (m_SphericalLayerCulling)
    {
        // Spherical distances are measured from the camera position, so they are copied as they
        // are, zeros included, without the plane offset.
        std::memcpy(parameters.layerFarCullDistances, m_LayerCullDistances, sizeof(m_LayerCullDistances));
        parameters.layerCull = kLayerCullSpherical;
        return;
    }
    // Planar: the constant of a plane parallel to the far plane at the layer's distance.
    for (int i = 0; i < kCullingLayerCount; ++i)
    {
        // A layer distance of 0 falls back to the far plane. With offset -10, a layer at 50 gets
        // the constant 40, and a layer at 0 with far 1000 gets 990.
        const float distance = m_LayerCullDistances[i] != 0.0f ? m_LayerCullDistances[i] : m_FarClip;
        parameters.layerFarCullDistances[i] = distance + offset;
    }
    parameters.layerCull = kLayerCullPlanar;
}

void Camera::SetupCullingParameters(CullingParameters& parameters, bool occlusion, const Vector4f* planes,
                                    int planeCount)
{
    // Leaves the matrix, the position and the layer distances untouched, so a direct caller has to
    // fill those it needs.
    parameters.lodPosition = GetPosition();
    parameters.fieldOfView = m_FieldOfView;
    parameters.orthoSize = m_OrthographicSize;
    parameters.pixelHeight = int(GetCameraRect(false).height);
    // Planes beyond the array's capacity are dropped, and the stored count matches what was
    // copied.
    const int count = planeCount < kMaxCullingPlanes ? planeCount : kMaxCullingPlanes;
    for (int i = 0; i < count; ++i)
        parameters.cullingPlanes[i] = planes[i];
    parameters.cullingPlaneCount = count;
    parameters.layerCull = kLayerCullNone;
    parameters.isOrthographic = m_Orthographic;
    parameters.cullingMask = m_CullingMask;
    parameters.useOcclusionCulling = occlusion;
    parameters.lodMasks = nullptr;
    parameters.occlusionBuffer = nullptr;
}

void Camera::CalculateFrustumPlanes(Vector4f* planes, const Matrix4x4f& worldToClip, float farPlane, float& offset,
                                    bool forceExactPlanes) const
{
    ExtractProjectionPlanes(worldToClip, planes);
    if (!m_ImplicitWorldToCameraMatrix && !forceExactPlanes)
    {
        // A custom view matrix need not agree with the transform, so the extracted planes stay.
        // The offset is whatever the far plane's constant holds beyond the far distance.
        offset = planes[kPlaneFar].w - farPlane;
        return;
    }
    // Near and far from the transform: exact even where the matrix loses precision.
    Matrix4x4f cameraToWorld;
    GetCameraToWorldMatrix(cameraToWorld);
    // The third column is the camera's +z axis, which points backward because the view looks along
    // -z.
    Vector3f axis(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
    const float length = Magnitude(axis);
    // A collapsed axis becomes zero instead of being divided by a length near 0.
    axis = length > kMinimumAxisLength ? axis / length : Vector3f(0, 0, 0);
    const Vector3f position = cameraToWorld.GetPosition();
    const float along = Dot(axis, position);
    // Both planes are positive inside the frustum. For a camera at z 10 with axis (0, 0, 1), near
    // 0.3 and far 1000, the constants are 9.7 and 990, so the planes cross z at 9.7 and -990.
    planes[kPlaneNear] = Vector4f(-axis.x, -axis.y, -axis.z, along - m_NearClip);
    planes[kPlaneFar] = Vector4f(axis.x, axis.y, axis.z, -along + farPlane);
    offset = -along;
}
} // namespace Tarne
