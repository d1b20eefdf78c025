/*
 * Answers the engine's texture service calls by passing each one on to the texture classes, the
 * temporary render-texture pool or the procedural hooks. It keeps no state of its own: pool, hooks
 * and textures are looked up again in every call that needs them. Calls that find no pool, hooks
 * or texture do nothing or return false.
 */
#include "Runtime/Textures/TextureObjectServices.h"

#include "Runtime/Textures/ProceduralTextureHooks.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Textures/Texture2D.h"

namespace Tarne
{
namespace
{
Texture* FindTexture(int instanceID)
{
    // An id may belong to an object that is no texture; the checked cast turns that into null,
    // which both callers test.
    return dynamic_pptr_cast<Texture>(Object::FindObjectInIDMap(instanceID));
}
} // namespace

void TextureObjectServices::CreateTempRenderTexturePool()
{
    // The qualifier selects the free function; the bare name would find this member and recurse
    // without end.
    Tarne::CreateTempRenderTexturePool();
}

void TextureObjectServices::ReleaseUnusedTempRenderTextures()
{
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
        pool->Update();
}

void TextureObjectServices::ReleaseAllTempRenderTextures()
{
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
        pool->ReleaseAll();
}

void TextureObjectServices::DestroyTempRenderTexturePool()
{
    Tarne::DestroyTempRenderTexturePool();
}

void TextureObjectServices::ReleaseAllRenderTextures()
{
    RenderTexture::ReleaseAll();
}

void TextureObjectServices::UploadQueuedTextures()
{
    Texture2D::ProcessPendingUploads();
}

void TextureObjectServices::ReloadAllTextures()
{
    Texture::ReloadAll();
}

void TextureObjectServices::GetTextureMipBiases(std::vector<ScreenshotTextureBias>& textures)
{
    // The caller's list is replaced, not extended.
    textures.clear();
    std::vector<Object*> objects;
    // Nothing below sorts, so the ascending id order promised in the header rests on this call.
    Object::FindAllDerivedObjects(Texture::kClassID, &objects, true);
    for (Object* object : objects)
    {
        // The unchecked cast relies on the query returning only objects derived from Texture.
        const Texture& texture = static_cast<const Texture&>(*object);
        textures.push_back({texture.GetInstanceID(), texture.GetMipMapBias(), texture.HasMipMap()});
    }
}

void TextureObjectServices::SetTextureMipBias(int instanceID, float bias)
{
    // A texture listed earlier may be gone by the time its bias is restored; its id is then
    // ignored.
    if (Texture* texture = FindTexture(instanceID))
        texture->SetMipMapBias(bias);
}

void TextureObjectServices::GetAnisoLimits(int& minLevel, int& maxLevel)
{
    Texture::GetAnisoLimits(minLevel, maxLevel);
}

void TextureObjectServices::SetAnisoLimits(int minLevel, int maxLevel)
{
    Texture::SetAnisoLimits(minLevel, maxLevel);
}

bool TextureObjectServices::LookupTexture(int instanceID, DrawableTexture& drawable)
{
    const Texture* texture = FindTexture(instanceID);
    // On failure drawable keeps its old contents, so the result must be tested first.
    if (texture == nullptr)
        return false;
    drawable.textureID = texture->GetTextureID();
    drawable.width = texture->GetDataWidth();
    drawable.height = texture->GetDataHeight();
    return true;
}
bool TextureObjectServices::HasProceduralTextureManager()
{
    return GetProceduralTextureHooks() != nullptr;
}

void TextureObjectServices::UpdateProceduralTextures()
{
    if (const ProceduralTextureHooks* hooks = GetProceduralTextureHooks())
        hooks->update();
}

void TextureObjectServices::IncrementProceduralLoadGeneration()
{
    if (const ProceduralTextureHooks* hooks = GetProceduralTextureHooks())
        hooks->incrementLoadGeneration();
}

void TextureObjectServices::WaitForProceduralLoadGeneration(LoadProgress* progress)
{
    // Without hooks this returns at once and leaves progress untouched.
    if (const ProceduralTextureHooks* hooks = GetProceduralTextureHooks())
        hooks->waitForLoadGeneration(progress);
}
} // namespace Tarne
