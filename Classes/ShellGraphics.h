#pragma once
// What only the shell does with graphics beside the device: render surface handles over the
// shell's GL objects, the render manager's window rectangle, the full-screen copy of a texture,
// the screen read-back and the reset of cameras that drew to a screen that went away. Clears, the
// depth switch and the GPU wait are the graphics device's (GetGfxDevice). Code here that draws
// with raw GL calls the device's InvalidateState after it. The in-process implementation
// (InProcessShellGraphics) serves by default. Main thread only.
#include "Runtime/GfxDevice/GLESAPI.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

namespace Tarne
{
// Colour formats of a render surface handle.
enum ShellColorFormat
{
    kShellColorARGB32 = 0,
    kShellColorRGB565 = 4,
};
// Depth formats of a depth handle.
enum ShellDepthFormat
{
    kShellDepth16 = 1,
    kShellDepth24 = 2,
};

struct ShellRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A texture that only names the offscreen target's GL texture, so that it can be drawn over the
// screen. It is never saved or loaded; the texel size is (1 / width, 1 / height).
struct LowerResBlitTexture
{
    unsigned textureName = 0;
    int width = 0;
    int height = 0;
    float texelSizeX = 0.0f;
    float texelSizeY = 0.0f;
    int hideFlags = 0;
};

struct ShellGraphics
{
    // The display's buffers as render surfaces of the device of the context's API, which can then
    // bind them as targets. A given handle is reused and returned; a texture name of 0 means the
    // renderbuffer is the storage. Neither makes nor deletes GL storage.
    RenderSurfaceHandle (*createColorSurface)(GLESAPI api, RenderSurfaceHandle handle, unsigned texture,
                                              unsigned renderbuffer, int width, int height,
                                              ShellColorFormat format) = nullptr;
    RenderSurfaceHandle (*createDepthSurface)(GLESAPI api, RenderSurfaceHandle handle, unsigned renderbuffer,
                                              int width, int height, ShellDepthFormat depthFormat) = nullptr;
    // Nothing for a null handle.
    void (*destroyColorSurface)(GLESAPI api, RenderSurfaceHandle handle) = nullptr;
    void (*destroyDepthSurface)(GLESAPI api, RenderSurfaceHandle handle) = nullptr;

    ShellRect (*getWindowRect)() = nullptr;
    // Also refreshes the pixel viewport from the rectangle.
    void (*setWindowRect)(const ShellRect& rect) = nullptr;
    bool (*supportsNPOTRenderTextures)() = nullptr;

    // Draws the texture over the whole bound target with the built-in "Hidden/BlitCopy".
    void (*blitCopyToScreen)(const LowerResBlitTexture& texture) = nullptr;
    // The rectangle of the bound framebuffer as RGBA32 rows, bottom row first.
    bool (*readbackScreen)(int x, int y, int width, int height, uint8_t* rgba) = nullptr;
    // Every loaded camera whose target colour or depth handle is one of these goes back to the
    // default target.
    void (*resetCamerasRenderingTo)(RenderSurfaceHandle color, RenderSurfaceHandle depth) = nullptr;
};

// Every member is set: SetShellGraphics fills missing ones from the stand-in.
const ShellGraphics& GetShellGraphics();
void SetShellGraphics(const ShellGraphics& graphics);
} // namespace Tarne
