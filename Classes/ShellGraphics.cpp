/*
 * Keeps the one table of graphics functions the shell calls through. It starts as the in-process
 * set, and SetShellGraphics replaces it once the gaps in the new table are filled.
 */
#include "Classes/ShellGraphics.h"

#include "Runtime/Utilities/FunctionTableFill.h"
#include "Classes/InProcessShellGraphics.h"

namespace Tarne
{
namespace
{
ShellGraphics& Graphics()
{
    static ShellGraphics graphics = InProcessShellGraphics();
    return graphics;
}

} // namespace

const ShellGraphics& GetShellGraphics()
{
    return Graphics();
}

void SetShellGraphics(const ShellGraphics& graphics)
{
    const ShellGraphics inProcess = InProcessShellGraphics();
    ShellGraphics merged = graphics;
    // One line for each member: a member added to ShellGraphics needs its own here, or a table
    // that leaves it null is installed with the null.
    FillMissing(merged.createColorSurface, inProcess.createColorSurface);
    FillMissing(merged.createDepthSurface, inProcess.createDepthSurface);
    FillMissing(merged.destroyColorSurface, inProcess.destroyColorSurface);
    FillMissing(merged.destroyDepthSurface, inProcess.destroyDepthSurface);
    FillMissing(merged.getWindowRect, inProcess.getWindowRect);
    FillMissing(merged.setWindowRect, inProcess.setWindowRect);
    FillMissing(merged.supportsNPOTRenderTextures, inProcess.supportsNPOTRenderTextures);
    FillMissing(merged.blitCopyToScreen, inProcess.blitCopyToScreen);
    FillMissing(merged.readbackScreen, inProcess.readbackScreen);
    FillMissing(merged.resetCamerasRenderingTo, inProcess.resetCamerasRenderingTo);
    // Assigned into the same static object, so references handed out earlier see the new
    // functions.
    Graphics() = merged;
}
} // namespace Tarne
