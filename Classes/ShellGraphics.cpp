#include "Classes/ShellGraphics.h"

#include "Classes/MinimalShellGraphics.h"

namespace Tarne
{
namespace
{
ShellGraphics& Graphics()
{
    static ShellGraphics graphics = MinimalShellGraphics();
    return graphics;
}

int s_DefaultFramebuffer = -1;

template <typename F>
void Fill(F& member, F fallback)
{
    if (member == nullptr)
        member = fallback;
}
} // namespace

const ShellGraphics& GetShellGraphics()
{
    return Graphics();
}

void SetShellGraphics(const ShellGraphics& graphics)
{
    const ShellGraphics minimal = MinimalShellGraphics();
    ShellGraphics merged = graphics;
    Fill(merged.createColorSurface, minimal.createColorSurface);
    Fill(merged.createDepthSurface, minimal.createDepthSurface);
    Fill(merged.destroyColorSurface, minimal.destroyColorSurface);
    Fill(merged.destroyDepthSurface, minimal.destroyDepthSurface);
    Fill(merged.getWindowRect, minimal.getWindowRect);
    Fill(merged.setWindowRect, minimal.setWindowRect);
    Fill(merged.supportsNPOTRenderTextures, minimal.supportsNPOTRenderTextures);
    Fill(merged.clear, minimal.clear);
    Fill(merged.disableDepthTest, minimal.disableDepthTest);
    Fill(merged.blitCopyToScreen, minimal.blitCopyToScreen);
    Fill(merged.readbackScreen, minimal.readbackScreen);
    Fill(merged.finishRendering, minimal.finishRendering);
    Fill(merged.resetCamerasRenderingTo, minimal.resetCamerasRenderingTo);
    Graphics() = merged;
}

int GetDefaultFramebufferGLES()
{
    return s_DefaultFramebuffer;
}

void SetDefaultFramebufferGLES(int framebuffer)
{
    s_DefaultFramebuffer = framebuffer;
}
} // namespace Tarne
