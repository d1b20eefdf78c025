#pragma once
// One shadowed light's shadow map for one camera: its size and format within the device's limits
// and memory, a temporary pool texture, the light's casters, and their caster passes drawn as a
// spot view, six point-light cube faces, or up to four directional cascades tiled into one
// texture. The caller releases the texture to the pool. Main thread only.

#include "Runtime/Camera/ShadowCasters.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Utilities/MinMaxAABB.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class Light;
class RenderTexture;
struct DeviceCaps;

inline constexpr int kMaxShadowCascades = 4;

// Scale 0.5 and offset 0.5 on x, y and z: clip space to texture space.
const Matrix4x4f& GetShadowTextureBiasMatrix();

// Fractions 0, 1/15, 3/15, 7/15, 1 for four cascades, 0, 1/3, 1 for two, else 0, 1; distances
// from the near clip to the shadow distance at those fractions.
void CalculateCascadeSplits(float nearClip, float shadowDistance, int count, float distances[5], float fractions[5]);

// What a shadow map is made of; width 0 when none can be made.
struct ShadowMapRequest
{
    int width = 0;
    int height = 0;
    int format = 0; // render-texture format
    bool cube = false;
};
// Size, format and the memory budget for the light (cascade count and resolution shift in data);
// usedBytes is what the device's render textures hold now.
ShadowMapRequest ChooseShadowMapSize(const ShadowCullData& data, const Light& light, const DeviceCaps& caps,
                                     int64_t usedBytes);

struct ShadowCascadeInfo
{
    bool enabled = false;
    Matrix4x4f lightMatrix; // light camera to world: right, up, forward, eye
    Matrix4x4f viewMatrix;
    Matrix4x4f projMatrix;
    Matrix4x4f viewProjMatrix;
    Matrix4x4f shadowMatrix; // bias × viewProj
    Vector4f outerSphere; // centre, radius (-1e9 without a stable fit)
    float splitNear = 0.0f;
    float splitFar = 0.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
};

// Columns × rows of the cascade tiles: 1 × 1, 2 × 1 for two, 2 × 2 for four, else 1 × 1.
void GetCascadeLayout(int count, int& columns, int& rows);

// What fitting needs besides the cull data.
struct CascadeFitInput
{
    MinMaxAABB receiverBounds;
    MinMaxAABB casterBounds; // not empty
    Vector3f right, up, forward; // the light's axes
    int textureWidth = 0;
    int textureHeight = 0;
    int shadowProjection = 1; // 0 close fit, 1 stable fit
};
// Fits every laid-out cascade of data.cascadeCount and writes data.splitSpheres.
void FitShadowCascades(ShadowCullData& data, const CascadeFitInput& input, ShadowCascadeInfo cascades[4]);
// Clears, per caster, the bits of the cascades it cannot reach (stable fit or several cascades).
void CalculateCascadeMasks(const ShadowCullData& data, const CascadeFitInput& input,
                           const ShadowCascadeInfo cascades[4], std::vector<ShadowCaster>& casters);
// Tile i of the layout as a texture-space matrix and its viewport (x, y, w, h) in texels.
void GetCascadeTile(int index, int count, int textureWidth, int textureHeight, Matrix4x4f& tileMatrix,
                    int viewport[4]);

// Null, with the texture back in the pool, when nothing can or need be drawn. shadowMatrices[i]:
// world to shadow texture of cascade i (the spot light's in 0, none for a point light).
RenderTexture* RenderShadowMap(ShadowCullData& data, const MinMaxAABB& receiverBounds, bool excludeLightmapped,
                               Light& light, Matrix4x4f shadowMatrices[4]);
// Draws the caster passes of the casters whose mask has bit cascadeIndex.
void RenderShadowCasters(int cascadeIndex, const std::vector<ShadowCaster>& casters,
                         const std::vector<ShadowCasterPart>& parts);
void PushDeviceStateFlag(bool& saved, bool value);

// Called, when installed, with the light before its casters are culled; may add intermediate
// renderers to the camera. The scripting layer installs the terrain callback.
using ShadowCasterScriptHook = void (*)(Light& light);
void SetShadowCasterScriptHook(ShadowCasterScriptHook hook);
ShadowCasterScriptHook GetShadowCasterScriptHook();
} // namespace Tarne
