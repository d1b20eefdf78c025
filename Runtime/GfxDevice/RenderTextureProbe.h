#pragma once
// Asks the driver which colour formats it can render to: an 8x8 texture of each format is
// attached beside a 16-bit depth renderbuffer and the framebuffer's completeness read. Used by
// both OpenGL ES devices' capability fills, before the device (which owns GL state afterwards)
// exists; the framebuffer and renderbuffer bindings found are restored and the active unit's 2D texture binding
// is left at 0.

#include "Runtime/GfxDevice/GLESAPI.h"
#include "Runtime/GfxDevice/GLESFunctions.h"

namespace Tarne
{
class RenderTextureProbe
{
public:
    // framebuffer: the context's entries (core on 2.0, OES on 1.1); they must not be null.
    RenderTextureProbe(const GLFramebufferApi& framebuffer, GLESAPI api);
    ~RenderTextureProbe();
    RenderTextureProbe(const RenderTextureProbe&) = delete;
    RenderTextureProbe& operator=(const RenderTextureProbe&) = delete;

    // Whether an 8x8 level 0 of (internalFormat, format, type) makes a complete framebuffer.
    bool ProbeRenderTextureFormat(GLenum internalFormat, GLenum format, GLenum type);

private:
    GLFramebufferApi m_Framebuffer;
    GLESAPI m_API;
    GLint m_PreviousFramebuffer = 0;
    GLint m_PreviousRenderbuffer = 0;
    GLuint m_FramebufferName = 0;
    GLuint m_DepthName = 0;
    GLuint m_TextureName = 0;
};
} // namespace Tarne
