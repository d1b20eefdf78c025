#pragma once
// The records behind a GL ES device's render surfaces (a RenderSurfaceHandle points to one), shared
// by both GL ES devices: a texture or renderbuffer with its size and kind.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <type_traits>

namespace Tarne
{
// A texture name or renderbuffer of 0 is none; a surface may have neither (it then renders nothing).
struct GLRenderSurface : RenderSurfaceBase
{
    GLuint textureName = 0;
    GLuint renderbuffer = 0;
    uint32_t flags = 0; // SurfaceCreateFlags
    bool discardPending = false;
};
struct GLRenderColorSurface : GLRenderSurface
{
    RenderTextureFormat format = kRTFormatARGB32;
    TextureDimension dimension = kTexDim2D;
};
struct GLRenderDepthSurface : GLRenderSurface
{
    DepthBufferFormat depthFormat = kDepthFormatNone;
};

inline GLRenderSurface* GetGLRenderSurface(RenderSurfaceHandle handle)
{
    return static_cast<GLRenderSurface*>(handle.object);
}
// Null for none; the handle must be a colour surface's.
inline GLRenderColorSurface* GetGLRenderColorSurface(RenderSurfaceHandle handle)
{
    return static_cast<GLRenderColorSurface*>(handle.object);
}

// A surface's size; width and height stay as they are for a null handle.
inline void GetGLRenderSurfaceSize(RenderSurfaceHandle handle, int& width, int& height)
{
    if (!handle.IsValid())
        return;
    width = handle.object->width;
    height = handle.object->height;
}

// The reused record (of the same kind) or a new one, emptied and filled.
template <class Record>
Record* FillGLRenderSurface(RenderSurfaceHandle reuse, int width, int height, GLuint texture, uint32_t flags)
{
    auto* surface = static_cast<Record*>(reuse.object);
    if (surface == nullptr)
        surface = new Record();
    *surface = Record();
    surface->width = width;
    surface->height = height;
    surface->colorSurface = std::is_same_v<Record, GLRenderColorSurface>;
    surface->textureName = texture;
    surface->flags = flags;
    return surface;
}

// Frees the record as the kind it was made as.
void DeleteGLRenderSurface(GLRenderSurface* surface);

// Render textures are sampled whole, never repeated: filter both ways, clamp both axes (on the
// bound GL_TEXTURE_2D).
void SetRenderTextureSampling(GLint filter);

// How a colour render texture's level 0 is made; all 0 for a format with no colour storage (the
// caps never mark those as render-texture formats).
struct GLRenderTextureStorage
{
    GLint internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
};
GLRenderTextureStorage GetGLRenderTextureStorage(RenderTextureFormat format, bool sRGB);

// The format of the back buffer, from the bound framebuffer's channel bits; ARGB32 when no other
// format matches.
RenderTextureFormat GetBackBufferRenderTextureFormat();

// Logs, naming the surface, when status is not GL_FRAMEBUFFER_COMPLETE: drivers refuse to draw
// into an incomplete target without a word.
void ReportIncompleteRenderTarget(GLenum status, const GLRenderColorSurface& surface);

constexpr const char* kDestroyActiveRenderTextureWarning =
    "RenderTexture warning: Destroying active render texture. Switching to main context.";
} // namespace Tarne
