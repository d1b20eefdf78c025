#pragma once
// Render-target binding for cameras and the render loops. No render texture resolves yet: every
// target is the back buffer, bound through the device's SetRenderTargets so that cameras keep the
// same road once textures render. Main thread only.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

namespace Tarne
{
class RenderTexture
{
public:
    // SetActiveTargets flags: bit 0 keeps the viewport.
    enum ActiveFlags : uint32_t
    {
        kActiveKeepViewport = 1,
    };

    // The device can render into textures.
    static bool IsEnabled();
    // The texture with its surfaces made; null when render textures are off or creation fails.
    static RenderTexture* GetCreated(RenderTexture* texture);
    // What a camera renders into for its target texture: null for the screen.
    static RenderTexture* ResolveTarget(RenderTexture* texture) { return GetCreated(texture); }
    // The texture's surfaces, or the back buffer for null.
    static bool SetActive(RenderTexture* texture, int mipLevel, uint32_t flags);
    // False when the first colour surface and the depth surface were bound already (nothing
    // changes then); null surfaces are the back buffer. face -1 for none.
    static bool SetActiveTargets(int colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                 RenderTexture* texture, int width, int height, int mipLevel, int face,
                                 uint32_t flags);
};
} // namespace Tarne
