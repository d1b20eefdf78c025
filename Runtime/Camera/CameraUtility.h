#pragma once
// Projection arithmetic and small device set-ups shared by cameras and other drawing code: frustum
// planes from a matrix, world <-> screen projection, pixel-rectangle rounding and orthographic
// matrices, the screen-orientation fix-up of rectangles, viewport and scissor set-up, and the
// save/restore of the device's matrices.

#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/RectInt.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/Vector4f.h"

namespace Tarne
{
class GfxDevice;

enum FrustumPlane
{
    kPlaneLeft = 0,
    kPlaneRight,
    kPlaneBottom,
    kPlaneTop,
    kPlaneNear,
    kPlaneFar,
    kPlaneFrustumCount,
};

// Six planes (FrustumPlane order) as (normal, d), inside where dot(n, p) + d >= 0, normalized.
void ExtractProjectionPlanes(const Matrix4x4f& matrix, Vector4f* planes);
// Any non-zero element off the diagonal of the upper-left 3x3 (an oblique or skewed projection).
bool IsNonStandardProjection(const Matrix4x4f& matrix);

// false and (0, 0, 0) when the point lies in the camera's plane (|w| <= 1e-7); z is the view
// depth of the point.
bool ProjectToScreen(const Vector3f& point, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                     const RectInt& viewport, Vector3f& out);
// screen.z is the wanted view depth. false and (0, 0, 0) for an empty viewport, a near-zero w
// (1e-7) or a near-zero depth term (1e-6).
bool UnprojectScreenPoint(const Vector3f& screen, const Matrix4x4f& clipToWorld, const Matrix4x4f& cameraToWorld,
                          const RectInt& viewport, Vector3f& out);

// Position rounded to nearest; sizes rounded, never negative.
RectInt RectfToRectInt(const Rectf& rect);
// Between top-left and bottom-left screen conventions on devices that need it; both GL ES
// devices pass every rectangle unchanged.
RectInt FlipRectForScreen(const GfxDevice& device, const RectInt& rect);
void SetViewportFromRect(const Rectf& rect);
// The render manager's window rectangle as viewport and pixel projection, identity view.
void SetupWindowViewportAndOrtho();
void SetScissorRectFromNormalized(const Rectf& normalized, const Rectf& viewport, bool relative, GfxDevice& device);
void SetOrDisableScissor(bool enable, const RectInt& rect, GfxDevice& device);

void MakePixelRectOrtho(const Rectf& rect, Matrix4x4f& out);
// Lines texel centres up with pixel centres on devices that need a half-texel offset.
void ApplyHalfTexelOffset(int flip, Matrix4x4f& matrix, const GfxDevice& device);
void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool identityView, int flip);
void LoadFullScreenOrthoMatrix(float nearPlane = -1.0f, float farPlane = 100.0f, bool noHalfTexel = false);
// The world clip planes of the device's current projection and view into its built-in values.
void UpdateCameraClipPlaneParams();

// The device's world, view and projection matrices, kept around drawing that loads its own.
struct DeviceMatrixState
{
    Matrix4x4f world;
    Matrix4x4f view;
    Matrix4x4f projection;

    void Save();
    // View first: setting the view resets the world matrix.
    void Restore() const;
};
} // namespace Tarne
