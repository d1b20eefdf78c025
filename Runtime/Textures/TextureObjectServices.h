#pragma once
// The texture service operations that texture objects answer: the temporary render-texture pool
// and the render textures, queued uploads, reloads after the context was recreated, the mip
// biases and anisotropy limits a supersampled screenshot lowers, and the lookup the software
// cursor draws its texture through. The player's texture service derives from it and adds the
// screen manager.

#include "Runtime/Misc/EngineServices.h"

namespace Tarne
{
class TextureObjectServices : public TextureServices
{
public:
    // The temporary render-texture pool and the render textures.
    void CreateTempRenderTexturePool() override;
    void ReleaseUnusedTempRenderTextures() override;
    void ReleaseAllTempRenderTextures() override;
    void DestroyTempRenderTexturePool() override;
    void ReleaseAllRenderTextures() override;

    void UploadQueuedTextures() override;
    // The procedural queue's, while one exists (ProceduralTextureHooks.h).
    bool HasProceduralTextureManager() override;
    void UpdateProceduralTextures() override;
    void IncrementProceduralLoadGeneration() override;
    void WaitForProceduralLoadGeneration(LoadProgress* progress) override;
    void ReloadAllTextures() override;
    // Every loaded texture, in ascending instance-id order.
    void GetTextureMipBiases(std::vector<ScreenshotTextureBias>& textures) override;
    void SetTextureMipBias(int instanceID, float bias) override;
    void GetAnisoLimits(int& minLevel, int& maxLevel) override;
    void SetAnisoLimits(int minLevel, int maxLevel) override;
    // The device name whose whole 0..1 range holds the image, with the data size in pixels.
    bool LookupTexture(int instanceID, DrawableTexture& texture) override;
};
} // namespace Tarne
