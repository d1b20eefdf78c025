/*
 * Draws a queue of objects with forward lighting. Prepare gathers a light block per object, notes
 * the lights and receivers that need shadows and appends each object's passes. SortForwardPasses
 * orders those, and PerformRendering first renders the shadow maps, then walks the passes and
 * merges neighbours of equal ForwardBatchState into runs. Pass entries refer to objects by queue
 * index, and m_DrawData uses the same index, so the queue must keep its order from gathering to
 * drawing. Shadow rendering changes target, matrices and keywords, which is why it precedes the
 * first draw.
 */
#include "Runtime/Camera/ForwardRenderLoop.h"

#include "External/quenbrill/Library/IntShader.h"
#include "External/quenbrill/Library/ShaderPass.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightConstants.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ScreenShadows.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/TarnePropertySheet.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
int LightModeOf(uint32_t word)
{
    // The light mode sits in bits 8 to 15: a word of 0x1203 gives 0x12, which is 18.
    return int((word >> 8) & 0xFFu);
}

bool FirstPass(uint32_t word)
{
    return (word & kForwardFirstPassBit) != 0;
}

// Rules shared by both orders: first pass, lightmap, static batch or slot, shader, material, pass.
int CompareStateKeys(const RenderObjectData& a, const RenderObjectData& b, const RenderPassEntry& x,
                     const RenderPassEntry& y)
{
    if (FirstPass(x.passWord) != FirstPass(y.passWord))
        return FirstPass(x.passWord) ? -1 : 1;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex ? -1 : 1;
    if (a.staticBatchMeshID != b.staticBatchMeshID)
        return a.staticBatchMeshID > b.staticBatchMeshID ? -1 : 1;
    // The batch ids are equal at this point, so looking at one object is enough to know that
    // neither is statically batched.
    if (a.staticBatchMeshID == 0 && a.materialSlot != b.materialSlot)
        return a.materialSlot < b.materialSlot ? -1 : 1;
    // A null shader sorts as id 0, while the material is dereferenced without a test and so has to
    // be present.
    const int shaderA = a.shader != nullptr ? a.shader->GetInstanceID() : 0;
    const int shaderB = b.shader != nullptr ? b.shader->GetInstanceID() : 0;
    if (shaderA != shaderB)
        return shaderA < shaderB ? -1 : 1;
    const int materialA = a.material->GetInstanceID();
    const int materialB = b.material->GetInstanceID();
    if (materialA != materialB)
        return materialA < materialB ? -1 : 1;
    if (PassIndexOf(x.passWord) != PassIndexOf(y.passWord))
        return PassIndexOf(x.passWord) < PassIndexOf(y.passWord) ? -1 : 1;
    return 0;
}

bool NearlyEqual(float a, float b, float tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

bool SameLights(const ForwardLightBlock& a, const ForwardLightBlock& b)
{
    if (a.mainLight != b.mainLight || a.pixelLightCount != b.pixelLightCount ||
        a.vertexLightCount != b.vertexLightCount)
        return false;
    // Pixel and vertex lights share one array, and position counts: lights A, B do not match B, A.
    // That matters because the last pixel light is the one that takes the fade.
    const int count = a.pixelLightCount + a.vertexLightCount;
    for (int i = 0; i < count; ++i)
        if (a.GetLights()[i] != b.GetLights()[i])
            return false;
    for (int i = 0; i < ForwardLightBlock::kSHFloats; ++i)
        if (a.sh[i] != b.sh[i])
            return false;
    return NearlyEqual(a.pixelLightFade, b.pixelLightFade, 0.000001f) &&
           NearlyEqual(a.vertexLightFade, b.vertexLightFade, 0.000001f);
}

void SetupLightmapsFor(const RenderObjectData& object, const Vector4f& st, bool setMatrix)
{
    SetupLightmaps(GetLightmapSettings(), object.lightmapIndex, st, setMatrix);
}

void SetupAmbient()
{
    if (const RenderSettings* settings = GetRenderSettings())
        settings->SetupAmbient();
}

void Grow(MinMaxAABB& box, const AABB& bounds)
{
    // Two opposite corners are enough, since both boxes are axis-aligned: centre 5 with extent 2
    // widens an axis to cover 3 to 7.
    box.Encapsulate(bounds.m_Center - bounds.m_Extent);
    box.Encapsulate(bounds.m_Center + bounds.m_Extent);
}

MinMaxAABB Widened(const MinMaxAABB& box)
{
    // The margin gives a flat receiver box some thickness: a floor spanning y 0 to 0 becomes -0.01
    // to 0.01.
    const Vector3f margin(0.01f, 0.01f, 0.01f);
    return MinMaxAABB(box.m_Min - margin, box.m_Max + margin);
}

bool DualLightmapsInForward()
{
    const LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr && settings->UseDualLightmapsInForward();
}

// Built-in names only: their ids stay fixed while the name table is rebuilt.
struct ShadowNames
{
    FastPropertyName world2Shadow{"_World2Shadow"};
    FastPropertyName lightPositionRange{"_LightPositionRange"};
    FastPropertyName lightmapFade{"tarne_LightmapFade"};
    FastPropertyName lightShadowData{"_LightShadowData"};
    FastPropertyName fadeCenterAndType{"tarne_ShadowFadeCenterAndType"};
    FastPropertyName offsets[4] = {FastPropertyName("_ShadowOffsets0"), FastPropertyName("_ShadowOffsets1"),
                                   FastPropertyName("_ShadowOffsets2"), FastPropertyName("_ShadowOffsets3")};
};

const ShadowNames& GetShadowNames()
{
    static const ShadowNames names;
    return names;
}

// Looked up per use: the name table is rebuilt when the shader library restarts, and an ordinary
// name kept from before matches nothing afterwards.
FastPropertyName ShadowMapName()
{
    return FastPropertyName("_ShadowMapTexture");
}
} // namespace

// Publishes one light's shadow map, matrix, fade and texel offsets as device-wide values. The next
// call overwrites them, so it has to run for a light just before the pass that samples its map is
// set.
void SetupShadowReceiverParams(const Camera& camera, const Light& light, RenderTexture* shadowMap,
                               const Matrix4x4f& shadowMatrix, bool dualLightmaps)
{
    const ShadowNames& names = GetShadowNames();
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    if (Quenbrill::PropertySheet* global = Quenbrill::GetGlobalPropertySheet())
        global->SetTexture(ShadowMapName(), shadowMap);
    values.matrices[names.world2Shadow.BuiltinIndex()] = shadowMatrix;
    if (light.GetType() == kLightPoint)
    {
        const Vector3f p = light.GetWorldPosition();
        // The w component holds the inverse range, so a range of 10 is stored as 0.1. A point
        // light therefore needs a range other than zero here.
        values.vectors[names.lightPositionRange.BuiltinIndex()] = Vector4f(p.x, p.y, p.z, 1.0f / light.GetRange());
    }
    Vector4f fade, centre;
    CalculateShadowFadeParams(camera, light.GetShadowSettings().m_Strength, fade, centre);
    values.vectors[names.lightmapFade.BuiltinIndex()] = fade;
    // With dual lightmaps the last two components are cleared for _LightShadowData, while
    // tarne_LightmapFade above still receives all four.
    values.vectors[names.lightShadowData.BuiltinIndex()] =
        dualLightmaps ? Vector4f(fade.x, fade.y, 0.0f, 0.0f) : fade;
    values.vectors[names.fadeCenterAndType.BuiltinIndex()] = centre;
    // Without a map a size of 1 stands in, which keeps the divisions below defined.
    const float w = shadowMap != nullptr ? float(shadowMap->GetDataWidth()) : 1.0f;
    const float h = shadowMap != nullptr ? float(shadowMap->GetDataHeight()) : 1.0f;
    // The four offsets reach half a texel to each diagonal side: for a map 1024 wide, x is about
    // -0.00049 or +0.00049.
    values.vectors[names.offsets[0].BuiltinIndex()] = Vector4f(-0.5f / w, -0.5f / h, 0, 0);
    values.vectors[names.offsets[1].BuiltinIndex()] = Vector4f(0.5f / w, -0.5f / h, 0, 0);
    values.vectors[names.offsets[2].BuiltinIndex()] = Vector4f(-0.5f / w, 0.5f / h, 0, 0);
    values.vectors[names.offsets[3].BuiltinIndex()] = Vector4f(0.5f / w, 0.5f / h, 0, 0);
}

// This comparison and the packed keys of SortForwardPasses express the same order. A rule changed
// in CompareStateKeys has to be changed in the key layout as well.
bool ForwardOpaqueLess(const RenderObjectQueue& queue, const RenderPassEntry& x, const RenderPassEntry& y)
{
    return QueuePassLess(queue, x, y, true, CompareStateKeys);
}

bool ForwardTransparentLess(const RenderObjectQueue& queue, const RenderPassEntry& x, const RenderPassEntry& y)
{
    return QueuePassLess(queue, x, y, false, CompareStateKeys);
}

namespace
{
// Order-preserving: signed 32-bit values as unsigned ones.
uint64_t Biased(int32_t value)
{
    // Flipping the sign bit maps -1 to 0x7FFFFFFF, 0 to 0x80000000 and 1 to 0x80000001. A plain
    // cast would put negative ids after the positive ones.
    return uint64_t(uint32_t(value) ^ 0x80000000u);
}

// CompareStateKeys on gathered keys.
inline int CompareSortKeyStates(const ForwardSortKey& a, const ForwardSortKey& b)
{
    for (int i = 0; i < 3; ++i)
        if (a.state[i] != b.state[i])
            return a.state[i] < b.state[i] ? -1 : 1;
    return 0;
}

// QueuePassLess on gathered keys.
template <bool kOpaque>
bool SortKeyLess(const ForwardSortKey& a, const ForwardSortKey& b)
{
    return QueueOrderLess(a.renderQueue, b.renderQueue, a.sortValue, b.sortValue, a.objectIndex, b.objectIndex, kOpaque,
                          [&] { return CompareSortKeyStates(a, b); });
}
} // namespace

// Copies what the comparison needs into flat keys, so sorting does not go back through the queue
// to objects, shaders and materials. The caller owns the keys vector and can pass it again, which
// reuses its memory.
void SortForwardPasses(const RenderObjectQueue& queue, std::vector<RenderPassEntry>& passes, bool opaque,
                       std::vector<ForwardSortKey>& keys)
{
    keys.clear();
    keys.reserve(passes.size());
    for (const RenderPassEntry& pass : passes)
    {
        const RenderObjectData& o = queue[size_t(pass.objectIndex)];
        ForwardSortKey key;
        // Field by field in the rules' order: first passes first, lightmaps ascending, static
        // batches descending (the complement), the slot (only when not statically batched), the
        // shader and the material ascending, then the pass index.
        const uint64_t slot = o.staticBatchMeshID == 0 ? o.materialSlot : 0;
        const uint64_t material = Biased(o.material->GetInstanceID());
        // Bit 63 is the first-pass flag, the lightmap index starts at bit 47 and the batch id
        // fills bits 15 to 46. The index must fit 16 bits or it would spill into the flag. The
        // complement reverses the ids: 0 becomes 0x7FFFFFFF and 12 becomes 0x7FFFFFF3, so 12 sorts
        // first.
        key.state[0] = uint64_t(FirstPass(pass.passWord) ? 0 : 1) << 63 | uint64_t(o.lightmapIndex) << 47 |
                       (~Biased(o.staticBatchMeshID) & 0xFFFFFFFFu) << 15;
        // The slot starts at bit 48, the shader id fills bits 16 to 47 and the upper half of the
        // material id takes the rest. The lower half leads state[2]: a biased id of 0x80012345
        // splits into 0x8001 and 0x2345, which compares like the whole number.
        key.state[1] = slot << 48 | Biased(o.shader != nullptr ? o.shader->GetInstanceID() : 0) << 16 | material >> 16;
        // The pass index has the low 8 bits to itself; a larger one would run into the material
        // bits.
        key.state[2] = (material & 0xFFFFu) << 8 | uint64_t(PassIndexOf(pass.passWord));
        key.sortValue = o.sortValue;
        key.objectIndex = pass.objectIndex;
        key.passWord = pass.passWord;
        key.renderQueue = o.renderQueue;
        keys.push_back(key);
    }
    if (opaque)
        std::sort(keys.begin(), keys.end(), [](const ForwardSortKey& a, const ForwardSortKey& b) { return SortKeyLess<true>(a, b); });
    else
        std::sort(keys.begin(), keys.end(), [](const ForwardSortKey& a, const ForwardSortKey& b) { return SortKeyLess<false>(a, b); });
    // There is one key per pass, so the sorted keys overwrite the vector in place without resizing
    // it.
    for (size_t i = 0; i < keys.size(); ++i)
        passes[i] = RenderPassEntry{keys[i].objectIndex, keys[i].passWord};
}

ForwardBatchState ForwardBatchState::Initial()
{
    // The null light block makes this state unequal to that of any real entry, so the first pass
    // always opens a new run.
    return ForwardBatchState{-1, -1, 0.0f, 0.0f, nullptr, nullptr, -1, 10, -1, nullptr, -1, -1, Vector4f(0, 0, 0, 0)};
}

bool operator==(const ForwardBatchState& a, const ForwardBatchState& b)
{
    if (&a == &b)
        return true;
    if (a.rendererType != b.rendererType || a.transformType != b.transformType || a.material != b.material ||
        a.shader != b.shader)
        return false;
    // A state without a light block matches nothing but itself. Blocks are compared by content, so
    // two objects with separate blocks but the same lights can still share a run.
    if (a.lightBlock == nullptr || b.lightBlock == nullptr || !SameLights(*a.lightBlock, *b.lightBlock))
        return false;
    if (a.subShaderIndex != b.subShaderIndex || a.lightMode != b.lightMode || a.passIndex != b.passIndex)
        return false;
    // PerformRendering compares with the state that opened the run, so tolerances do not add up.
    // After a run opened at lodFade 0.50, 0.55 joins it, but 0.60 opens another because it differs
    // from 0.50 by more than 0.0625.
    if (!NearlyEqual(a.inverseScale, b.inverseScale, 0.000001f) || !NearlyEqual(a.lodFade, b.lodFade, 0.0625f))
        return false;
    return a.receivesShadows == b.receivesShadows && a.lightmapIndex == b.lightmapIndex &&
           a.lightmapST.x == b.lightmapST.x && a.lightmapST.y == b.lightmapST.y && a.lightmapST.z == b.lightmapST.z &&
           a.lightmapST.w == b.lightmapST.w;
}

const ForwardLightBlock& ForwardRenderLoop::GetLightBlock(int objectIndex) const
{
    // Meaningful for objects that Prepare gave a light block. Those it skipped for want of a
    // shader or subshader keep the starting offset.
    return *m_Lights.At<ForwardLightBlock>(size_t(m_DrawData[size_t(objectIndex)].lightBlockOffset));
}

void ForwardRenderLoop::Prepare(RenderObjectQueue& queue, bool opaque, bool linearColorSpace)
{
    BeginPrepare(queue);
    const bool rgbm = UseRGBMLightmaps();

    const uint32_t available = GetAvailablePassOptions();
    const RenderSettings* settings = GetRenderSettings();
    const ColorRGBAf ambient =
        settings != nullptr ? GammaToActiveColorSpace(settings->GetAmbientLight(), true) : ColorRGBAf(0, 0, 0, 0);
    const LightManager& lights = GetLightManager();
    const QualitySettings* quality = GetQualitySettings();
    // Without quality settings no light is drawn per pixel, and the shadow condition below fails
    // too.
    const int pixelLightCount = quality != nullptr ? quality->GetCurrentLevel().pixelLightCount : 0;
    const LightmapSettings* lightmapSettings = GetLightmapSettings();
    const bool dualLightmaps =
        lightmapSettings != nullptr && lightmapSettings->GetLightmapsMode() == LightmapSettings::kDualLightmapsMode;
    const QualitySetting* level = quality != nullptr ? &quality->GetCurrentLevel() : nullptr;
    const ShadowCullData& cullData = m_RenderLoop->shadowCullData;
    // Shadows belong to the opaque run alone. If this is false nothing is noted for shadows, and
    // PerformRendering skips the maps because its light list is empty and its main light null.
    const bool shadows = opaque && SupportsShadows() && level != nullptr && level->shadows != 0 &&
                         level->shadowDistance > 0.0f;
    // The shadow lists describe a single run, so what the last call left must go before objects
    // are noted.
    m_ShadowedLights.clear();
    m_ShadowRangeObjects.clear();
    m_MainReceiverBounds.Init();
    m_MainShadowLight = nullptr;

    for (size_t k = 0; k < queue.size(); ++k)
    {
        const RenderObjectData& object = queue[k];
        VisibleNode& node = *object.node;
        // Pushed before any of the early exits below, so that entry k of m_DrawData always belongs
        // to object k of the queue.
        m_DrawData.push_back(RenderObjectDrawData{node.transformInfo.invScale, node.lodFade, 0, -1});
        const bool lightmapped = node.renderer->IsLightmapped();

        const Quenbrill::IntShader* runtime = object.shader->GetQuenbrillShader();
        if (runtime == nullptr || runtime->subShaders.empty())
            continue;
        bool vertexLitMode = false;
        int subShader = object.subShaderIndex;
        // An object without a chosen subshader takes the shader's forward one. If there is none,
        // it falls back to a vertex-lit one, picked by whether the renderer is lightmapped, and
        // the light search is told so.
        if (subShader < 0)
        {
            subShader = runtime->pathSubShader[Quenbrill::kPathForward];
            if (subShader < 0)
            {
                vertexLitMode = true;
                subShader = runtime->pathSubShader[lightmapped ? Quenbrill::kPathVertexLitLightmapped
                                                               : Quenbrill::kPathVertexLit];
            }
        }
        if (subShader < 0 || size_t(subShader) >= runtime->subShaders.size())
            continue;
        const Quenbrill::SubShader& sub = *runtime->subShaders[size_t(subShader)];
        // Extra pixel lights are drawn by ForwardAdd passes. A subshader without one could not
        // show them, so the light search has to know beforehand.
        const bool noAdditionalPixelLights = !vertexLitMode && !sub.hasForwardAdd;

        RenderObjectDrawData& draw = m_DrawData.back();
        draw.subShaderIndex = subShader;
        // The block will be appended at the current end of m_Lights. An offset is kept rather than
        // an address, so it still finds the block after later objects have added theirs.
        draw.lightBlockOffset = int32_t(m_Lights.size());
        lights.FindForwardLights(node, lightmapped, dualLightmaps, vertexLitMode, pixelLightCount,
                                 noAdditionalPixelLights, ambient, m_Lights, m_GatherBuffer);
        const ForwardLightBlock& block = *m_Lights.At<ForwardLightBlock>(size_t(draw.lightBlockOffset));
        const bool hasPixelLights = block.pixelLightCount != 0;
        if (shadows && IsInShadowRange(cullData, node.transformInfo.worldAABB))
            NoteShadowReceiver(int32_t(k), node, block, sub.forwardAddUsesShadows);

        AppendObjectPasses(m_Passes, sub, int32_t(k),
                           PassFilter{available, lightmapped, rgbm, vertexLitMode, hasPixelLights},
                           PassWordBits{kForwardFirstPassBit, kForwardSeveralPassesBit, true});
    }

    // Sorting must come before drawing, because PerformRendering merges only entries that are next
    // to each other.
    SortForwardPasses(*m_Queue, m_Passes, opaque, m_SortKeys);
    PerformRendering(m_MainShadowLight, TargetWantsSRGBWrite(linearColorSpace));
}

void ForwardRenderLoop::NoteShadowReceiver(int32_t objectIndex, const VisibleNode& node,
                                           const ForwardLightBlock& block, bool forwardAddTakesShadows)
{
    // Objects that do not receive shadows are listed as well, since CollectShadows draws from this
    // list. The receiver test below limits just the bounds and the light list.
    m_ShadowRangeObjects.push_back(objectIndex);
    if (!node.renderer->GetReceiveShadows())
        return;
    const AABB& bounds = node.transformInfo.worldAABB;
    if (block.mainLight != nullptr && block.mainLight->CastsShadows())
    {
        // The first shadow-casting main light met becomes the main shadow light of the run.
        // Objects with a different main light do not widen its receiver bounds.
        if (m_MainShadowLight == nullptr)
            m_MainShadowLight = block.mainLight;
        if (block.mainLight == m_MainShadowLight)
            Grow(m_MainReceiverBounds, bounds);
    }
    if (!forwardAddTakesShadows)
        return;
    const float shadowDistance = m_RenderLoop->shadowCullData.shadowDistance;
    for (int i = 0; i < block.pixelLightCount; ++i)
    {
        Light* light = block.GetLights()[i];
        if (!light->CastsShadows())
            continue;
        // One entry per light, however many receivers it reaches: a light already listed only has
        // its bounds widened by this object.
        auto entry = std::find_if(m_ShadowedLights.begin(), m_ShadowedLights.end(),
                                  [&](const ShadowedLightEntry& e) { return e.light == light; });
        if (entry != m_ShadowedLights.end())
        {
            Grow(entry->receiverBounds, bounds);
            continue;
        }
        if (light->GetType() != kLightDirectional)
        {
            // View space looks down negative z, hence the sign. A light at depth 60 with range 10
            // reaches no closer than 50, so with a shadow distance of 40 it gets no map.
            // Directional lights have no such position and skip the test.
            const float viewDepth = -m_RenderLoop->viewMatrix.MultiplyPoint3(light->GetWorldPosition()).z;
            if (viewDepth - light->GetRange() > shadowDistance)
                continue;
        }
        ShadowedLightEntry added{};
        // Matrix and map are placeholders here; PerformRendering fills both in before the light is
        // used.
        added.shadowMatrix.SetIdentity();
        Grow(added.receiverBounds, bounds);
        added.light = light;
        added.shadowMap = nullptr;
        m_ShadowedLights.push_back(added);
    }
}

// Returns either the light's own shadow map or, for a directional light on a device with the
// collector pass, a screen texture made from it. The result may be null, and PerformRendering
// hands it back to the temporary pool after the last draw.
RenderTexture* ForwardRenderLoop::RenderLightShadowMap(ShadowCullData& data, Light& light, Matrix4x4f& shadowMatrix,
                                                       const MinMaxAABB& receiverBounds, bool softShadows,
                                                       bool dualLightmaps)
{
    const int shadowType = light.GetShadowSettings().m_Type;
    SetShadowKeywords(light.GetType(), shadowType, false, softShadows);
    GetGfxDevice().SetViewMatrix(m_RenderLoop->viewMatrix);
    Matrix4x4f matrices[kMaxShadowCascades];
    RenderTexture* texture = RenderShadowMap(data, receiverBounds, !dualLightmaps, light, matrices);
    shadowMatrix = matrices[0];
    // Only a collected light needs all the cascade matrices; otherwise the first one, already
    // stored in shadowMatrix, goes with the returned map. The keywords are set again for the
    // collector because rendering the map comes in between.
    if (GetDeviceCaps().hasShadowCollectorPass && texture != nullptr && light.GetType() == kLightDirectional)
    {
        SetShadowKeywords(kLightDirectional, shadowType, false, softShadows);
        return CollectShadows(texture, light, matrices, data, softShadows, dualLightmaps);
    }
    ResetShadowKeywords();
    return texture;
}

// Draws the objects in shadow range into a screen-sized texture, sampling the cascades, so that
// later passes read one texture instead. It consumes the shadow map when it succeeds and gives it
// back unchanged when no screen texture can be had.
RenderTexture* ForwardRenderLoop::CollectShadows(RenderTexture* shadowMap, Light& light,
                                                 const Matrix4x4f shadowMatrices[4], const ShadowCullData& data,
                                                 bool softShadows, bool dualLightmaps)
{
    const RenderObjectQueue& queue = *m_Queue;
    std::sort(m_ShadowRangeObjects.begin(), m_ShadowRangeObjects.end(), [&](int32_t a, int32_t b) {
        return queue[size_t(a)].sortValue > queue[size_t(b)].sortValue;
    });
    Camera& camera = *m_RenderLoop->camera;
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    RenderTexture* target = camera.GetCurrentTargetTexture();
    // If the camera draws into a created texture, its depth buffer is reused and the temporary one
    // asks for none. Otherwise the temporary texture brings its own depth.
    const bool shareDepth = target != nullptr && RenderTexture::GetCreated(target) != nullptr;
    RenderTexture* screen =
        pool != nullptr ? pool->GetTempBuffer(-1, -1, shareDepth ? 0 : 2, kRTFormatARGB32, 0,
                                              TempRenderTexturePool::kSRGBLinear)
                        : nullptr;
    if (screen == nullptr || RenderTexture::GetCreated(screen) == nullptr)
        return shadowMap;
    GfxDevice& device = GetGfxDevice();
    if (shareDepth)
    {
        const RenderSurfaceHandle color = screen->GetColorSurfaceHandle();
        RenderTexture::SetActiveTargets(1, &color, target->GetDepthSurfaceHandle(), screen, screen->GetDataWidth(),
                                        screen->GetDataHeight(), 0, -1, 0);
        // Colour alone is cleared, because the depth belongs to the camera's target and must
        // survive. The other branch owns its depth and clears everything. White is what remains
        // where no object is drawn.
        device.Clear(kGfxClearColor, ColorRGBAf(1, 1, 1, 0), 1.0f, 0);
    }
    else
    {
        RenderTexture::SetActive(screen, 0, 0);
        device.Clear(kGfxClearAll, ColorRGBAf(1, 1, 1, 0), 1.0f, 0);
    }
    camera.SetupRender(0);
    SetupShadowReceiverParams(camera, light, shadowMap, shadowMatrices[0], dualLightmaps);
    SetCascadeShadowParams(shadowMatrices, data.splitDistances, data.splitSpheres);
    light.SetPropsToZaredeDar(1.0f);
    device.SetViewMatrix(m_RenderLoop->viewMatrix);
    // These draws go out one at a time, not through m_Batch, so scale, fade and custom properties
    // have to be set before each pass and the matrix before each Render.
    for (int32_t index : m_ShadowRangeObjects)
    {
        const RenderObjectData& object = queue[size_t(index)];
        const RenderObjectDrawData& draw = m_DrawData[size_t(index)];
        if (draw.subShaderIndex < 0 || object.shader->GetShadowCollectorPass() == nullptr)
            continue;
        const VisibleNode& node = *object.node;
        SetupObjectScaleAndFade(device, draw.lodFade, draw.inverseScale);
        node.renderer->ApplyCustomProperties(*object.material, *object.shader, draw.subShaderIndex);
        if (const ChannelAssigns* channels =
                object.material->SetShadowCollectorPass(*object.shader, draw.subShaderIndex))
        {
            ApplyObjectMatrix(node.transformInfo.worldMatrix, uint32_t(node.transformInfo.transformType));
            node.renderer->Render(object.subsetIndex, *channels);
        }
    }
    // The pool cannot be null at this point, because the screen texture came from it. The shadow
    // map is released only after the last draw that samples it.
    pool->ReleaseTempBuffer(shadowMap);
    const ShadowSettings& settings = light.GetShadowSettings();
    // The blur needs both a light of shadow type 2 and soft shadows switched on for this run.
    if (settings.m_Type == 2 && softShadows)
        return BlurScreenShadows(screen, 2, camera.GetFar(), settings.m_Softness, settings.m_SoftnessFade);
    return screen;
}

void ForwardRenderLoop::PerformRendering(Light* mainShadowLight, bool sRGBWrite)
{
    GfxDevice& device = GetGfxDevice();
    const bool scissorWasOn = device.IsScissorEnabled();
    int scissorValues[4] = {};
    // The scissor state is kept because ForwardAdd lights narrow it to their own screen rectangle
    // and have to put it back afterwards.
    device.GetScissorRect(scissorValues);
    const RectInt scissor{scissorValues[0], scissorValues[1], scissorValues[2], scissorValues[3]};

    const QualitySettings* quality = GetQualitySettings();
    const ShadowCullData& loopCullData = m_RenderLoop->shadowCullData;
    const bool softShadows = !GetDeviceCaps().noSoftShadows && quality != nullptr &&
                             quality->GetCurrentLevel().shadows >= 2 && loopCullData.shadowDistance > 0.0f;
    // The shadow functions take the cull data by mutable reference, so they get a copy. Range
    // tests in the loop go on reading the untouched original.
    ShadowCullData cullData = loopCullData;
    const bool dualLightmaps = DualLightmapsInForward();
    Camera& camera = *m_RenderLoop->camera;
    Matrix4x4f mainShadowMatrix;
    mainShadowMatrix.SetIdentity();
    RenderTexture* mainShadowMap = nullptr;
    if (mainShadowLight != nullptr)
    {
        mainShadowMap = RenderLightShadowMap(cullData, *mainShadowLight, mainShadowMatrix,
                                             Widened(m_MainReceiverBounds), softShadows, dualLightmaps);
        // Without a map the light is forgotten, so the base pass below neither sets shadow
        // keywords for it nor samples a null texture.
        if (mainShadowMap == nullptr)
            mainShadowLight = nullptr;
    }
    for (ShadowedLightEntry& entry : m_ShadowedLights)
        entry.shadowMap = RenderLightShadowMap(cullData, *entry.light, entry.shadowMatrix,
                                               Widened(entry.receiverBounds), softShadows, false);
    const bool shadowsThisRun = mainShadowLight != nullptr || !m_ShadowedLights.empty();
    if (shadowsThisRun)
    {
        // Rendering the maps redirected the device to other targets, so the camera's target is set
        // again before any object is drawn. With no shadows there is nothing to undo.
        camera.SetupRender(Camera::kRenderFlagSetRenderTarget);
        ResetShadowKeywords();
    }

    device.SetViewMatrix(m_RenderLoop->viewMatrix);
    RenderQueueCallbacks callbacks(*m_RenderLoop);
    int lastQueue = m_RenderLoop->queueRangeStart;
    ForwardBatchState last = ForwardBatchState::Initial();
    device.SetSRGBWrite(sRGBWrite);
    Matrix4x4f identity;
    identity.SetIdentity();
    const ChannelAssigns* channels = nullptr;
    int runLength = 0;
    const RenderObjectQueue& queue = *m_Queue;

    for (const RenderPassEntry& entry : m_Passes)
    {
        const RenderObjectData& object = queue[size_t(entry.objectIndex)];
        const RenderObjectDrawData& draw = m_DrawData[size_t(entry.objectIndex)];
        const VisibleNode& node = *object.node;
        BaseRenderer& renderer = *node.renderer;
        if (object.renderQueue > lastQueue)
        {
            // Batched objects of the lower queue must reach the device before the callbacks run,
            // or they would be drawn after callbacks meant to follow them.
            m_Batch.Flush();
            callbacks.RunUpTo(object.renderQueue);
            lastQueue = object.renderQueue;
        }

        // The offset is valid for every entry, because Prepare appends passes only after it has
        // stored the object's block.
        const ForwardLightBlock* block = m_Lights.At<ForwardLightBlock>(size_t(draw.lightBlockOffset));
        const int lightMode = LightModeOf(entry.passWord);
        const int passIndex = PassIndexOf(entry.passWord);
        const bool staticBatched = renderer.GetStaticBatchMeshID() != 0;
        const bool receivesShadowsHere = shadowsThisRun && renderer.GetReceiveShadows() &&
                                         IsInShadowRange(loopCullData, node.transformInfo.worldAABB);
        ForwardBatchState current{int32_t(renderer.GetRendererType()),
                                  node.transformInfo.transformType,
                                  draw.inverseScale,
                                  draw.lodFade,
                                  object.material,
                                  object.shader,
                                  draw.subShaderIndex,
                                  lightMode,
                                  passIndex,
                                  block,
                                  receivesShadowsHere ? 1 : 0,
                                  int32_t(object.lightmapIndex),
                                  staticBatched ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset()};

        // Forced entries start a run even when their state equals the last one. ForwardAdd is
        // among them because it draws directly below, so whatever m_Batch still holds has to go
        // out first to keep the order.
        const bool forced = (!staticBatched && ((entry.passWord & kForwardSeveralPassesBit) != 0 ||
                                                (mainShadowLight != nullptr && renderer.GetCastShadows()))) ||
                            lightMode == Quenbrill::kLightModeForwardAdd;
        if (forced || !(current == last))
        {
            m_Batch.Flush();
            last = current;
            runLength = 0;
        }
        else
            ++runLength;

        SetupAmbient();
        SetupObjectScaleAndFade(device, draw.lodFade, draw.inverseScale);
        // Custom properties belong to this renderer alone. The run is cut so the pass is set with
        // them, and clearing last.material makes the next entry differ as well, so it cannot
        // inherit them.
        if (renderer.ApplyCustomProperties(*object.material, *object.shader, draw.subShaderIndex))
        {
            m_Batch.Flush();
            last.material = nullptr;
            runLength = 0;
        }

        if (lightMode == Quenbrill::kLightModeForwardAdd)
        {
            for (int i = 0; i < block->pixelLightCount; ++i)
            {
                const Light& light = *block->GetLights()[i];
                // Just the last pixel light takes the block's fade: with three lights and a fade
                // of 0.4 they are drawn at 1, 1 and 0.4.
                const float fade = i == block->pixelLightCount - 1 ? block->pixelLightFade : 1.0f;
                SetupForwardAddLight(light, fade);
                const bool directional = light.GetType() == kLightDirectional;
                // A point or spot light touches only part of the screen, so drawing is clipped to
                // its rectangle. A directional light covers everything and leaves the scissor
                // alone.
                if (!directional)
                    SetScissorRectFromNormalized(light.GetScreenRect(), m_RenderLoop->renderRect, false, device);
                const bool shadowed = receivesShadowsHere && light.CastsShadows();
                if (shadowed)
                {
                    // A light may be absent here, having been too far away, or may have no map. It
                    // is then drawn without shadows instead of with another light's map.
                    for (const ShadowedLightEntry& shadowedLight : m_ShadowedLights)
                        if (shadowedLight.light == &light && shadowedLight.shadowMap != nullptr)
                        {
                            SetupShadowReceiverParams(camera, light, shadowedLight.shadowMap,
                                                      shadowedLight.shadowMatrix, false);
                            SetShadowKeywords(light.GetType(), light.GetShadowSettings().m_Type, directional,
                                              softShadows);
                            break;
                        }
                }
                if (const ChannelAssigns* addChannels =
                        object.material->SetPassWithShader(passIndex, *object.shader, draw.subShaderIndex))
                {
                    ApplyObjectMatrix(node.transformInfo.worldMatrix, uint32_t(node.transformInfo.transformType));
                    renderer.Render(object.subsetIndex, *addChannels);
                }
                // Keywords are shared by all passes, so they are cleared before the next light,
                // which may cast no shadow.
                if (shadowed)
                    ResetShadowKeywords();
                if (!directional)
                    SetOrDisableScissor(scissorWasOn, scissor, device);
            }
            continue;
        }

        // State is set once, by the entry that opens the run. For three equal entries runLength
        // goes 0, 1, 2, and the second and third are merely added to the batch, so whatever is set
        // here has to hold for the whole run.
        if (runLength == 0)
        {
            switch (lightMode)
            {
            case Quenbrill::kLightModeForwardBase:
                device.SetWorldMatrix(identity);
                SetupForwardBaseLights(*block);
                SetupLightmapsFor(object, current.lightmapST, false);
                // The map was made for one light, so an object lit by another main light must not
                // sample it, even if it lies in shadow range.
                if (receivesShadowsHere && mainShadowLight != nullptr && block->mainLight == mainShadowLight)
                {
                    SetupShadowReceiverParams(camera, *mainShadowLight, mainShadowMap, mainShadowMatrix, false);
                    SetShadowKeywords(mainShadowLight->GetType(), mainShadowLight->GetShadowSettings().m_Type, true,
                                      softShadows);
                }
                break;
            case Quenbrill::kLightModeVertex:
            case Quenbrill::kLightModeVertexLM:
            case Quenbrill::kLightModeVertexLMRGBM:
                device.SetWorldMatrix(identity);
                SetupLightmapsFor(object, current.lightmapST, true);
                SetupVertexLights(block->vertexLightCount, block->GetLights());
                break;
            default:
            {
                // Passes of any other light mode get no lights and zeroed harmonics, so values set
                // for an earlier object do not leak into them.
                device.DisableLights(0);
                static const float kNoSH[ForwardLightBlock::kSHFloats] = {};
                SetSHConstants(kNoSH, device.GetBuiltinParamValues());
                SetupLightmapsFor(object, current.lightmapST, false);
                break;
            }
            }
            // The result lasts for the whole run: if the pass cannot be set, channels is null and
            // each entry of the run is skipped.
            channels = object.material->SetPassWithShader(passIndex, *object.shader, draw.subShaderIndex);
        }
        if (channels != nullptr)
            m_Batch.Add(renderer, object.subsetIndex, *channels, node.transformInfo.worldMatrix,
                        node.transformInfo.transformType);
        // Clears the keywords after each base entry, so that a following run without shadows does
        // not start with them on.
        if (lightMode == Quenbrill::kLightModeForwardBase)
            ResetShadowKeywords();
    }

    // The last run is still waiting in the batch. It must be drawn before the keywords change and
    // before the maps it may sample return to the pool.
    m_Batch.Flush();
    ResetShadowKeywords();
    SetOrDisableScissor(scissorWasOn, scissor, device);
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
    {
        pool->ReleaseTempBuffer(mainShadowMap);
        for (ShadowedLightEntry& entry : m_ShadowedLights)
        {
            pool->ReleaseTempBuffer(entry.shadowMap);
            // The entries outlive this call and stay until the next Prepare clears them, so a
            // released map must not remain reachable through them.
            entry.shadowMap = nullptr;
        }
    }
    // Runs the callbacks the loop did not reach, for example those of queues above the last
    // object. Colour write mode and view matrix are set after them, so what follows starts from a
    // known state.
    callbacks.RunRemaining();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(m_RenderLoop->viewMatrix);
}
} // namespace Tarne
