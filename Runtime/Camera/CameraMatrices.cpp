/*
 * Turns a camera's settings and transform into a pixel rectangle and into view, projection and
 * combined matrices, then uses them to move points between world, screen and viewport space. The
 * matrices are caches refreshed inside const getters, so a changed input takes effect once the
 * matching dirty flag is set. A projection set by hand is returned unchanged until
 * ResetProjectionMatrix. Screen and viewport points carry the view depth in z, in world units,
 * which is what lets a screen point be converted back.
 */
#include "Runtime/Camera/Camera.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/MatrixKernels.h"

#include <cmath>

namespace Tarne
{
namespace
{
// Null when the camera has no game object, so callers supply their own fallback: identity for the
// view matrix, the origin for the position.
const Transform* CameraTransform(const Camera& camera)
{
    GameObject* go = camera.GetGameObjectPtr();
    return go != nullptr ? go->QueryTransform() : nullptr;
}

Rectf WindowRect()
{
    const RenderManager* manager = GetRenderManagerPtr();
    return manager != nullptr ? manager->GetWindowRect() : Rectf(0, 0, 0, 0);
}

float Length3(float x, float y, float z)
{
    return std::sqrt(x * x + y * y + z * z);
}
} // namespace

RenderTexture* Camera::GetTargetTexture() const
{
    return m_TargetTexture;
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    if (m_ImplicitAspect)
        ResetAspect();
}

// Scales the normalized rectangle by the target's size. A valid colour buffer gives a target that
// starts at 0,0, so zeroOrigin matters only for the window. On an 800 by 600 target, (0.5, 0, 0.5,
// 1) becomes (400, 0, 400, 600).
Rectf Camera::GetCameraRect(bool zeroOrigin) const
{
    Rectf target;
    if (m_TargetColorBuffer.IsValid())
    {
        int width = 0;
        int height = 0;
        GetGfxDevice().GetRenderSurfaceSize(m_TargetColorBuffer, width, height);
        target = Rectf(0, 0, float(width), float(height));
    }
    else
    {
        target = WindowRect();
        if (zeroOrigin)
            target.x = target.y = 0.0f;
    }
    const Rectf& v = m_NormalizedViewPortRect;
    Rectf r(v.x * target.width + target.x, v.y * target.height + target.y, v.width * target.width,
            v.height * target.height);
    // The normalized rectangle may reach past the target: x 0.75 with width 0.5 on a target 800
    // wide spans 600 to 1000 before this step.
    Rectf::Clip(r, target);
    return r;
}

Rectf GetCameraOrWindowRect(const Camera* camera)
{
    if (camera != nullptr)
        return camera->GetCameraRect(true);
    const Rectf window = WindowRect();
    return Rectf(0, 0, window.width, window.height);
}

void Camera::ResetAspect()
{
    const Rectf r = GetCameraRect(true);
    m_Aspect = r.height != 0.0f ? r.width / r.height : 1.0f;
    MarkProjectionDirty();
    // Setting the flag here makes later window and viewport changes recompute the aspect again.
    m_ImplicitAspect = true;
}

void Camera::WindowSizeChanged()
{
    if (m_ImplicitAspect)
        ResetAspect();
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    // Both flags are needed: an explicit view matrix must be returned as it is, even while marked
    // dirty.
    if (m_WorldToCameraDirty && m_ImplicitWorldToCameraMatrix)
    {
        Matrix4x4f flipZ;
        // The transform's forward is +z but view space looks down -z, so a point 5 units ahead
        // ends up at view z -5.
        flipZ.SetScale(Vector3f(1, 1, -1));
        const Transform* transform = CameraTransform(*this);
        Matrix4x4f worldToLocal;
        if (transform != nullptr)
            worldToLocal = transform->GetWorldToLocalMatrixNoScale();
        else
            worldToLocal.SetIdentity();
        MultiplyMatrices4x4(flipZ, worldToLocal, m_WorldToCameraMatrix);
        m_WorldToCameraDirty = false;
    }
    return m_WorldToCameraMatrix;
}

void Camera::GetCameraToWorldMatrix(Matrix4x4f& out) const
{
    Matrix4x4f::Invert(GetWorldToCameraMatrix(), out);
}

// Writes only to out, so other clip planes can be tried without touching the cache.
// m_OrthographicSize is half the height: size 5 with aspect 2 spans -10 to 10 by -5 to 5.
void Camera::BuildProjection(float nearPlane, float farPlane, Matrix4x4f& out) const
{
    if (m_Orthographic)
        out.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect, -m_OrthographicSize,
                     m_OrthographicSize, nearPlane, farPlane);
    else
        out.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, farPlane);
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    if (m_ProjectionDirty && m_ImplicitProjectionMatrix)
    {
        BuildProjection(m_NearClip, m_FarClip, m_ProjectionMatrix);
        m_ProjectionDirty = false;
    }
    return m_ProjectionMatrix;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjectionMatrix = false;
    // The combined matrix contains the projection, so it would stay stale without this.
    m_WorldToClipDirty = true;
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjectionMatrix = true;
    MarkProjectionDirty();
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    if (m_WorldToClipDirty)
    {
        MultiplyMatrices4x4(GetProjectionMatrix(), GetWorldToCameraMatrix(), m_WorldToClipMatrix);
        m_WorldToClipDirty = false;
    }
    return m_WorldToClipMatrix;
}

void Camera::CalculateProjectionMatrixWithNear(float nearPlane, Matrix4x4f& out) const
{
    BuildProjection(nearPlane, m_FarClip, out);
}

void Camera::CalculateProjectionMatrixWithNearFar(float nearPlane, float farPlane, Matrix4x4f& out) const
{
    BuildProjection(nearPlane, farPlane, out);
}

float Camera::GetProjectionNear() const
{
    if (m_ImplicitProjectionMatrix || IsNonStandardProjection(m_ProjectionMatrix))
        return m_NearClip;
    const Matrix4x4f& p = m_ProjectionMatrix;
    // Adding rows 2 and 3 gives the near plane, and its offset over its normal's length is the
    // distance. For an orthographic range of 1 to 11, p[10] is -0.2 and p[14] is -1.2, giving 0.2
    // / 0.2 = 1.
    return -(p[14] + p[15]) / Length3(p[2] + p[3], p[6] + p[7], p[10] + p[11]);
}

float Camera::GetProjectionFar() const
{
    if (m_ImplicitProjectionMatrix || IsNonStandardProjection(m_ProjectionMatrix))
        return m_FarClip;
    const Matrix4x4f& p = m_ProjectionMatrix;
    return (p[15] - p[14]) / Length3(p[3] - p[2], p[7] - p[6], p[11] - p[10]);
}

Vector3f Camera::GetPosition() const
{
    const Transform* transform = CameraTransform(*this);
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

// A failed projection returns zeros, so pass success to tell it from a real point at the origin.
Vector3f Camera::WorldToScreenPoint(const Vector3f& point, bool* success) const
{
    Matrix4x4f cameraToWorld;
    GetCameraToWorldMatrix(cameraToWorld);
    Vector3f out(0, 0, 0);
    const bool ok =
        ProjectToScreen(point, cameraToWorld, GetWorldToClipMatrix(), RectfToRectInt(GetCameraRect(true)), out);
    if (success != nullptr)
        *success = ok;
    return out;
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& point) const
{
    const Rectf r = GetCameraRect(true);
    // An empty pixel rectangle has no viewport coordinates.
    if (r.width == 0.0f || r.height == 0.0f)
        return Vector3f(0, 0, 0);
    return Vector3f((point.x - r.x) / r.width, (point.y - r.y) / r.height, point.z);
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& point) const
{
    bool ok = false;
    const Vector3f screen = WorldToScreenPoint(point, &ok);
    return ok ? ScreenToViewportPoint(screen) : Vector3f(0, 0, 0);
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& point, bool* success) const
{
    Matrix4x4f clipToWorld;
    Matrix4x4f::Invert(GetWorldToClipMatrix(), clipToWorld);
    Matrix4x4f cameraToWorld;
    Matrix4x4f::Invert(GetWorldToCameraMatrix(), cameraToWorld);
    Vector3f out(0, 0, 0);
    const bool ok = UnprojectScreenPoint(point, clipToWorld, cameraToWorld, RectfToRectInt(GetCameraRect(true)), out);
    if (success != nullptr)
        *success = ok;
    return out;
}

Vector3f Camera::ViewportToScreenPoint(const Vector3f& point) const
{
    const Rectf r = GetCameraRect(true);
    return Vector3f(r.width * point.x + r.x, r.height * point.y + r.y, point.z);
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& point) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(point));
}

Ray Camera::ScreenPointToRay(float x, float y) const
{
    bool nearOk = false;
    bool farOk = false;
    const Vector3f nearPoint = ScreenToWorldPoint(Vector3f(x, y, m_NearClip), &nearOk);
    // One unit deeper is enough for a direction, and works for perspective and orthographic
    // cameras alike without depending on the far plane.
    const Vector3f farPoint = ScreenToWorldPoint(Vector3f(x, y, m_NearClip + 1.0f), &farOk);
    if (!nearOk || !farOk)
        return Ray{GetPosition(), Vector3f(0, 0, 1)};
    return Ray{nearPoint, Normalize(farPoint - nearPoint)};
}

// Measured between the two bottom corners at far depth. With an empty rectangle both conversions
// fail and return zeros, so the width is 0.
float Camera::GetFarPlaneWorldWidth() const
{
    const Rectf r = GetCameraRect(true);
    const Vector3f left = ScreenToWorldPoint(Vector3f(r.x, r.y, m_FarClip));
    const Vector3f right = ScreenToWorldPoint(Vector3f(r.x + r.width, r.y, m_FarClip));
    return Magnitude(right - left);
}
} // namespace Tarne
