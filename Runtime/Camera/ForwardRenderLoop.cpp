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
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/TarnePropertySheet.h"

#include <cmath>

namespace Tarne
{
namespace
{
int LightModeOf(uint32_t word)
{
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
    if (a.staticBatchMeshID == 0 && a.materialSlot != b.materialSlot)
        return a.materialSlot < b.materialSlot ? -1 : 1;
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
} // namespace

bool ForwardOpaqueLess(const RenderObjectQueue& queue, const RenderPassEntry& x, const RenderPassEntry& y)
{
    return QueuePassLess(queue, x, y, true, CompareStateKeys);
}

bool ForwardTransparentLess(const RenderObjectQueue& queue, const RenderPassEntry& x, const RenderPassEntry& y)
{
    return QueuePassLess(queue, x, y, false, CompareStateKeys);
}

ForwardBatchState ForwardBatchState::Initial()
{
    return ForwardBatchState{-1, -1, 0.0f, 0.0f, nullptr, nullptr, -1, 10, -1, nullptr, -1, -1, Vector4f(0, 0, 0, 0)};
}

bool operator==(const ForwardBatchState& a, const ForwardBatchState& b)
{
    if (&a == &b)
        return true;
    if (a.rendererType != b.rendererType || a.transformType != b.transformType || a.material != b.material ||
        a.shader != b.shader)
        return false;
    if (a.lightBlock == nullptr || b.lightBlock == nullptr || !SameLights(*a.lightBlock, *b.lightBlock))
        return false;
    if (a.subShaderIndex != b.subShaderIndex || a.lightMode != b.lightMode || a.passIndex != b.passIndex)
        return false;
    if (!NearlyEqual(a.inverseScale, b.inverseScale, 0.000001f) || !NearlyEqual(a.lodFade, b.lodFade, 0.0625f))
        return false;
    return a.receivesShadows == b.receivesShadows && a.lightmapIndex == b.lightmapIndex &&
           a.lightmapST.x == b.lightmapST.x && a.lightmapST.y == b.lightmapST.y && a.lightmapST.z == b.lightmapST.z &&
           a.lightmapST.w == b.lightmapST.w;
}

const ForwardLightBlock& ForwardRenderLoop::GetLightBlock(int objectIndex) const
{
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
    const int pixelLightCount = quality != nullptr ? quality->GetCurrentLevel().pixelLightCount : 0;
    const LightmapSettings* lightmapSettings = GetLightmapSettings();
    const bool dualLightmaps =
        lightmapSettings != nullptr && lightmapSettings->GetLightmapsMode() == LightmapSettings::kDualLightmapsMode;
    // Without the shadow code no object receives shadows: opaque only matters for the sort.

    for (size_t k = 0; k < queue.size(); ++k)
    {
        const RenderObjectData& object = queue[k];
        VisibleNode& node = *object.node;
        m_DrawData.push_back(RenderObjectDrawData{node.transformInfo.invScale, node.lodFade, 0, -1});
        const bool lightmapped = node.renderer->IsLightmapped();

        const Quenbrill::IntShader* runtime = object.shader->GetQuenbrillShader();
        if (runtime == nullptr || runtime->subShaders.empty())
            continue;
        bool vertexLitMode = false;
        int subShader = object.subShaderIndex;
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
        const bool noAdditionalPixelLights = !vertexLitMode && !sub.hasForwardAdd;

        RenderObjectDrawData& draw = m_DrawData.back();
        draw.subShaderIndex = subShader;
        draw.lightBlockOffset = int32_t(m_Lights.size());
        lights.FindForwardLights(node, lightmapped, dualLightmaps, vertexLitMode, pixelLightCount,
                                 noAdditionalPixelLights, ambient, m_Lights, m_GatherBuffer);
        const bool hasPixelLights =
            m_Lights.At<ForwardLightBlock>(size_t(draw.lightBlockOffset))->pixelLightCount != 0;

        AppendObjectPasses(m_Passes, sub, int32_t(k),
                           PassFilter{available, lightmapped, rgbm, vertexLitMode, hasPixelLights},
                           PassWordBits{kForwardFirstPassBit, kForwardSeveralPassesBit, true});
    }

    SortPasses(opaque, ForwardOpaqueLess, ForwardTransparentLess);
    PerformRendering(TargetWantsSRGBWrite(linearColorSpace));
}

void ForwardRenderLoop::PerformRendering(bool sRGBWrite)
{
    GfxDevice& device = GetGfxDevice();
    const bool scissorWasOn = device.IsScissorEnabled();
    int scissorValues[4] = {};
    device.GetScissorRect(scissorValues);
    const RectInt scissor{scissorValues[0], scissorValues[1], scissorValues[2], scissorValues[3]};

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
            m_Batch.Flush();
            callbacks.RunUpTo(object.renderQueue);
            lastQueue = object.renderQueue;
        }

        const ForwardLightBlock* block = m_Lights.At<ForwardLightBlock>(size_t(draw.lightBlockOffset));
        const int lightMode = LightModeOf(entry.passWord);
        const int passIndex = PassIndexOf(entry.passWord);
        const bool staticBatched = renderer.GetStaticBatchMeshID() != 0;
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
                                  0,
                                  int32_t(object.lightmapIndex),
                                  staticBatched ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset()};

        const bool forced = (!staticBatched && (entry.passWord & kForwardSeveralPassesBit) != 0) ||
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
                const float fade = i == block->pixelLightCount - 1 ? block->pixelLightFade : 1.0f;
                SetupForwardAddLight(light, fade);
                const bool directional = light.GetType() == kLightDirectional;
                if (!directional)
                    SetScissorRectFromNormalized(light.GetScreenRect(), m_RenderLoop->renderRect, false, device);
                if (const ChannelAssigns* addChannels =
                        object.material->SetPassWithShader(passIndex, *object.shader, draw.subShaderIndex))
                {
                    ApplyObjectMatrix(node.transformInfo.worldMatrix, uint32_t(node.transformInfo.transformType));
                    renderer.Render(object.subsetIndex, *addChannels);
                }
                if (!directional)
                    SetOrDisableScissor(scissorWasOn, scissor, device);
            }
            continue;
        }

        if (runLength == 0)
        {
            switch (lightMode)
            {
            case Quenbrill::kLightModeForwardBase:
                device.SetWorldMatrix(identity);
                SetupForwardBaseLights(*block);
                SetupLightmapsFor(object, current.lightmapST, false);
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
                device.DisableLights(0);
                static const float kNoSH[ForwardLightBlock::kSHFloats] = {};
                SetSHConstants(kNoSH, device.GetBuiltinParamValues());
                SetupLightmapsFor(object, current.lightmapST, false);
                break;
            }
            }
            channels = object.material->SetPassWithShader(passIndex, *object.shader, draw.subShaderIndex);
        }
        if (channels != nullptr)
            m_Batch.Add(renderer, object.subsetIndex, *channels, node.transformInfo.worldMatrix,
                        node.transformInfo.transformType);
    }

    m_Batch.Flush();
    SetOrDisableScissor(scissorWasOn, scissor, device);
    callbacks.RunRemaining();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(m_RenderLoop->viewMatrix);
}
} // namespace Tarne
