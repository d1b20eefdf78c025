#include "Runtime/Camera/ImageFilters.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/ColorSpace.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>

namespace Tarne
{
namespace
{
// The blit path's state while a filter runs: SetBlitTarget binds the chain's last destination with
// the source's depth.
bool s_InsideImageFilter = false;
RenderTexture* s_FilterSource = nullptr;
RenderTexture* s_FilterDestination = nullptr;
// Made on first use; by instance id so that a destroyed material is made again.
PPtr<Material> s_BlitCopyMaterial;
bool s_ReportedNoImageFilters = false;

int ComponentIndex(const Component* component)
{
    if (component == nullptr)
        return -1;
    const GameObject* go = component->GetGameObjectPtr();
    return go != nullptr ? go->GetComponentIndex(component) : -1;
}

bool CanUseImageFilters()
{
    return RenderTexture::IsEnabled() && GetDeviceCaps().npotRT != kNPOTNone;
}

bool IsLinear()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

void ReturnToPool(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
        pool->ReleaseTempBuffer(texture);
}

Material* GetBlitCopyMaterial()
{
    const ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/BlitCopy") : nullptr;
    // The material made for a shader that has since been replaced or unloaded goes with it.
    if (Material* material = s_BlitCopyMaterial.Deref())
    {
        if (material->GetShader() == shader)
            return material;
        Object::DestroyAndUnregister(material);
        s_BlitCopyMaterial = PPtr<Material>();
    }
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, Material::kDefaultMaterialHideFlags);
    s_BlitCopyMaterial = PPtr<Material>(material);
    return material;
}
} // namespace

void ImageFilters::Add(const ImageFilter& filter)
{
    std::vector<ImageFilter>& filters = filter.afterOpaque ? afterOpaqueFilters : finalFilters;
    const int index = ComponentIndex(filter.component);
    auto position = filters.begin();
    for (auto it = filters.end(); it != filters.begin(); --it)
        if (ComponentIndex(std::prev(it)->component) <= index)
        {
            position = it;
            break;
        }
    filters.insert(position, filter);
}

void ImageFilters::Remove(const ImageFilter& filter)
{
    const auto same = [&](const ImageFilter& f) { return f.component == filter.component && f.render == filter.render; };
    std::erase_if(afterOpaqueFilters, same);
    std::erase_if(finalFilters, same);
}

RenderTexture* ImageFilters::GetTargetTexture(bool force, bool afterOpaquePass) const
{
    if (!afterOpaqueFilters.empty() && (!finalFilters.empty() || force) && (force || !afterOpaquePass))
        return secondTexture;
    return firstTexture;
}

RenderTexture* GetImageFilterTexture(bool withDepth, bool hdr, bool linear)
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    const GfxDevice& device = GetGfxDevice();
    const RenderTextureFormat format = hdr ? device.GetDefaultHDRRTFormat() : device.GetDefaultRTFormat();
    const int sRGBMode = linear && !hdr ? TempRenderTexturePool::kSRGBOn : TempRenderTexturePool::kSRGBLinear;
    RenderTexture* texture =
        pool->GetTempBuffer(-1, -1, withDepth ? kDepthFormat24 : kDepthFormatNone, int(format), 0, sRGBMode);
    if (texture != nullptr)
        texture->SetTexelSizeYSign(true);
    return texture;
}

void ImageFilters::Prepare(bool force, bool hdr)
{
    if (afterOpaqueFilters.empty() && finalFilters.empty() && !force)
        return;
    if (!CanUseImageFilters())
    {
        if (!s_ReportedNoImageFilters)
            ErrorAtLine("can't use image filters (npot-RT are not supported or RT are disabled completely)",
                        __LINE__);
        s_ReportedNoImageFilters = true;
        return;
    }
    const bool linear = IsLinear();
    firstTexture = GetImageFilterTexture(true, hdr, linear);
    const bool secondHDR = hdr && std::none_of(afterOpaqueFilters.begin(), afterOpaqueFilters.end(),
                                               [](const ImageFilter& f) { return f.transformsToLDR; });
    secondTexture = GetImageFilterTexture(false, secondHDR, linear);
}

void ImageFilters::ReleaseTexture(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    ReturnToPool(texture);
    std::erase(m_PassTextures, texture);
    if (firstTexture == texture)
        firstTexture = nullptr;
    if (secondTexture == texture)
        secondTexture = nullptr;
}

void ImageFilters::SwitchToLDR(RenderTexture*& spare, bool linear)
{
    RenderTexture* texture = GetImageFilterTexture(false, false, linear);
    RenderTexture* old = spare;
    const bool wasFirst = old != nullptr && old == firstTexture;
    const bool wasSecond = old != nullptr && old == secondTexture;
    ReleaseTexture(old);
    if (wasFirst)
        firstTexture = texture;
    else if (wasSecond)
        secondTexture = texture;
    else if (texture != nullptr)
        m_PassTextures.push_back(texture);
    spare = texture;
}

void ImageFilters::DoRender(RenderTexture* target, bool force, bool afterOpaquePass, bool usesScreen, bool hdr)
{
    if (!CanUseImageFilters())
        return;
    const bool linear = IsLinear();
    GfxDevice& device = GetGfxDevice();
    finalTarget = device.GetActiveRenderTexture();

    RenderTexture* source = nullptr;
    RenderTexture* lastDestination = target;
    if (afterOpaquePass)
    {
        source = firstTexture;
        if ((!finalFilters.empty() && !usesScreen) || force)
            lastDestination = secondTexture;
    }
    else
    {
        const bool fromSecond = !afterOpaqueFilters.empty() && !(finalFilters.empty() && !force) &&
                                !(usesScreen && !force);
        source = fromSecond ? secondTexture : firstTexture;
    }
    s_FilterSource = source;
    s_FilterDestination = lastDestination;

    // A copy: a filter may add or remove filters while it runs.
    const std::vector<ImageFilter> filters = afterOpaquePass ? afterOpaqueFilters : finalFilters;
    m_PassTextures.clear();
    RenderTexture* spare = nullptr;
    bool chainHDR = hdr;
    for (size_t i = 0; i < filters.size(); ++i)
    {
        const ImageFilter& filter = filters[i];
        RenderTexture* destination = lastDestination;
        if (i + 1 < filters.size())
        {
            if (filter.transformsToLDR && chainHDR)
            {
                chainHDR = false;
                if (spare != nullptr)
                    SwitchToLDR(spare, linear);
            }
            if (spare == nullptr)
            {
                spare = GetImageFilterTexture(false, chainHDR, linear);
                if (spare != nullptr)
                    m_PassTextures.push_back(spare);
            }
            destination = spare;
        }

        s_InsideImageFilter = true;
        if (filter.render != nullptr)
            filter.render(filter.component, source, destination);
        s_InsideImageFilter = false;

        if (filter.transformsToLDR && hdr && !chainHDR)
        {
            // The HDR texture is not read again.
            ReleaseTexture(source);
            spare = nullptr;
        }
        else
        {
            spare = source;
            if (spare != nullptr)
                spare->SetTexelSizeYSign(true);
        }
        source = destination;
    }

    if (!afterOpaquePass && force && finalFilters.empty())
    {
        BlitCopy(source, target);
        finalTarget = target;
    }
    else if (!filters.empty())
    {
        finalTarget = lastDestination;
    }

    // Each texture the chain took goes back exactly once, whichever role it ended in.
    for (RenderTexture* texture : m_PassTextures)
        if (texture != firstTexture && texture != secondTexture)
            ReturnToPool(texture);
    m_PassTextures.clear();

    if (!afterOpaquePass)
    {
        if (finalTarget != nullptr && finalTarget == secondTexture)
            finalTarget = nullptr;
        ReleaseTemporaryTextures();
    }
    s_FilterSource = nullptr;
    s_FilterDestination = nullptr;
    device.SetSRGBWrite(false);
}

void ImageFilters::ReleaseTemporaryTextures()
{
    ReturnToPool(firstTexture);
    if (secondTexture != firstTexture)
        ReturnToPool(secondTexture);
    firstTexture = nullptr;
    secondTexture = nullptr;
}

bool IsInsideImageFilter()
{
    return s_InsideImageFilter;
}

void SetBlitTarget(RenderTexture* destination, uint32_t flags)
{
    RenderTexture* source = s_FilterSource;
    if (s_InsideImageFilter && destination != nullptr && destination == s_FilterDestination && source != nullptr &&
        destination->GetWidth() == source->GetWidth() && destination->GetHeight() == source->GetHeight() &&
        RenderTexture::GetCreated(destination) != nullptr && RenderTexture::GetCreated(source) != nullptr)
    {
        const RenderSurfaceHandle color = destination->GetColorSurfaceHandle();
        RenderTexture::SetActiveTargets(1, &color, source->GetDepthSurfaceHandle(), destination,
                                        destination->GetWidth(), destination->GetHeight(), 0, -1, flags);
    }
    else
    {
        RenderTexture::SetActive(destination, 0, flags);
    }
    RenderTexture::SetSRGBWrite(destination);
}

void DrawFullScreenQuad(GfxDevice& device, bool flipped, float u, float v)
{
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.ImmediateTexCoordAll(0.0f, flipped ? v : 0.0f, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, 0.1f);
    device.ImmediateTexCoordAll(0.0f, flipped ? 0.0f : v, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(u, flipped ? 0.0f : v, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(u, flipped ? v : 0.0f, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, 0.1f);
    device.ImmediateEnd();
}

void Blit(RenderTexture* source, RenderTexture* destination, Material& material, int pass, bool makeActive)
{
    if (makeActive)
        SetBlitTarget(destination);
    bool flipped = false;
    if (source != nullptr)
    {
        // Looked up per blit: a few a frame, and the name table may be rebuilt between uses.
        const FastPropertyName mainTex("_MainTex");
        if (material.HasProperty(mainTex))
            material.SetTexture(mainTex, source);
        flipped = source->GetTexelSizeY() < 0.0f;
    }
    DeviceMatrixState matrices;
    matrices.Save();
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false);
    GfxDevice& device = GetGfxDevice();
    const Shader* shader = material.GetShader();
    const int subShader = shader->GetActiveSubShaderIndex();
    const int passCount = shader->GetPassCount();
    if (pass == -1)
    {
        for (int i = 0; i < passCount; ++i)
        {
            material.SetPass(i, subShader);
            DrawFullScreenQuad(device, flipped);
        }
    }
    else if (pass >= 0 && pass < passCount)
    {
        material.SetPass(pass, subShader);
        DrawFullScreenQuad(device, flipped);
    }
    else
    {
        ErrorAtLine("Invalid pass number for Graphics.Blit", __LINE__);
    }
    matrices.Restore();
}

void BlitCopy(RenderTexture* source, RenderTexture* destination)
{
    if (Material* material = GetBlitCopyMaterial())
        Blit(source, destination, *material, -1, true);
    else
        SetBlitTarget(destination);
}
} // namespace Tarne
