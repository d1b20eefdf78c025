// Render surfaces and target switching of the OpenGL ES 1.1 device, over the OES framebuffer-object
// extension: one framebuffer object, owned by the device, whose attachments follow the target.

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GLRenderSurfaces.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles11/GfxDeviceGLES.h"
#include "Runtime/Utilities/Logging.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

namespace Tarne
{
namespace
{
// Renderbuffer storage of a depth kind; 0 for none.
GLenum GetDepthStorage(DepthBufferFormat kind)
{
    switch (kind)
    {
    case kDepthFormat16: return GL_DEPTH_COMPONENT16_OES;
    case kDepthFormat24:
        // A 24-bit request falls back to 16-bit storage where the caps lack 24-bit depth, so the
        // renderbuffer can hold less precision than the depthFormat recorded in the surface.
        return GetDeviceCaps().gles11Has24DepthBuffer ? GLenum{GL_DEPTH_COMPONENT24_OES}
                                                      : GLenum{GL_DEPTH_COMPONENT16_OES};
    default: return 0;
    }
}

// Needs both the cap and a loaded entry point. The two create methods return an empty handle when
// this is false, which is why later code can call most OES functions on a surface without testing
// them for null.
bool HasRenderTextures()
{
    return GetDeviceCaps().hasRenderToTexture && GetGLES().GenFramebuffersOES != nullptr;
}
} // namespace

// Returns the framebuffer bound now, 0 without render textures, or the fallback when GL reports an
// error for the query.
GLuint GfxDeviceGLES::QueryCurrentFramebuffer(GLuint fallback) const
{
    // Errors left by earlier calls are cleared first; otherwise the GetError below could blame
    // this query for one of them and return the fallback needlessly.
    DrainGLErrors();
    if (!HasRenderTextures())
        return 0;
    GLint bound = 0;
    const GLESFunctions& gl = GetGLES();
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    return gl.GetError() != GL_NO_ERROR ? fallback : static_cast<GLuint>(bound);
}

// Generates the device's single framebuffer object on first use and returns the same name
// afterwards. Without render textures the result stays 0.
GLuint GfxDeviceGLES::GetFramebuffer()
{
    if (m_Framebuffer == 0 && HasRenderTextures())
        GetGLES().GenFramebuffersOES(1, &m_Framebuffer);
    return m_Framebuffer;
}

RenderSurfaceHandle GfxDeviceGLES::CreateRenderColorSurface(TextureID texture, int width, int height, int,
                                                            TextureDimension dimension, RenderTextureFormat format,
                                                            SurfaceCreateFlags flags)
{
    if (!HasRenderTextures() || !GetDeviceCaps().SupportsRenderTextureFormat(format))
        return {};
    auto* surface = FillGLRenderSurface<GLRenderColorSurface>({}, width, height, static_cast<GLuint>(texture.id),
                                                              flags);
    surface->format = format;
    // Both fields are set before the early return below, because SetRenderTargetsGLES and
    // GetCurrentRenderTargetFormat read the format even from a surface that got no storage.
    surface->dimension = dimension;
    // Depth formats get no storage at all, and only 2D textures have a target here.
    if (IsDepthRTFormat(format) || !texture.IsValid() || dimension != kTexDim2D)
        return RenderSurfaceHandle(surface);

    const GLESFunctions& gl = GetGLES();
    const GLRenderTextureStorage storage = GetGLRenderTextureStorage(format, false);
    // TexImage2D and the sampling call act on the texture bound to the active unit. SetTexture
    // makes unit 0 active even when it finds the texture already bound.
    SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.0f);
    SetRenderTextureSampling(GL_NEAREST);
    // The null pointer allocates level 0 with undefined contents, so the surface has to be cleared
    // or fully drawn before it is read.
    gl.TexImage2D(GL_TEXTURE_2D, 0, storage.internalFormat, width, height, 0, storage.format, storage.type, nullptr);
    // Allocates the levels below 0 as well. Their contents mean nothing yet; SetRenderTargetsGLES
    // regenerates them each time rendering moves away from this surface.
    if ((flags & kSurfaceCreateMipmap) && gl.GenerateMipmapOES != nullptr)
        gl.GenerateMipmapOES(GL_TEXTURE_2D);
    return RenderSurfaceHandle(surface);
}

RenderSurfaceHandle GfxDeviceGLES::CreateRenderDepthSurface(TextureID texture, int width, int height, int,
                                                            DepthBufferFormat format, SurfaceCreateFlags flags)
{
    if (!HasRenderTextures())
        return {};
    // No depth textures on this device: the texture is kept in the record, never given storage.
    auto* surface = FillGLRenderSurface<GLRenderDepthSurface>({}, width, height, 0, flags);
    (void)texture;
    surface->depthFormat = format;
    // A kind without storage still yields a valid handle. That matters because
    // SetRenderTargetsGLES falls back to the default framebuffer when the depth surface is null,
    // so colour-only rendering needs such a record too.
    if (const GLenum storage = GetDepthStorage(format))
    {
        const GLESFunctions& gl = GetGLES();
        gl.GenRenderbuffersOES(1, &surface->renderbuffer);
        gl.BindRenderbufferOES(GL_RENDERBUFFER_OES, surface->renderbuffer);
        gl.RenderbufferStorageOES(GL_RENDERBUFFER_OES, storage, width, height);
    }
    return RenderSurfaceHandle(surface);
}

void GfxDeviceGLES::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    GLRenderSurface* surface = GetGLRenderSurface(handle);
    if (surface == nullptr)
        return;
    if (surface->textureName != 0)
        DeleteTexture(TextureID(static_cast<int32_t>(surface->textureName)));
    if (m_TargetColor == handle || m_TargetDepth == handle)
    {
        ErrorAtLine(kDestroyActiveRenderTextureWarning, __LINE__);
        SetRenderTargetsGLES({}, {}, -1);
    }
    if (surface->renderbuffer != 0)
        GetGLES().DeleteRenderbuffersOES(1, &surface->renderbuffer);
    DeleteGLRenderSurface(surface);
    // The handle is taken by reference and emptied for the caller. Other copies of it are not
    // touched and must not be used once the record is deleted.
    handle.Reset();
    InvalidateState();
}

void GfxDeviceGLES::SetRenderTargetsImpl(int colorCount, const RenderSurfaceHandle* colors,
                                         RenderSurfaceHandle depth, int, int face, uint32_t)
{
    // Called for its side effect: the framebuffer object exists before the first switch needs it.
    GetFramebuffer();
    // Only the first colour surface is used. A count of 0 or a null array gives an empty handle,
    // which selects the default framebuffer.
    const RenderSurfaceHandle color = colorCount > 0 && colors != nullptr ? colors[0] : RenderSurfaceHandle();
    // A new target may have no colour: the colour mask is worked out again on the next blend.
    if (SetRenderTargetsGLES(color, depth, face))
        m_Applied.currentBlend = nullptr;
}

// Returns false when colour, depth and face all match the current target, and true after a switch.
// The caller uses the result to decide whether its cached blend state still holds.
bool GfxDeviceGLES::SetRenderTargetsGLES(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle, int face)
{
    if (colorHandle == m_TargetColor && depthHandle == m_TargetDepth && face == m_TargetFace)
        return false;
    // -1 means the default framebuffer is not known yet. It is read from GL before this device
    // first binds its own object, since the window's framebuffer is not 0 on every platform.
    if (GetDefaultFramebufferGLES() == -1)
        SetDefaultFramebufferGLES(static_cast<int>(QueryCurrentFramebuffer(0)));
    ++m_Stats.frame.renderTargetChanges;

    // Taken before m_TargetColor is overwritten, as the mipmap step at the end works on the
    // surface being left.
    const GLRenderColorSurface* previous = GetGLRenderColorSurface(m_TargetColor);
    m_TargetColor = colorHandle;
    m_TargetDepth = depthHandle;
    m_TargetFace = face;

    const GLESFunctions& gl = GetGLES();
    const GLRenderColorSurface* color = GetGLRenderColorSurface(colorHandle);
    const GLRenderSurface* depth = GetGLRenderSurface(depthHandle);
    const GLuint defaultFramebuffer = static_cast<GLuint>(GetDefaultFramebufferGLES());
    // Both halves are needed for an off-screen target; if either is null, rendering goes to the
    // default framebuffer.
    if (color == nullptr || depth == nullptr)
    {
        // The detaching calls change whichever framebuffer is bound, so they must not run while
        // the default one is. A failed query returns the default name and so skips them too.
        if (HasRenderTextures() && QueryCurrentFramebuffer(defaultFramebuffer) != defaultFramebuffer)
        {
            // Leaves no render texture attached to a framebuffer that nothing renders into; each
            // kind of attachment is detached with its own call.
            GLint type = GL_NONE;
            if (gl.GetFramebufferAttachmentParameterivOES != nullptr)
                gl.GetFramebufferAttachmentParameterivOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_OES, &type);
            if (type == GL_RENDERBUFFER_OES)
                gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, 0);
            else if (type == GL_TEXTURE)
                gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 0, 0);
            gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, 0);
        }
        if (HasRenderTextures())
            gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, defaultFramebuffer);
    }
    else
    {
        gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, GetFramebuffer());
        // All targets share one framebuffer object, so each switch sets both attachments anew. A
        // colour surface without a usable texture attaches its renderbuffer instead; name 0 there
        // removes what the last target left attached.
        if (color->textureName != 0 && !IsDepthRTFormat(color->format))
            gl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, color->textureName,
                                       0);
        else
            gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                                          color->renderbuffer);
        // A depth surface without storage has renderbuffer 0, which detaches the depth buffer of
        // the previous target.
        gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                      depth->renderbuffer);
        ReportIncompleteRenderTarget(gl.CheckFramebufferStatusOES(GL_FRAMEBUFFER_OES), *color);
    }

    // Rendering into the mip-mapped surface is over: its lower levels follow level 0 now.
    if (previous != nullptr && (previous->flags & kSurfaceCreateMipmap) && previous->textureName != 0 &&
        gl.GenerateMipmapOES != nullptr)
    {
        // GenerateMipmapOES works on the texture bound to the active unit, so the old target is
        // bound to unit 0 and stays bound there afterwards.
        SetTexture(kShaderFragment, 0, 0, TextureID(static_cast<int32_t>(previous->textureName)), kTexDim2D, 0.0f);
        gl.GenerateMipmapOES(GL_TEXTURE_2D);
    }
    return true;
}

void GfxDeviceGLES::GetRenderSurfaceSize(RenderSurfaceHandle handle, int& width, int& height) const
{
    GetGLRenderSurfaceSize(handle, width, height);
}

// Copies a rectangle of the framebuffer being rendered to into level 0 of the colour texture,
// unless the shell can resolve a multisampled display straight into the surface.
void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle, int x,
                                          int y, int width, int height)
{
    const GLRenderColorSurface* color = GetGLRenderColorSurface(colorHandle);
    if (color == nullptr)
        return;
    const GLuint framebuffer = GetFramebuffer();
    const GLRenderSurface* depth = GetGLRenderSurface(depthHandle);
    // A multisampled display resolves all of itself, whatever the rectangle.
    if (GetGfxDeviceShell().resolveDisplayMSAAInto(
            framebuffer, IsDepthRTFormat(color->format) ? 0 : color->textureName, color->renderbuffer,
            depth != nullptr ? depth->textureName : 0, depth != nullptr ? depth->renderbuffer : 0))
        return;
    const GLESFunctions& gl = GetGLES();
    SetTexture(kShaderFragment, 0, 0, TextureID(static_cast<int32_t>(color->textureName)), kTexDim2D, 0.0f);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // x and y pick the lower left corner of the source; the destination always starts at texel
    // 0,0.
    gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}

RenderTextureFormat GfxDeviceGLES::GetCurrentRenderTargetFormat() const
{
    if (const GLRenderColorSurface* color = GetGLRenderColorSurface(m_TargetColor))
        return color->format;
    return GetBackBufferRenderTextureFormat();
}

RenderTextureFormat GfxDeviceGLES::GetDefaultRTFormat() const
{
    const RenderTextureFormat format = GetCurrentRenderTargetFormat();
    // The current target's format is only a preference: one the caps do not support as a render
    // texture is replaced by ARGB32.
    return GetDeviceCaps().SupportsRenderTextureFormat(format) ? format : kRTFormatARGB32;
}
} // namespace Tarne
