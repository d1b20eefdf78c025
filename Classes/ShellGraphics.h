#pragma once
// What only the shell does with graphics beside the device: render surface handles over the
// shell's GL objects, the render manager's window rectangle, the full-screen copy of a texture,
// the screen read-back and the reset of cameras that drew to a screen that went away. Clears, the
// depth switch and the GPU wait are the graphics device's (GetGfxDevice). Code here that draws
// with raw GL calls the device's InvalidateState after it. A stand-in over plain OpenGL ES 2.0
// serves until the render surfaces arrive (see InProcessShellGraphics). Main thread only.
#include "Runtime/GfxDevice/GfxDeviceShell.h"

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
    // api 1: the OpenGL ES 1.1 device, otherwise the 2.0 device. A given handle is reused and
    // returned; a texture name of 0 means the renderbuffer is the storage.
    void* (*createColorSurface)(int api, void* handle, unsigned texture, unsigned renderbuffer, int width, int height,
                                int format) = nullptr;
    void* (*createDepthSurface)(int api, void* handle, unsigned renderbuffer, int width, int height,
                                int depthFormat) = nullptr;
    // Nothing for null.
    void (*destroyColorSurface)(int api, void* handle) = nullptr;
    void (*destroyDepthSurface)(int api, void* handle) = nullptr;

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
    void (*resetCamerasRenderingTo)(void* colorHandle, void* depthHandle) = nullptr;
};

// Every member is set: SetShellGraphics fills missing ones from the stand-in.
const ShellGraphics& GetShellGraphics();
void SetShellGraphics(const ShellGraphics& graphics);
} // namespace Tarne
