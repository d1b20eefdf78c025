/*
 * Draws one light's shadow map for one camera and returns it as a pooled texture, or null when the
 * light gets none. RenderShadowMap leads: it writes the cascade fields of ShadowCullData, picks a
 * size, takes a texture, culls the casters and passes them to the point, spot or directional
 * routine. That routine sets view and projection, publishes the shader parameters and calls
 * RenderShadowCasters, which draws the casters whose cascadeMask has the current bit. Device
 * matrices, target and scissor are shared state, so the steps depend on their order.
 */
#include "Runtime/Camera/ShadowMaps.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/Intersection.h"
#include "Runtime/Utilities/MatrixKernels.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
ShadowCasterScriptHook s_ScriptHook = nullptr;

constexpr uint32_t kShadowMapActiveFlags = 6;

// Smallest power of two not below n, capped at 2^30 so the shift cannot overflow: 600 gives 1024,
// 1024 stays 1024, and zero or a negative n gives 1.
int NextPowerOfTwo(int n)
{
    int p = 1;
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p;
}

// Null when there are no quality settings; callers then fall back to one cascade, resolution 0 and
// shadow projection 1.
const QualitySetting* CurrentQuality()
{
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr ? &quality->GetCurrentLevel() : nullptr;
}

void SetBuiltinVector(GfxDevice& device, const char* name, const Vector4f& value)
{
    // A name that is not a built-in vector is ignored without an error, so nothing reaches the
    // shaders in that case.
    const FastPropertyName id(name);
    if (id.IsBuiltinVector())
        device.GetBuiltinParamValues().vectors[id.BuiltinIndex()] = value;
}

void SetProjectionParams(float nearPlane, float farPlane)
{
    if (Quenbrill::PropertySheet* global = Quenbrill::GetGlobalPropertySheet())
        global->SetVector(GetShadowProjectionParamsName(), Vector4f(0.0f, nearPlane, farPlane, 0.0f));
}

void ClearShadowTarget(GfxDevice& device)
{
    // White and depth 1 both mean "farthest", so texels no caster covers read as lit, in the
    // colour-encoded cube maps as well as in the depth maps.
    device.Clear(kGfxClearAll, ColorRGBAf(1, 1, 1, 1), 1.0f, 0);
}

// Rows of the six point-light face views, in face order +x, -x, +y, -y, +z, -z.
const Vector3f kCubeFaceRows[6][3] = {
    {Vector3f(0, 0, -1), Vector3f(0, -1, 0), Vector3f(-1, 0, 0)},
    {Vector3f(0, 0, 1), Vector3f(0, -1, 0), Vector3f(1, 0, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, 0, -1), Vector3f(0, 1, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, -1)},
    {Vector3f(-1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, 1)},
};

// Draws the casters six times, once per cube face, through a 90 degree square view; six of these
// cover every direction without overlap. It overwrites each caster's cascadeMask for every face,
// so the masks mean nothing once it returns.
void RenderPointLightFaces(RenderTexture& texture, const Light& light, std::vector<ShadowCaster>& casters,
                           const std::vector<ShadowCasterPart>& parts)
{
    GfxDevice& device = GetGfxDevice();
    const Vector3f position = light.GetWorldPosition();
    const float range = light.GetRange();
    SetBuiltinVector(device, "_LightPositionRange", Vector4f(position.x, position.y, position.z, 1.0f / range));
    // The near plane shrinks with the range for small lights, so it stays inside the light: range
    // 10 gives 0.01 and 10.1 for near and far, range 0.5 gives 0.005 and 0.505. The far plane lies
    // 1 % past the range so that casters right at its edge are not clipped.
    const float nearPlane = std::min(0.01f, 0.01f * range);
    const float farPlane = 1.01f * range;
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, nearPlane, farPlane);
    for (int face = 0; face < 6; ++face)
    {
        const RenderSurfaceHandle color = texture.GetColorSurfaceHandle();
        RenderTexture::SetActiveTargets(1, &color, texture.GetDepthSurfaceHandle(), &texture, texture.GetDataWidth(),
                                        texture.GetDataHeight(), 0, face, kShadowMapActiveFlags);
        ClearShadowTarget(device);
        Matrix4x4f rotation, translation, view;
        rotation.SetIdentity();
        // The rows are the face's right, up and backward axes. The third one points away from the
        // face because the view looks down -z: on face +x, a point 3 units along +x from the light
        // gets view z = -3.
        for (int row = 0; row < 3; ++row)
        {
            rotation.Get(row, 0) = kCubeFaceRows[face][row].x;
            rotation.Get(row, 1) = kCubeFaceRows[face][row].y;
            rotation.Get(row, 2) = kCubeFaceRows[face][row].z;
        }
        translation.SetTranslate(-position);
        // The translation applies first, moving the light to the origin, and the rotation then
        // turns about it. Swapping the two would rotate the scene about the world origin.
        MultiplyMatrices4x4(rotation, translation, view);
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view);
        UpdateCameraClipPlaneParams();
        SetProjectionParams(nearPlane, farPlane);
        Matrix4x4f viewProjection;
        MultiplyMatrices4x4(projection, view, viewProjection);
        Vector4f planes[6];
        ExtractProjectionPlanes(viewProjection, planes);
        // Bit 0 serves as an "in this face" flag, matching the index 0 passed to
        // RenderShadowCasters. A caster that straddles faces passes for several of them and is
        // drawn in each.
        for (ShadowCaster& caster : casters)
            caster.cascadeMask = IntersectAABBPlaneBounds(caster.worldAABB, planes, 4) ? 1u : 0u;
        RenderShadowCasters(0, casters, parts);
    }
}

// Draws a spot light's single map and returns in shadowMatrix the world-to-texture transform
// receivers sample with. It does not touch cascadeMask, so casters must arrive with bit 0 set to
// be drawn.
void RenderSpotLight(RenderTexture& texture, const Light& light, Matrix4x4f& shadowMatrix,
                     const std::vector<ShadowCaster>& casters, const std::vector<ShadowCasterPart>& parts)
{
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(&texture, 0, kShadowMapActiveFlags);
    ClearShadowTarget(device);
    Matrix4x4f flip, view, projection, viewProjection;
    // The light shines along its local +z while the view looks down -z, so z is mirrored after the
    // world-to-light transform.
    flip.SetScale(Vector3f(1, 1, -1));
    MultiplyMatrices4x4(flip, light.GetWorldToLocalMatrix(), view);
    // Both planes scale with the range, which keeps far / near at 25 for every spot light: range
    // 10 gives 0.4 and 10.
    const float nearPlane = 0.04f * light.GetRange();
    const float farPlane = light.GetRange();
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), nearPlane, farPlane);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    UpdateCameraClipPlaneParams();
    SetBuiltinVector(device, "tarne_LightShadowBias", Vector4f(light.GetShadowSettings().m_Bias, 0, 0, 0));
    MultiplyMatrices4x4(projection, view, viewProjection);
    // Right to left: world to view, to clip space, then -1..1 to the 0..1 of texture coordinates
    // and depth.
    MultiplyMatrices4x4(GetShadowTextureBiasMatrix(), viewProjection, shadowMatrix);
    SetProjectionParams(nearPlane, farPlane);
    RenderShadowCasters(0, casters, parts);
}

// Draws the cascades of a directional light as tiles of one texture. The fit must come before the
// masks, which are worked out from the fitted cascades, and both before the loop, which draws by
// those masks.
void RenderDirectionalLight(ShadowCullData& data, RenderTexture& texture, const Light& light,
                            const MinMaxAABB& receiverBounds, const MinMaxAABB& casterBounds,
                            Matrix4x4f shadowMatrices[4], std::vector<ShadowCaster>& casters,
                            const std::vector<ShadowCasterPart>& parts)
{
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(&texture, 0, kShadowMapActiveFlags);
    // Cleared once for all tiles, before a viewport is set; a clear inside the loop could wipe
    // cascades already drawn.
    ClearShadowTarget(device);
    const QualitySetting* quality = CurrentQuality();

    Matrix4x4f lightToWorld;
    Matrix4x4f::InvertAffine(light.GetWorldToLocalMatrix(), lightToWorld);
    CascadeFitInput input;
    input.receiverBounds = receiverBounds;
    input.casterBounds = casterBounds;
    // Normalizing removes any scale in the light's transform, so the fit gets unit axes and
    // measures in world units.
    input.right = Normalize(lightToWorld.MultiplyVector3(Vector3f(1, 0, 0)));
    input.up = Normalize(lightToWorld.MultiplyVector3(Vector3f(0, 1, 0)));
    input.forward = Normalize(lightToWorld.MultiplyVector3(Vector3f(0, 0, 1)));
    input.textureWidth = texture.GetDataWidth();
    input.textureHeight = texture.GetDataHeight();
    input.shadowProjection = quality != nullptr ? quality->shadowProjection : 1;

    ShadowCascadeInfo cascades[kMaxShadowCascades];
    FitShadowCascades(data, input, cascades);
    CalculateCascadeMasks(data, input, cascades, casters);

    int columns = 1, rows = 1;
    GetCascadeLayout(data.cascadeCount, columns, rows);
    for (int i = 0; i < columns * rows; ++i)
    {
        const ShadowCascadeInfo& cascade = cascades[i];
        // A disabled cascade's tile keeps the cleared depth, and its matrix is still written so
        // the caller never reads an old one.
        if (!cascade.enabled)
        {
            shadowMatrices[i].SetIdentity();
            continue;
        }
        device.SetProjectionMatrix(cascade.projMatrix);
        device.SetViewMatrix(cascade.viewMatrix);
        UpdateCameraClipPlaneParams();
        // Read back from the device, so it is the value the device holds for the projection just
        // set. In an orthographic projection it is the clip depth per unit of view depth, which
        // turns the light's bias from a distance into depth: p22 = -0.1 and a bias of 0.05 give
        // 0.005.
        const float p22 = device.GetProjectionMatrix().Get(2, 2);
        SetBuiltinVector(device, "tarne_LightShadowBias", Vector4f(-p22 * light.GetShadowSettings().m_Bias, 1, 0, 0));
        SetProjectionParams(cascade.nearPlane, cascade.farPlane);
        Matrix4x4f tile;
        int viewport[4];
        GetCascadeTile(i, data.cascadeCount, input.textureWidth, input.textureHeight, tile, viewport);
        // The tile matrix applies last and moves the cascade's own coordinates into its part of
        // the texture. It comes from the same call as the viewport, so drawing and sampling agree
        // on the place.
        MultiplyMatrices4x4(tile, cascade.shadowMatrix, shadowMatrices[i]);
        device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        RenderShadowCasters(i, casters, parts);
    }
}
} // namespace

const Matrix4x4f& GetShadowTextureBiasMatrix()
{
    // Scales by 0.5 and then adds 0.5 on x, y and z, so -1 becomes 0, 0 becomes 0.5 and 1 stays 1.
    // Built once, on the first call.
    static const Matrix4x4f bias = [] {
        Matrix4x4f m;
        m.SetIdentity();
        for (int i = 0; i < 3; ++i)
        {
            m.Get(i, i) = 0.5f;
            m.Get(i, 3) = 0.5f;
        }
        return m;
    }();
    return bias;
}

void SetShadowCasterScriptHook(ShadowCasterScriptHook hook)
{
    s_ScriptHook = hook;
}

ShadowCasterScriptHook GetShadowCasterScriptHook()
{
    return s_ScriptHook;
}

// Hands the previous flag back through saved; the caller restores it by passing that value to
// SetAuxRenderFlag, as RenderShadowMap does at its end.
void PushDeviceStateFlag(bool& saved, bool value)
{
    GfxDevice& device = GetGfxDevice();
    saved = device.GetAuxRenderFlag();
    device.SetAuxRenderFlag(value);
}

// Derives the map's size from the pixels the light covers on screen, or from the view for a
// directional light, then shrinks it to fit memory. An empty request means no map. The light's
// screen rectangle must be up to date before the call.
ShadowMapRequest ChooseShadowMapSize(const ShadowCullData& data, const Light& light, const DeviceCaps& caps,
                                     int64_t usedBytes)
{
    ShadowMapRequest request;
    // Each step halves the side: resolution 3 gives shift 0 and full size, resolution 0 gives
    // shift 3 and an eighth. The clamp keeps out-of-range settings from making the shift negative.
    const int shift = std::clamp(data.resolutionShift, 0, 3);
    const bool large = caps.videoMemoryMB >= 480.0f;
    const Rectf& rect = light.GetScreenRect();
    const float lightPixels = std::max(rect.width * data.viewWidth, rect.height * data.viewHeight);
    const int depthFormat = caps.hasNativeShadowMap ? kRTFormatShadowMap : kRTFormatDepth;
    int size = 0;
    switch (light.GetType())
    {
    case kLightSpot:
    {
        // Two texels per covered pixel, rounded up: 300 pixels give 600, then 1024, and 512 with a
        // shift of 1. A light covering almost nothing can shift down to 0, which the lower bound
        // of 16 catches.
        size = NextPowerOfTwo(int(2.0f * lightPixels)) >> shift;
        const int bound = std::min(large ? 2048 : 1024, caps.maxRenderTextureSize);
        size = size < 16 ? 16 : std::min(size, bound);
        request.format = depthFormat;
        request.width = request.height = size;
        break;
    }
    case kLightDirectional:
    {
        const int view = int(std::max(data.viewWidth, data.viewHeight));
        // The shift comes before the upper bound, so neighbouring settings can end up equal: a
        // 2000 pixel view gives 7600, then 8192, and with a bound of 4096 shifts 0 and 1 both
        // yield 4096.
        size = NextPowerOfTwo(int(float(view) * 3.8f)) >> shift;
        const int bound = std::min(large ? 4096 : 2048, caps.maxRenderTextureSize);
        size = std::max(std::min(size, bound), 32);
        request.format = depthFormat;
        request.width = size;
        // Two cascades need only half the texels of a square map, so the height is halved.
        request.height = data.cascadeCount == 2 ? size / 2 : size;
        break;
    }
    case kLightPoint:
    {
        if (!caps.hasRenderToCubemap)
            return ShadowMapRequest();
        size = NextPowerOfTwo(int(lightPixels)) >> shift;
        const int bound = std::min(large ? 1024 : 512, caps.maxCubeMapSize);
        size = std::max(std::min(size, bound), 16);
        request.format = kRTFormatARGB32; // depth encoded in colour
        request.cube = true;
        request.width = request.height = size;
        break;
    }
    default:
        return ShadowMapRequest();
    }

    // 30 % of the memory the device's textures leave free.
    const int budgetKB = int(0.3 * double(int(caps.videoMemoryMB * 1024.0f) - int(usedBytes / 1024)));
    // Halves both sides until the map costs less than the budget. If textures already use more
    // than the reported memory, the budget is negative, no size fits and the loop runs down to an
    // empty request.
    for (;;)
    {
        const int64_t kb = RenderTexture::GetMemorySize(request.width, request.height, 1, request.format, 1,
                                                        request.cube ? kTexDimCUBE : kTexDim2D, false) /
                           1024;
        if (kb < budgetKB)
            break;
        // Tested before halving: a side below 10 becomes 4 or less, so this last step ends in the
        // empty request below. It also stops the loop when nothing fits.
        const bool last = request.width < 10 || request.height < 10;
        request.width /= 2;
        request.height /= 2;
        if (last)
            break;
    }
    if (request.width < 5 || request.height < 5)
        return ShadowMapRequest();
    return request;
}

// Draws the parts of each caster whose mask holds this cascade's bit; a mask of 5, for example,
// draws in cascades 0 and 2. The caller must have set target, viewport, projection and view
// already.
void RenderShadowCasters(int cascadeIndex, const std::vector<ShadowCaster>& casters,
                         const std::vector<ShadowCasterPart>& parts)
{
    const uint32_t bit = 1u << cascadeIndex;
    GfxDevice& device = GetGfxDevice();
    // Drawing objects changes the device matrices, so both are put back at the end. The view saved
    // here is the shadow view the caller has just set, not the camera's.
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    device.SetInverseScale(1.0f);
    int drawn = 0;
    for (const ShadowCaster& caster : casters)
    {
        if ((caster.cascadeMask & bit) == 0)
            continue;
        // Counted per call, so a caster seen in two cascades or cube faces adds two to the frame
        // statistics.
        ++drawn;
        BaseRenderer& renderer = *caster.renderer;
        renderer.RefreshTransformInfo();
        const TransformInfo& info = renderer.GetTransformInfo();
        ApplyObjectMatrix(info.worldMatrix, uint32_t(info.transformType));
        // A half-open range into the shared parts list; a caster with firstPart equal to endPart
        // draws nothing.
        for (int p = caster.firstPart; p < caster.endPart; ++p)
        {
            const ShadowCasterPart& part = parts[size_t(p)];
            renderer.ApplyCustomProperties(*part.material, *part.shader, part.subShaderIndex);
            // A null result means there is no caster pass to draw with, and the part is skipped.
            if (const ChannelAssigns* channels = part.material->SetShadowCasterPass(*part.shader, part.subShaderIndex))
                renderer.Render(part.subsetIndex, *channels);
        }
    }
    device.GetFrameStats().frame.shadowCasters += drawn;
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

// Returns null when the receiver bounds are invalid, no size or texture can be had, or no caster
// is found. On success the texture is still taken from the pool, so giving it back falls to the
// caller. The active target, projection and view stay those of the last shadow view, and a point
// light leaves shadowMatrices[0] unwritten.
RenderTexture* RenderShadowMap(ShadowCullData& data, const MinMaxAABB& receiverBounds, bool excludeLightmapped,
                               Light& light, Matrix4x4f shadowMatrices[4])
{
    if (!receiverBounds.IsValid())
        return nullptr;
    Camera& camera = *data.camera;
    const QualitySetting* quality = CurrentQuality();
    GfxDevice& device = GetGfxDevice();
    const DeviceCaps& caps = GetDeviceCaps();

    // -1 on the light means "use the quality level"; any other value overrides it.
    const int resolution = light.GetShadowSettings().m_Resolution == -1 ? (quality != nullptr ? quality->shadowResolution : 0)
                                                                        : light.GetShadowSettings().m_Resolution;
    data.resolutionShift = 3 - resolution;
    if (light.GetType() == kLightDirectional && !camera.GetOrthographic())
    {
        data.cascadeCount = device.GetRenderer() == kGfxRendererOpenGLES20 ? 1 : (quality != nullptr ? quality->shadowCascades : 1);
        CalculateCascadeSplits(data.nearClip, data.shadowDistance, data.cascadeCount, data.splitDistances,
                               data.splitFractions);
        const int count = std::clamp(data.cascadeCount, 1, 4);
        // Fills the entries past the last real cascade with growing values, so the array keeps
        // ascending: if entry 1 is 40 with one cascade, entries 2 to 4 become 44, 48.4 and 53.24.
        for (int i = count + 1; i <= 4; ++i)
        {
            data.splitDistances[i] = data.splitDistances[i - 1] * 1.1f;
            data.splitFractions[i] = data.splitFractions[i - 1] * 1.1f;
        }
    }
    else
    {
        data.cascadeCount = 1;
        data.splitDistances[0] = data.nearClip;
        data.splitDistances[1] = data.shadowDistance;
        data.splitFractions[0] = 0.0f;
        data.splitFractions[1] = 1.0f;
    }
    // No squared distance is below minus infinity, so a sphere that stays unset contains no point.
    for (Vector4f& sphere : data.splitSpheres)
        sphere = Vector4f(0, 0, 0, -INFINITY);
    for (int i = std::clamp(data.cascadeCount, 0, 4); i < 4; ++i)
        shadowMatrices[i].SetZero();

    const ShadowMapRequest request = ChooseShadowMapSize(data, light, caps, device.GetFrameStats().renderTextureBytes);
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (request.width == 0 || pool == nullptr)
        return nullptr;
    RenderTexture* texture = pool->GetTempBuffer(request.width, request.height, 1, request.format,
                                                 request.cube ? TempRenderTexturePool::kRequestCubeMap : 0u,
                                                 TempRenderTexturePool::kSRGBLinear);
    if (texture == nullptr)
        return nullptr;
    const bool soft = light.GetShadowSettings().m_Type == 2;
    // Mode 1 is kept for native shadow formats. Blending neighbouring depths that are encoded in
    // colour would give meaningless values, so a point light keeps mode 0 even with soft shadows.
    texture->SetFilterMode(request.format == kRTFormatShadowMap && (caps.hasShadowCollectorPass || soft) ? 1 : 0);
    texture->ApplySettings();
    if (!texture->IsCreated() && !texture->Create())
    {
        pool->ReleaseTempBuffer(texture);
        return nullptr;
    }

    std::vector<ShadowCaster> casters;
    std::vector<ShadowCasterPart> parts;
    casters.reserve(64);
    parts.reserve(64);
    IntermediateRenderers& intermediate = camera.GetIntermediateRenderers();
    // Taken before the script hook runs and passed to ClearIntermediateRenderers on both ways out,
    // so that renderers already in the list can be told from those added for this light.
    const size_t intermediateCount = intermediate.size();
    if (s_ScriptHook != nullptr)
        s_ScriptHook(light);

    ShadowCasterCullContext context;
    context.cullData = &data;
    context.casters = &casters;
    context.parts = &parts;
    context.excludeLightmapped = excludeLightmapped;
    // If the camera's near plane lies at or beyond the shadow distance, nothing visible can be
    // shadowed. Culling is skipped, the caster list stays empty and the function returns null
    // below.
    if (camera.GetNear() < data.shadowDistance)
    {
        // A caster's layer must be visible to the camera and also lit by this light.
        context.cullingMask = camera.GetCullingMask() & light.GetCullingMask();
        if (context.cullingMask != 0)
        {
            ShadowCasterPlanes planes;
            CalculateLightShadowCullPlanes(data, light, planes);
            CullingParameters parameters;
            camera.SetupCullingParameters(parameters, false, planes.planes, planes.count);
            parameters.cullingMask = context.cullingMask;
            CullingCallback callback = nullptr;
            switch (light.GetType())
            {
            case kLightSpot:
            {
                Matrix4x4f flip, projection;
                flip.SetScale(Vector3f(1, 1, -1));
                // Culling starts at 0.0001 rather than at the drawing near plane of 0.04 times the
                // range, so it also keeps casters close to the light.
                projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 0.0001f, light.GetRange());
                context.spotWorldToLocal = light.GetWorldToLocalMatrix();
                MultiplyMatrices4x4(projection, flip, context.spotProjection);
                Matrix4x4f worldToClip;
                // With the world-to-light matrix included, the extracted planes are in world space
                // and can be tested against world bounds directly.
                MultiplyMatrices4x4(context.spotProjection, context.spotWorldToLocal, worldToClip);
                ExtractProjectionPlanes(worldToClip, context.spotPlanes);
                callback = CullSpotShadowCaster;
                break;
            }
            case kLightDirectional:
                callback = CullDirectionalShadowCaster;
                break;
            case kLightPoint:
                context.lightPosition = light.GetWorldPosition();
                context.lightRange = light.GetRange();
                callback = CullPointShadowCaster;
                break;
            default:
                break;
            }
            if (callback != nullptr)
                GetRendererScene().CullScene(parameters, callback, &context, &intermediate);
        }
    }
    // Leaves before any device flag or scissor is changed, so only the renderers and the texture
    // have to be given back.
    if (casters.empty())
    {
        ClearIntermediateRenderers(intermediate, intermediateCount);
        pool->ReleaseTempBuffer(texture);
        return nullptr;
    }

    bool savedFlag = false;
    PushDeviceStateFlag(savedFlag, false);
    // The camera's clear may leave its rectangle scissored; the map is drawn whole.
    const bool scissored = device.IsScissorEnabled();
    int scissor[4] = {};
    device.GetScissorRect(scissor);
    device.DisableScissor();
    // The directional fit needs usable caster bounds, so the receivers' bounds stand in when
    // culling gathered none.
    if (!context.casterBounds.IsValid())
        context.casterBounds = receiverBounds;
    switch (light.GetType())
    {
    case kLightPoint:
        RenderPointLightFaces(*texture, light, casters, parts);
        break;
    case kLightSpot:
        RenderSpotLight(*texture, light, shadowMatrices[0], casters, parts);
        break;
    // Only directional lights get here: for other unknown types ChooseShadowMapSize has already
    // returned an empty request.
    default:
        RenderDirectionalLight(data, *texture, light, receiverBounds, context.casterBounds, shadowMatrices, casters,
                               parts);
        break;
    }
    // Must follow the drawing, because the caster list holds pointers to renderers that may be
    // among those cleared.
    ClearIntermediateRenderers(intermediate, intermediateCount);
    if (scissored)
        device.SetScissorRect(scissor[0], scissor[1], scissor[2], scissor[3]);
    device.SetAuxRenderFlag(savedFlag);
    return texture;
}
} // namespace Tarne
