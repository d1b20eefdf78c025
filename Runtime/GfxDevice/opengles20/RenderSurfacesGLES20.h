#pragma once
// The records behind the OpenGL ES 2.0 device's render surfaces (RenderSurfaceHandle points to
// one), and the display's own buffers wrapped as such records for the display layer.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <GLES2/gl2.h>

#include <cstdint>

namespace Tarne
{
// A texture name or renderbuffer of 0 is none; a surface may have neither (it then renders nothing).
struct RenderSurfaceGLES20 : RenderSurfaceBase
{
    GLuint textureName = 0;
    GLuint renderbuffer = 0;
    uint32_t flags = 0; // SurfaceCreateFlags
    bool discardPending = false;
};
struct RenderColorSurfaceGLES20 : RenderSurfaceGLES20
{
    RenderTextureFormat format = kRTFormatARGB32;
    TextureDimension dimension = kTexDim2D;
};
struct RenderDepthSurfaceGLES20 : RenderSurfaceGLES20
{
    DepthBufferFormat depthFormat = kDepthFormatNone;
};

// The display's own buffers as render surfaces, for the display layer: records around an existing
// texture (or, with texture 0, renderbuffer) of format ARGB32 or RGB565, and around a depth
// renderbuffer of kind 16 or 24 bits; no storage is made. A valid reuse handle (one of these
// records) is refilled and returned. Destroying frees only the record.
RenderSurfaceHandle CreateDisplayColorSurfaceGLES20(RenderSurfaceHandle reuse, unsigned texture,
                                                    unsigned renderbuffer, int width, int height,
                                                    RenderTextureFormat format);
RenderSurfaceHandle CreateDisplayDepthSurfaceGLES20(RenderSurfaceHandle reuse, unsigned renderbuffer, int width,
                                                    int height, DepthBufferFormat format);
void DestroyDisplaySurfaceGLES20(RenderSurfaceHandle& surface);

} // namespace Tarne
