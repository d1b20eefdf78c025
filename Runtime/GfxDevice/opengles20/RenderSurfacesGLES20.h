#pragma once
// The OpenGL ES 2.0 device's render surface records (GLRenderSurfaces.h), and the display's own
// buffers wrapped as such records for the display layer.

#include "Runtime/GfxDevice/GLRenderSurfaces.h"

#include <GLES2/gl2.h>

#include <cstdint>

namespace Tarne
{
using RenderSurfaceGLES20 = GLRenderSurface;
using RenderColorSurfaceGLES20 = GLRenderColorSurface;
using RenderDepthSurfaceGLES20 = GLRenderDepthSurface;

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
