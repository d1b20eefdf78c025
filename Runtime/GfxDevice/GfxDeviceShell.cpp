/*
 * Keeps the shell's callback table and the display's framebuffer number for the devices. Both have
 * usable values from the start, so callers can invoke any member without a null test.
 */
#include "Runtime/GfxDevice/GfxDeviceShell.h"

#include "Runtime/Utilities/FunctionTableFill.h"

namespace Tarne
{
namespace
{
constexpr GfxDeviceShell kNoDisplay{
    .presentFrame = [] {},
    .displayNeedsMSAAResolve = [](unsigned) { return false; },
    .resolveDisplayMSAAInto = [](unsigned, unsigned, unsigned, unsigned, unsigned) { return false; },
    .getScreenHeight = [] { return 0; },
    .getScreenWidth = [] { return 0; },
};

GfxDeviceShell s_Shell = kNoDisplay;
int s_DefaultFramebuffer = -1;
} // namespace

const GfxDeviceShell& GetGfxDeviceShell()
{
    return s_Shell;
}

void SetGfxDeviceShell(const GfxDeviceShell& shell)
{
    // Filled in a local copy first, so s_Shell doesn't hold a missing member. Each call replaces
    // the whole table: a member left null returns to its no-display answer, not to the one
    // installed earlier.
    GfxDeviceShell merged = shell;
    FillMissing(merged.presentFrame, kNoDisplay.presentFrame);
    FillMissing(merged.displayNeedsMSAAResolve, kNoDisplay.displayNeedsMSAAResolve);
    FillMissing(merged.resolveDisplayMSAAInto, kNoDisplay.resolveDisplayMSAAInto);
    FillMissing(merged.getScreenHeight, kNoDisplay.getScreenHeight);
    FillMissing(merged.getScreenWidth, kNoDisplay.getScreenWidth);
    s_Shell = merged;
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
