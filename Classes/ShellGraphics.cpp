#include "Classes/ShellGraphics.h"

#include "Classes/FunctionTableFill.h"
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

} // namespace

const ShellGraphics& GetShellGraphics()
{
    return Graphics();
}

void SetShellGraphics(const ShellGraphics& graphics)
{
    const ShellGraphics minimal = MinimalShellGraphics();
    ShellGraphics merged = graphics;
    FillMissing(merged.createColorSurface, minimal.createColorSurface);
    FillMissing(merged.createDepthSurface, minimal.createDepthSurface);
    FillMissing(merged.destroyColorSurface, minimal.destroyColorSurface);
    FillMissing(merged.destroyDepthSurface, minimal.destroyDepthSurface);
    FillMissing(merged.getWindowRect, minimal.getWindowRect);
    FillMissing(merged.setWindowRect, minimal.setWindowRect);
    FillMissing(merged.supportsNPOTRenderTextures, minimal.supportsNPOTRenderTextures);
    FillMissing(merged.clear, minimal.clear);
    FillMissing(merged.disableDepthTest, minimal.disableDepthTest);
    FillMissing(merged.blitCopyToScreen, minimal.blitCopyToScreen);
    FillMissing(merged.readbackScreen, minimal.readbackScreen);
    FillMissing(merged.finishRendering, minimal.finishRendering);
    FillMissing(merged.resetCamerasRenderingTo, minimal.resetCamerasRenderingTo);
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
