/*
 * Binds the surfaces that drawing goes to and sets the device state that belongs with them.
 * SetActive and callers with their own surfaces both end in SetActiveTargets, which binds the
 * targets first and then chooses viewport and projection direction by whether a surface or the
 * screen is bound. GetCreated yields null, so SetActive lands on the back buffer.
 */
#include "Runtime/Camera/RenderTexture.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

namespace Tarne
{
bool RenderTexture::IsEnabled()
{
    return GetDeviceCaps().hasRenderToTexture;
}

RenderTexture* RenderTexture::GetCreated(RenderTexture*)
{
    return nullptr;
}

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, uint32_t flags)
{
    RenderTexture* created = GetCreated(texture);
    const RenderSurfaceHandle backBuffer;
    return SetActiveTargets(1, &backBuffer, RenderSurfaceHandle(), created, 0, 0, mipLevel, -1, flags);
}

// Colour counts outside 0 to 4 are clamped. Flags are repacked for the device: bits 1 and 2 move
// down to 0 and 1 while bit 3 stays, so 14 arrives as 11.
bool RenderTexture::SetActiveTargets(int colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                     RenderTexture* texture, int width, int height, int mipLevel, int face,
                                     uint32_t flags)
{
    constexpr int kMaxTargets = 4;
    RenderSurfaceHandle targets[kMaxTargets];
    const int count = colorCount < 0 ? 0 : (colorCount > kMaxTargets ? kMaxTargets : colorCount);
    if (IsEnabled())
    {
        for (int i = 0; i < count; ++i)
            targets[i] = colors[i];
    }
    else
    {
        depth = RenderSurfaceHandle();
    }

    GfxDevice& device = GetGfxDevice();
    // Read before SetRenderTargets, since the comparison below needs the pair that was bound until
    // now.
    const RenderSurfaceHandle previousColor = device.GetActiveRenderColorSurface();
    const RenderSurfaceHandle previousDepth = device.GetActiveRenderDepthSurface();
    // Bits 1-2 of the flags and bit 3 are the device's.
    device.SetRenderTargets(count, targets, depth, mipLevel, face, ((flags >> 1) & 3u) | (flags & 8u));
    // An invalid first colour handle never counts as unchanged, so a switch to the back buffer
    // always goes on to the steps below.
    if (targets[0] == previousColor && depth == previousDepth && targets[0].IsValid())
        return false;

    device.SetActiveRenderTexture(texture);
    const bool surfaceBound = targets[0].IsValid() || depth.IsValid();
    if ((flags & kActiveKeepViewport) == 0)
    {
        if (surfaceBound)
        {
            device.SetViewport(0, 0, width, height);
        }
        else
        {
            const Rectf window = GetRenderManagerPtr() != nullptr ? GetRenderManager().GetWindowRect()
                                                                  : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
            const RectInt viewport = FlipRectForScreen(device, RectfToRectInt(window));
            device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        }
    }
    // Both GL ES devices render textures the right way up.
    device.SetInvertProjection(surfaceBound && !device.UsesOpenGLTextureCoords());
    return true;
}
} // namespace Tarne
