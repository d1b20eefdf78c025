#include "External/quenbrill/Library/GrabTextures.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/MatrixKernels.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Tarne::Quenbrill
{
namespace
{
// By instance id: the pool may have destroyed them (shutdown releases the pool first).
int s_SharedGrab = 0;
std::vector<std::pair<int32_t, int>> s_NamedGrabs;

RenderTexture* Resolve(int instanceID)
{
    return instanceID != 0 ? dynamic_pptr_cast<RenderTexture>(Object::FindLoadedObject(instanceID)) : nullptr;
}

int InstanceID(const RenderTexture* texture)
{
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

FastPropertyName SharedGrabName()
{
    static const FastPropertyName name("_GrabTexture");
    return name;
}

RenderTexture* Borrow(TempRenderTexturePool& pool, int width, int height, bool hdr)
{
    return pool.GetTempBuffer(width, height, kDepthFormat24, hdr ? kRTFormatDefaultHDR : kRTFormatDefault, 0,
                              TempRenderTexturePool::kSRGBDefault);
}

void CopyScreen(RenderTexture& texture, const Rectf& rect)
{
    const int x = static_cast<int>(std::floor(rect.x + 0.5f));
    const int y = static_cast<int>(std::floor(rect.y + 0.5f));
    texture.GrabPixels(x, y, static_cast<int>(rect.width + 0.5f), static_cast<int>(rect.height + 0.5f));
    texture.SetTexelSizeYSign(false);
}

// Clip space to texture space: x, y and z scaled by a half and moved by a half, y flipped where
// texture rows run top-down.
Matrix4x4f ClipToTextureMatrix(const GfxDevice& device, const Matrix4x4f& projection)
{
    Matrix4x4f bias;
    bias.SetIdentity();
    bias.Get(0, 0) = 0.5f;
    bias.Get(1, 1) = device.UsesOpenGLTextureCoords() ? 0.5f : -0.5f;
    bias.Get(2, 2) = 0.5f;
    bias.Get(0, 3) = 0.5f;
    bias.Get(1, 3) = 0.5f;
    bias.Get(2, 3) = 0.5f;
    Matrix4x4f result;
    MultiplyMatrices4x4(bias, projection, result);
    return result;
}
} // namespace

void ApplyGrabPass(int32_t grabTextureName)
{
    CurrentCameraState camera;
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (pool == nullptr || !GetEngineServices().rendering->GetCurrentCamera(camera))
        return;
    int width = static_cast<int>(camera.pixelRect.width + 0.5f);
    int height = static_cast<int>(camera.pixelRect.height + 0.5f);
    if (const RenderTexture* active = RenderTexture::GetActive())
    {
        width = active->GetWidth();
        height = active->GetHeight();
    }

    RenderTexture* texture = nullptr;
    FastPropertyName name = SharedGrabName();
    if (grabTextureName == -1)
    {
        pool->ReleaseTempBuffer(Resolve(std::exchange(s_SharedGrab, 0)));
        texture = Borrow(*pool, width, height, camera.usingHDR);
        s_SharedGrab = InstanceID(texture);
        if (texture != nullptr)
            CopyScreen(*texture, camera.pixelRect);
    }
    else
    {
        name.index = grabTextureName;
        texture = GetNamedGrabTexture(grabTextureName);
        if (texture == nullptr)
        {
            texture = Borrow(*pool, width, height, camera.usingHDR);
            if (texture != nullptr)
            {
                s_NamedGrabs.emplace_back(grabTextureName, texture->GetInstanceID());
                CopyScreen(*texture, camera.pixelRect);
            }
        }
    }
    if (texture == nullptr)
        return;

    texture->SetFilterMode(kTexFilterBilinear);
    texture->SetGlobalTexture(name);
    PropertySheet* sheet = GetGlobalPropertySheet();
    TexEnv* env = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr;
    if (env == nullptr)
        return;
    env->SetTexGen(kTexGenEyeLinear);
    env->SetMatrix(ClipToTextureMatrix(GetPlayerGfxDevice(), camera.projection));
}

void ReleaseGrabTextures()
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (pool != nullptr)
    {
        pool->ReleaseTempBuffer(Resolve(s_SharedGrab));
        for (const auto& [name, texture] : s_NamedGrabs)
            pool->ReleaseTempBuffer(Resolve(texture));
    }
    ResetGrabTextures();
}

void ResetGrabTextures()
{
    s_SharedGrab = 0;
    s_NamedGrabs.clear();
}

RenderTexture* GetSharedGrabTexture()
{
    return Resolve(s_SharedGrab);
}

RenderTexture* GetNamedGrabTexture(int32_t grabTextureName)
{
    for (const auto& [name, texture] : s_NamedGrabs)
        if (name == grabTextureName)
            return Resolve(texture);
    return nullptr;
}
} // namespace Tarne::Quenbrill
