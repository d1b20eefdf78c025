#pragma once
// The renderers that can throw a shadow of one light into the visible part of a camera's view:
// culling planes bounding that region (the frustum planes facing the light and planes through
// the frustum's silhouette edges and the light), the scene-query callbacks of each light type and
// the caster records they collect. Main thread only.

#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Utilities/Intersection.h"
#include "Runtime/Utilities/MinMaxAABB.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class BaseRenderer;
class Light;
class Material;
class Shader;
struct SceneNode;

// At most kMaxCullingPlanes; planes beyond the tenth are dropped.
struct ShadowCasterPlanes
{
    Vector4f planes[kMaxCullingPlanes];
    int count = 0;
};

struct ShadowCasterPart
{
    int subsetIndex;
    int subShaderIndex;
    Shader* shader;
    Material* material;
};

struct ShadowCaster
{
    BaseRenderer* renderer;
    AABB worldAABB;
    int firstPart; // [firstPart, endPart) of the part array
    int endPart;
    uint32_t cascadeMask; // bit i: drawn into cascade i
};

// What a caster callback reads and fills; lives on the shadow map's stack for one light.
struct ShadowCasterCullContext
{
    const ShadowCullData* cullData = nullptr;
    std::vector<ShadowCaster>* casters = nullptr;
    std::vector<ShadowCasterPart>* parts = nullptr;
    MinMaxAABB casterBounds; // of the casters inside the view
    // cullData's camera planes, packed by the directional callback on its first call.
    PlaneLanes cameraPlaneLanes;
    bool excludeLightmapped = false;
    uint32_t cullingMask = 0; // camera's AND light's
    // Point light.
    Vector3f lightPosition;
    float lightRange = 0.0f;
    // Spot light: world-to-light W, P × S (S flips z), the six planes of P × S × W.
    Matrix4x4f spotWorldToLocal;
    Matrix4x4f spotProjection;
    Vector4f spotPlanes[6];
};

// The light's region planes over the shadow distance: forward axis of a directional light,
// position of the others.
void CalculateLightShadowCullPlanes(const ShadowCullData& data, const Light& light, ShadowCasterPlanes& out);
// planes: left, right, bottom, top, near, far. skip[i] leaves plane i and its edges out.
void CalculateShadowCasterCullPlanes(const Vector4f planes[6], const Matrix4x4f& clipToWorld,
                                     const Vector3f& eyePosition, float nearScale, float farScale, int lightType,
                                     const Vector3f& lightPosOrDir, const uint8_t skip[6], ShadowCasterPlanes& out);
// The plane through the frustum edge of planes a and b (its ends from the third plane t) and the
// light, facing like a and b; none for a directional light parallel to the edge.
void AddShadowSilhouettePlane(int a, int b, int t, const Vector4f planes[6], const Matrix4x4f& clipToWorld,
                              const Vector3f& eyePosition, float nearScale, float farScale, int lightType,
                              const Vector3f& lightPosOrDir, ShadowCasterPlanes& out);

// Casts shadows, not lightmapped when those are excluded, in the mask, within its layer distance.
bool IsShadowCasterCandidate(const ShadowCasterCullContext& context, const SceneNode& node, const AABB& bounds);
// Appends a caster with one part per material slot whose shader has a caster pass; includeInBounds
// grows the casters' box. False when no slot had such a pass.
bool AddShadowCaster(const SceneNode& node, const AABB& bounds, ShadowCasterCullContext& context, bool includeInBounds);
// Scene-query callbacks (user data: the context); non-zero when the node was taken.
int CullDirectionalShadowCaster(void* context, const SceneNode& node, const AABB& bounds);
int CullPointShadowCaster(void* context, const SceneNode& node, const AABB& bounds);
int CullSpotShadowCaster(void* context, const SceneNode& node, const AABB& bounds);
} // namespace Tarne
