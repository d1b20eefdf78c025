#pragma once
// One camera's shadow culling record, built before its lights are set up: how far shadows reach,
// the view's planes with the far plane at the camera's far clip and at the shadow distance, and
// the stable-fit shadow sphere. The light set-up asks it whether a light's volume is in shadow
// range and how large a light is on screen; the shadow maps add their cascade fields. Main
// thread only.

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/Vector4f.h"

namespace Tarne
{
class Camera;
class Light;
class Shader;

struct ShadowCullData
{
    Camera* camera = nullptr;
    Matrix4x4f clipToWorld;
    Matrix4x4f worldToClip; // the camera's, or rebuilt from its own projection when it does not converge
    Vector3f eyePosition;
    Vector3f viewDir; // unit; zero for a degenerate camera transform
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float layerCullDistances[kCullingLayerCount] = {};
    bool layerCullSpherical = false;
    // dot(viewDir, camera position): the plane (-viewDir, viewPlaneOffset + x) bounds the view at depth x.
    float viewPlaneOffset = 0.0f;
    Vector4f cameraPlanes[6]; // far plane at the camera's far clip
    Vector4f shadowPlanes[6]; // left, right, bottom, top, near, far at shadowDistance
    Vector3f shadowSphereCenter;
    float shadowSphereRadius = 0.0f;
    float shadowSphereRadiusSq = 0.0f;
    bool useSphereFit = false;
    float shadowDistance = 0.0f;
    float nearClip = 0.0f;
    float farClip = 0.0f;
    float shadowDistanceFraction = 0.0f;
    Shader* replacementShader = nullptr;
    int replacementTag = 0;
    bool useReplacementTag = false;
    // Written by the shadow maps.
    int cascadeCount = 0;
    float splitDistances[5] = {};
    float splitFractions[5] = {};
    Vector4f splitSpheres[4]; // centre, radius²
    int resolutionShift = 0;
};

// Fills every field up to replacementShader.
void SetupShadowCullData(Camera& camera, const Vector3f& eyePosition, ShadowCullData& data);
// min(quality level shadow distance, camera far clip).
float GetShadowDistance(const Camera& camera);
// 0.4 × (1 - fieldOfView / 180), within 0 .. 0.4.
float GetShadowSphereOffset(const Camera& camera);
// False (outputs untouched) for a close-fit quality level.
bool CalculateShadowSphere(const Camera& camera, Vector3f& center, float& radius);
// fade: (1 - strength, far / distance, 1 / (r - k), -k / (r - k)) fading over the last fifth;
// centreAndType: (centre, 0 close fit / 1 sphere fit).
bool CalculateShadowFadeParams(const Camera& camera, float strength, Vector4f& fade, Vector4f& centreAndType);
bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds);
// The apex, then the four base corners of a spot light's pyramid.
void CalculateSpotLightPyramid(const Light& light, const Matrix4x4f& lightToWorld, Vector3f points[5]);
// The normalized viewport rectangle a light's volume covers, clipped at the near plane first.
void CalculateLightScreenRect(const Matrix4x4f& worldToClip, const Light& light, const Matrix4x4f& lightToWorld,
                              Rectf& rect);
} // namespace Tarne
