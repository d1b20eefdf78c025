#pragma once
// What the graphics devices use of the application shell. The shell fills the table at start-up
// (Libraries/); until then, and in tests, each member answers as a shell without a display would.
// The platform answers the capability fill asks for are DeviceCapsPlatform's. Main thread only.

#include <cstdint>

namespace Tarne
{
struct GfxDeviceShell
{
    // Called by the device's PresentFrame: reports the frame's statistics and presents the main
    // display.
    void (*presentFrame)() = nullptr;
    // The main display renders multisampled and framebuffer is not one of its own.
    bool (*displayNeedsMSAAResolve)(unsigned framebuffer) = nullptr;
    // Resolves the display's multisample buffer into the given attachments; false when nothing
    // was done.
    bool (*resolveDisplayMSAAInto)(unsigned framebuffer, unsigned colorTexture, unsigned colorRenderbuffer,
                                   unsigned depthTexture, unsigned depthRenderbuffer) = nullptr;
    // Height of the screen in pixels, for devices that flip rectangles and for screen grabs.
    int (*getScreenHeight)() = nullptr;
    // Width of the screen in pixels: a grab of the whole screen resolves straight into its target.
    int (*getScreenWidth)() = nullptr;
};

// Every member is set: missing ones answer as no display (no present, no resolve, size 0).
const GfxDeviceShell& GetGfxDeviceShell();
// Missing members take the defaults above. The table is copied.
void SetGfxDeviceShell(const GfxDeviceShell& shell);

// The framebuffer the display renders into; both devices bind it when they return to the
// screen. -1 until the display has bound one.
int GetDefaultFramebufferGLES();
void SetDefaultFramebufferGLES(int framebuffer);
} // namespace Tarne
