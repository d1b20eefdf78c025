/*
 * Gathers the geometry shared by camera rendering: projecting and unprojecting points, rounding
 * and flipping rectangles, and loading pixel or full-screen matrices. Rectangles have their origin
 * at the bottom left and are flipped just before they reach the device, so a caller must not flip
 * them beforehand; SetOrDisableScissor is the exception and passes its rectangle on unchanged. The
 * clip plane values derive from the device's current matrices, so they have to be refreshed after
 * those change, as DeviceMatrixState::Restore does.
 */
#include "Runtime/Camera/CameraUtility.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/MatrixKernels.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
constexpr float kProjectionEpsilon = 1e-7f;
constexpr float kDepthEpsilon = 1e-6f;
constexpr float kPixelOrthoNear = -1.0f;
constexpr float kPixelOrthoFar = 100.0f;

Vector4f MatrixRow(const Matrix4x4f& m, int row)
{
    return Vector4f(m.Get(row, 0), m.Get(row, 1), m.Get(row, 2), m.Get(row, 3));
}

// Scaling to a unit normal makes the plane's value at a point a true distance. The combined normal
// must not be zero, as its length is a divisor.
Vector4f NormalizedPlane(const Vector4f& a, const Vector4f& b, float sign)
{
    Vector4f plane(a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z, a.w + sign * b.w);
    const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
    const float inverse = 1.0f / length;
    return Vector4f(plane.x * inverse, plane.y * inverse, plane.z * inverse, plane.w * inverse);
}

Vector3f Column3(const Matrix4x4f& m, int column)
{
    return Vector3f(m.Get(0, column), m.Get(1, column), m.Get(2, column));
}

// View depth of a world point: the distance along the viewing direction (-z of the camera).
float ViewDepth(const Matrix4x4f& cameraToWorld, const Vector3f& point)
{
    // Column 2 of the camera matrix points backwards, because the view mirrors z, hence the minus
    // sign. Points behind the camera get a negative depth.
    return -Dot(Column3(cameraToWorld, 2), point - Column3(cameraToWorld, 3));
}

// Rounds to the nearest integer on both sides of zero: 2.5 gives 3, -2.4 gives -2 and -2.6 gives
// -3.
int RoundToInt(float value)
{
    const float sum = value + 0.5f;
    // Truncation toward zero, lowered first so that negative sums round down.
    return sum < 0.0f ? int(sum - 0.99999994f) : int(sum);
}

// A size is never negative: anything below 0.5 becomes 0.
int RoundSize(float value)
{
    const float sum = value + 0.5f;
    return sum > 0.0f ? int(sum) : 0;
}

bool FlipsRects(const GfxDevice& device)
{
    const bool glConvention = device.UsesOpenGLTextureCoords() && !device.GetInvertProjection();
    return !glConvention && device.GetActiveRenderTexture() == nullptr;
}
} // namespace

// A point is inside when -w <= x <= w, and likewise for y and z, so each plane is row 3 plus or
// minus another row. Normals point inwards. Given a view-projection matrix, the planes come out in
// world space.
void ExtractProjectionPlanes(const Matrix4x4f& matrix, Vector4f* planes)
{
    const Vector4f row0 = MatrixRow(matrix, 0);
    const Vector4f row1 = MatrixRow(matrix, 1);
    const Vector4f row2 = MatrixRow(matrix, 2);
    const Vector4f row3 = MatrixRow(matrix, 3);
    planes[kPlaneLeft] = NormalizedPlane(row3, row0, 1.0f);
    planes[kPlaneRight] = NormalizedPlane(row3, row0, -1.0f);
    planes[kPlaneBottom] = NormalizedPlane(row3, row1, 1.0f);
    planes[kPlaneTop] = NormalizedPlane(row3, row1, -1.0f);
    planes[kPlaneNear] = NormalizedPlane(row3, row2, 1.0f);
    planes[kPlaneFar] = NormalizedPlane(row3, row2, -1.0f);
}

// Looks at the upper 3 by 3 block alone, so the w term of an ordinary perspective matrix, in row
// 3, does not count. An off-centre frustum does, through its third column.
bool IsNonStandardProjection(const Matrix4x4f& m)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (row != column && m.Get(row, column) != 0.0f)
                return true;
    return false;
}

bool ProjectToScreen(const Vector3f& point, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                     const RectInt& viewport, Vector3f& out)
{
    out = Vector3f(0, 0, 0);
    const float clipX = worldToClip[0] * point.x + worldToClip[4] * point.y + worldToClip[8] * point.z + worldToClip[12];
    const float clipY = worldToClip[1] * point.x + worldToClip[5] * point.y + worldToClip[9] * point.z + worldToClip[13];
    const float clipW = worldToClip[3] * point.x + worldToClip[7] * point.y + worldToClip[11] * point.z + worldToClip[15];
    // A w near zero means the point lies in the plane through the eye and has no image. Points
    // behind the eye still succeed, and the caller can tell them by a negative out.z.
    if (std::fabs(clipW) <= kProjectionEpsilon)
        return false;
    const float inverseW = 1.0f / clipW;
    out.x = float(viewport.x) + (clipX * inverseW + 1.0f) * float(viewport.width) * 0.5f;
    out.y = float(viewport.y) + (clipY * inverseW + 1.0f) * float(viewport.height) * 0.5f;
    out.z = ViewDepth(cameraToWorld, point);
    return true;
}

bool UnprojectScreenPoint(const Vector3f& screen, const Matrix4x4f& clipToWorld, const Matrix4x4f& cameraToWorld,
                          const RectInt& viewport, Vector3f& out)
{
    out = Vector3f(0, 0, 0);
    // An empty viewport has no pixel to unproject.
    if (viewport.width == 0 || viewport.height == 0)
        return false;
    const float nx = (screen.x - float(viewport.x)) * 2.0f / float(viewport.width) - 1.0f;
    const float ny = (screen.y - float(viewport.y)) * 2.0f / float(viewport.height) - 1.0f;
    // Any depth inside the clip range would do: it just picks one point on the pixel's line, which
    // is then moved to the requested view depth.
    const float nz = 0.95f;
    const Matrix4x4f& k = clipToWorld;
    const float qx = k[0] * nx + k[4] * ny + k[8] * nz + k[12];
    const float qy = k[1] * nx + k[5] * ny + k[9] * nz + k[13];
    const float qz = k[2] * nx + k[6] * ny + k[10] * nz + k[14];
    const float qw = k[3] * nx + k[7] * ny + k[11] * nz + k[15];
    if (std::fabs(qw) <= kProjectionEpsilon)
        return false;
    const Vector3f a(qx / qw, qy / qw, qz / qw);
    const float depthOfA = ViewDepth(cameraToWorld, a);
    if (std::fabs(depthOfA) < kDepthEpsilon)
        return false;
    // The inverse of an orthographic matrix keeps (0, 0, 0, 1) as its last row; any other row
    // means perspective.
    const bool perspective = k[3] != 0.0f || k[7] != 0.0f || k[11] != 0.0f || k[15] != 1.0f;
    if (perspective)
    {
        const Vector3f eye = Column3(cameraToWorld, 3);
        // Lines meet at the eye, so the offset scales with depth: if a is at depth 50 and 10 is
        // wanted, the result lies a fifth of the way along.
        out = eye + (a - eye) * (screen.z / depthOfA);
    }
    else
    {
        // Lines are parallel, so the point slides along the backward axis: from depth 50 to 10 it
        // moves 40 towards the camera.
        out = a + Column3(cameraToWorld, 2) * (depthOfA - screen.z);
    }
    return true;
}

RectInt RectfToRectInt(const Rectf& rect)
{
    return RectInt{RoundToInt(rect.x), RoundToInt(rect.y), RoundSize(rect.width), RoundSize(rect.height)};
}

RectInt FlipRectForScreen(const GfxDevice& device, const RectInt& rect)
{
    if (!FlipsRects(device))
        return rect;
    const RenderManager* manager = GetRenderManagerPtr();
    const int screenHeight = manager != nullptr ? int(manager->GetWindowRect().height) : 0;
    // On a 600 pixel screen, y 100 with height 200 becomes y 300 with height 200. A rectangle past
    // the top edge is cut: y 500 with height 200 gives y 0 and height 100.
    const int bottom = screenHeight - rect.y - rect.height;
    const int top = screenHeight - rect.y;
    RectInt flipped = rect;
    flipped.y = std::max(0, std::min(bottom, top));
    flipped.height = std::max(bottom, top) - flipped.y;
    return flipped;
}

void SetViewportFromRect(const Rectf& rect)
{
    GfxDevice& device = GetGfxDevice();
    const RectInt r = FlipRectForScreen(device, RectfToRectInt(rect));
    device.SetViewport(r.x, r.y, r.width, r.height);
}

void SetupWindowViewportAndOrtho()
{
    const RenderManager* manager = GetRenderManagerPtr();
    const Rectf window = manager != nullptr ? manager->GetWindowRect() : Rectf(0, 0, 0, 0);
    SetViewportFromRect(window);
    LoadPixelMatrix(window, GetGfxDevice(), true, 0);
}

// With relative set, the viewport's origin is left out and the result is measured from 0,0.
void SetScissorRectFromNormalized(const Rectf& normalized, const Rectf& viewport, bool relative, GfxDevice& device)
{
    Rectf r(normalized.x * viewport.width, normalized.y * viewport.height, normalized.width * viewport.width,
            normalized.height * viewport.height);
    if (!relative)
    {
        r.x += viewport.x;
        r.y += viewport.y;
    }
    const RectInt scissor = FlipRectForScreen(device, RectfToRectInt(r));
    device.SetScissorRect(scissor.x, scissor.y, scissor.width, scissor.height);
}

void SetOrDisableScissor(bool enable, const RectInt& rect, GfxDevice& device)
{
    if (enable)
        device.SetScissorRect(rect.x, rect.y, rect.width, rect.height);
    else
        device.DisableScissor();
}

void MakePixelRectOrtho(const Rectf& rect, Matrix4x4f& out)
{
    out.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, kPixelOrthoNear, kPixelOrthoFar);
}

void ApplyHalfTexelOffset(int flip, Matrix4x4f& matrix, const GfxDevice& device)
{
    if (!device.UsesHalfTexelOffset())
        return;
    float k = device.GetActiveRenderTexture() != nullptr ? 0.5f : -0.5f;
    if (flip == 1)
        k = -k;
    // Element (0, 0) is 2 / width, so half of it is half a pixel in clip space: 0.00125 at 800
    // pixels. The vertical shift changes sign between screen and render texture, and flip 1
    // reverses it.
    matrix.Get(0, 3) -= 0.5f * matrix.Get(0, 0);
    matrix.Get(1, 3) -= k * matrix.Get(1, 1);
}

void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool identityView, int flip)
{
    Matrix4x4f projection;
    MakePixelRectOrtho(rect, projection);
    ApplyHalfTexelOffset(flip, projection, device);
    device.SetProjectionMatrix(projection);
    if (identityView)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetViewMatrix(identity);
    }
}

void LoadFullScreenOrthoMatrix(float nearPlane, float farPlane, bool noHalfTexel)
{
    GfxDevice& device = GetGfxDevice();
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    if (device.UsesHalfTexelOffset() && !noHalfTexel)
    {
        int viewport[4];
        device.GetViewport(viewport);
        // The projection spans one unit, so half a pixel is 0.5 / width, or 0.000625 at 800. An
        // empty viewport gets no shift.
        offsetX = viewport[2] != 0 ? 0.5f / float(viewport[2]) : 0.0f;
        offsetY = viewport[3] != 0 ? 0.5f / float(viewport[3]) : 0.0f;
        if (device.GetActiveRenderTexture() == nullptr)
            offsetY = -offsetY;
    }
    Matrix4x4f projection;
    projection.SetOrtho(offsetX, offsetX + 1.0f, offsetY, offsetY + 1.0f, nearPlane, farPlane);
    device.SetProjectionMatrix(projection);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
}

void UpdateCameraClipPlaneParams()
{
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(device.GetDeviceProjectionMatrix(), device.GetViewMatrix(), viewProjection);
    Vector4f planes[kPlaneFrustumCount];
    ExtractProjectionPlanes(viewProjection, planes);
    int first = 0;
    // Only the first plane is looked up by name; the others must sit at the indices straight after
    // it, in the kPlane order.
    LookupBuiltinVectorParam("tarne_CameraWorldClipPlanes0", first);
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < kPlaneFrustumCount; ++i)
        values.vectors[first + i] = planes[i];
}

void DeviceMatrixState::Save()
{
    const GfxDevice& device = GetGfxDevice();
    world = device.GetWorldMatrix();
    view = device.GetViewMatrix();
    projection = device.GetProjectionMatrix();
}

void DeviceMatrixState::Restore() const
{
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(projection);
    // The planes are not part of the saved state, so they are recomputed once the view and
    // projection are back.
    UpdateCameraClipPlaneParams();
}
} // namespace Tarne
