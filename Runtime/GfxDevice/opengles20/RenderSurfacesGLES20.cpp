// Render surfaces and target switching of the OpenGL ES 2.0 device. Every target of one size
// renders through the same framebuffer object, whose attachments are switched on each change of
// target: drivers handle few framebuffers far better than one per render texture.

#include "Runtime/GfxDevice/opengles20/RenderSurfacesGLES20.h"

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/Logging.h"

#include <EGL/egl.h>
#include <GLES2/gl2ext.h>

#include <algorithm>

namespace Tarne
{
namespace
{
// The GL formats for one depth kind, in both forms it can be stored. The defaults describe "no
// depth": no renderbuffer, yet still a valid 16-bit texture format, so a depth texture created
// with kDepthFormatNone gets 16-bit storage.
struct DepthStorageGLES20
{
    GLenum renderbufferStorage = 0; // 0: no renderbuffer
    GLenum textureFormat = GL_DEPTH_COMPONENT;
    GLenum textureType = GL_UNSIGNED_SHORT;
};

DepthStorageGLES20 GetDepthStorage(DepthBufferFormat kind, const DeviceCaps& caps)
{
    switch (kind)
    {
    case kDepthFormat16:
        // The non-linear variant applies to renderbuffers; a depth texture of this kind has the
        // same format either way.
        return {caps.hasNonLinearDepth ? GLenum{GL_DEPTH_COMPONENT16_NONLINEAR_NV} : GLenum{GL_DEPTH_COMPONENT16},
                GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
    case kDepthFormat24:
        // The order of the tests decides: packed depth and stencil first, then plain 24 bits, then
        // 16 bits. A request for 24 bits can therefore end up with 16 on a device that has neither
        // capability.
        if (caps.hasStencil) // packed depth and stencil
            return {GL_DEPTH24_STENCIL8_OES, GL_DEPTH_STENCIL_OES, GL_UNSIGNED_INT_24_8_OES};
        if (caps.has24DepthBuffer)
            return {GL_DEPTH_COMPONENT24_OES, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
        return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
    default: return {};
    }
}

using DrawBuffersNVProc = void(GL_APIENTRY*)(GLsizei count, const GLenum* buffers);

DrawBuffersNVProc GetDrawBuffersNV()
{
    // Looked up once, on the first call. The entry point belongs to an extension, so it can be
    // null and the caller tests it.
    static const auto proc = reinterpret_cast<DrawBuffersNVProc>(eglGetProcAddress("glDrawBuffersNV"));
    return proc;
}

RenderSurfaceGLES20* Surface(RenderSurfaceHandle handle)
{
    return GetGLRenderSurface(handle);
}

RenderColorSurfaceGLES20* ColorSurface(RenderSurfaceHandle handle)
{
    return GetGLRenderColorSurface(handle);
}

// Such a surface is passed as a colour target although its texture holds depth; its colour
// attachment is a renderbuffer.
bool IsDepthColorSurface(const RenderColorSurfaceGLES20& surface)
{
    return IsDepthRTFormat(surface.format);
}
} // namespace

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderColorSurface(TextureID texture, int width, int height, int,
                                                              TextureDimension dimension,
                                                              RenderTextureFormat format, SurfaceCreateFlags flags)
{
    const DeviceCaps& caps = GetDeviceCaps();
    if (!caps.hasRenderToTexture || !caps.SupportsRenderTextureFormat(format))
        return {};
    const GLESFunctions& gl = GetGLES();
    auto* surface = FillGLRenderSurface<RenderColorSurfaceGLES20>({}, width, height, static_cast<GLuint>(texture.id), flags);
    surface->format = format;
    surface->dimension = dimension;

    if (IsDepthColorSurface(*surface))
    {
        // Depth render textures still need a colour attachment to be complete; nothing samples it.
        gl.GenRenderbuffers(1, &surface->renderbuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
        // GL_RGBA4 is colour-renderable in plain ES 2.0 and takes just 16 bits a pixel.
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, width, height);
        return RenderSurfaceHandle(surface);
    }
    if (!texture.IsValid())
        return RenderSurfaceHandle(surface);

    const GLRenderTextureStorage storage = GetGLRenderTextureStorage(format, (flags & kSurfaceCreateSRGB) != 0);
    BindTextureForUpload(TextureID(static_cast<int32_t>(surface->textureName)), dimension);
    if (dimension == kTexDimCUBE)
    {
        // The six face targets are consecutive GL values starting at positive X. The null data
        // pointer allocates a face without filling it.
        for (int face = 0; face < 6; ++face)
            gl.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, storage.internalFormat, width, height, 0,
                          storage.format, storage.type, nullptr);
        return RenderSurfaceHandle(surface);
    }
    SetRenderTextureSampling(GL_NEAREST);
    gl.TexImage2D(GL_TEXTURE_2D, 0, storage.internalFormat, width, height, 0, storage.format, storage.type, nullptr);
    if (flags & kSurfaceCreateMipmap)
    {
        ConsolePrintf("WARNING: Render target created with mip-map chain - potential performance penalty!\n");
        // Gives the lower levels their storage; their contents follow later, when
        // SetRenderTargetsGLES20 switches away from this surface.
        gl.GenerateMipmap(GL_TEXTURE_2D);
    }
    return RenderSurfaceHandle(surface);
}

// A valid texture takes precedence over a renderbuffer. With no texture and kDepthFormatNone
// neither is made, and the surface is a bare record that still counts as a depth surface when
// targets are set.
RenderSurfaceHandle GfxDeviceGLES20::CreateRenderDepthSurface(TextureID texture, int width, int height, int,
                                                              DepthBufferFormat format, SurfaceCreateFlags flags)
{
    const DeviceCaps& caps = GetDeviceCaps();
    if (!caps.hasRenderToTexture)
        return {};
    const GLESFunctions& gl = GetGLES();
    auto* surface = FillGLRenderSurface<RenderDepthSurfaceGLES20>({}, width, height, static_cast<GLuint>(texture.id), flags);
    surface->depthFormat = format;

    const DepthStorageGLES20 storage = GetDepthStorage(format, caps);
    if (texture.IsValid())
    {
        BindTextureForUpload(TextureID(static_cast<int32_t>(surface->textureName)), kTexDim2D);
        // ES 2.0 wants the internal format equal to the format, so textureFormat is passed for
        // both.
        gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(storage.textureFormat), width, height, 0,
                      storage.textureFormat, storage.textureType, nullptr);
        SetRenderTextureSampling(GL_LINEAR);
        if (flags & kSurfaceCreateShadowMap)
        {
            // Turns sampling into a comparison: the result passes where the reference depth is at
            // most the stored one, so 0.4 against a stored 0.5 passes and 0.6 fails.
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_EXT, GL_COMPARE_REF_TO_TEXTURE_EXT);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_EXT, GL_LEQUAL);
        }
    }
    else if (storage.renderbufferStorage != 0)
    {
        gl.GenRenderbuffers(1, &surface->renderbuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
        gl.RenderbufferStorage(GL_RENDERBUFFER, storage.renderbufferStorage, width, height);
    }
    return RenderSurfaceHandle(surface);
}

// Deletes the surface's texture along with it, so the caller must not use that texture afterwards.
// An empty handle is left alone, which lets cleanup code call this after a failed creation.
void GfxDeviceGLES20::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    RenderSurfaceGLES20* surface = Surface(handle);
    if (surface == nullptr)
        return;
    if (surface->textureName != 0)
        DeleteTexture(TextureID(static_cast<int32_t>(surface->textureName)));

    // Once per slot that holds it, as each was a target the caller still relied on.
    int activeSlots = m_TargetDepth == handle ? 1 : 0;
    for (int i = 0; i < m_TargetColorCount; ++i)
        activeSlots += m_TargetColors[i] == handle ? 1 : 0;
    for (int i = 0; i < activeSlots; ++i)
        ErrorAtLine(kDestroyActiveRenderTextureWarning, __LINE__);
    // Has to come before the record is deleted: the target slots hold its address, and the next
    // switch would read freed memory.
    LeaveRenderSurface(surface);

    if (surface->renderbuffer != 0)
        GetGLES().DeleteRenderbuffers(1, &surface->renderbuffer);
    DeleteGLRenderSurface(surface);
    handle.Reset();
    InvalidateState();
}

// Compares addresses over all current slots and, on a match, drops the whole set of targets, not
// just the matching one. The empty colour and depth handles send SetRenderTargetsGLES20 to the
// default framebuffer.
void GfxDeviceGLES20::LeaveRenderSurface(const RenderSurfaceBase* surface)
{
    bool active = m_TargetDepth.object == surface;
    for (int i = 0; i < m_TargetColorCount; ++i)
        active = active || m_TargetColors[i].object == surface;
    if (!active)
        return;
    const RenderSurfaceHandle none;
    SetRenderTargetsGLES20(1, &none, RenderSurfaceHandle(), -1);
}

void GfxDeviceGLES20::SetRenderTargetsImpl(int colorCount, const RenderSurfaceHandle* colors,
                                           RenderSurfaceHandle depth, int, int face, uint32_t)
{
    GetScratchFramebuffer();
    // A new target may have no colour: the colour mask is worked out again on the next blend.
    if (SetRenderTargetsGLES20(colorCount, colors, depth, face))
        m_Applied.currentBlend = nullptr;
}

// Answers false when the request equals the current targets and true after a switch. A switch
// stores the new targets, binds the framebuffer of their size, replaces its attachments, handles
// pending discards and finally refreshes the mip-maps of the colour target left behind. Without
// both a first colour and a depth surface, the default framebuffer is bound instead.
bool GfxDeviceGLES20::SetRenderTargetsGLES20(int colorCount, const RenderSurfaceHandle* colors,
                                             RenderSurfaceHandle depth, int face)
{
    const DeviceCaps& caps = GetDeviceCaps();
    // At least one target is allowed even if the device reports 0, and the upper bound keeps the
    // fixed-size arrays from overflowing.
    const int maxTargets = std::clamp(caps.maxMRTs, 1, kMaxColorTargetsGLES20);
    // A null list counts as no colours, so slot 0 stays empty and the default framebuffer is
    // chosen below.
    const int count = colors != nullptr ? std::clamp(colorCount, 0, maxTargets) : 0;
    RenderSurfaceHandle targets[kMaxColorTargetsGLES20];
    std::copy(colors, colors + count, targets);

    // The face belongs to the comparison: moving from face 0 to face 1 of one cube map keeps the
    // handles equal but needs a new attachment.
    bool same = count == m_TargetColorCount && depth == m_TargetDepth && face == m_TargetFace;
    for (int i = 0; same && i < count; ++i)
        same = targets[i] == m_TargetColors[i];
    if (same)
        return false;

    const GLESFunctions& gl = GetGLES();
    // -1 marks a default framebuffer not yet known. The one bound now is recorded as the default,
    // so this has to run before the first bind below; it need not be 0 on every platform.
    if (GetDefaultFramebufferGLES() == -1)
    {
        GLint bound = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        SetDefaultFramebufferGLES(bound);
    }
    ++m_Stats.frame.renderTargetChanges;

    // Read before the slots are overwritten; the mip-map step at the end needs the old target.
    const RenderColorSurfaceGLES20* previousColor = ColorSurface(m_TargetColors[0]);
    // Stored first, so that the clear of a discarded surface below sees its target.
    m_TargetColorCount = count;
    // Copies every slot, not just count of them, so that slots beyond the new count do not keep
    // handles of the old targets.
    std::copy(targets, targets + kMaxColorTargetsGLES20, m_TargetColors);
    m_TargetDepth = depth;
    m_TargetFace = face;

    RenderColorSurfaceGLES20* first = ColorSurface(targets[0]);
    RenderSurfaceGLES20* depthSurface = Surface(depth);
    const GLuint defaultFramebuffer = static_cast<GLuint>(GetDefaultFramebufferGLES());
    if (first == nullptr || depthSurface == nullptr)
    {
        GLint bound = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        // The default framebuffer is left out because its attachments are not ours to change; GL
        // reports an error for that on framebuffer 0.
        if (static_cast<GLuint>(bound) != defaultFramebuffer)
        {
            // Leaves no render texture attached to a framebuffer that nothing renders into.
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        }
        gl.BindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer);
    }
    else
    {
        // The first colour's size picks the shared framebuffer. ES 2.0 requires attachments of
        // equal size, so the other colours and the depth surface must match it. Whatever an
        // earlier target of that size attached is still there, which is why each requested slot is
        // set again below.
        gl.BindFramebuffer(GL_FRAMEBUFFER, GetFramebufferForSize(first->width, first->height));
        GLenum drawBuffers[kMaxColorTargetsGLES20] = {};
        for (int i = 0; i < count; ++i)
        {
            const RenderColorSurfaceGLES20* color = ColorSurface(targets[i]);
            const GLenum attachment = GL_COLOR_ATTACHMENT0 + i;
            drawBuffers[i] = attachment;
            if (color == nullptr)
            {
                drawBuffers[i] = GL_NONE;
                // Attaching renderbuffer 0 detaches what an earlier target left in this slot.
                gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
            }
            else if (color->textureName != 0 && !IsDepthColorSurface(*color))
            {
                // A face of -1, as passed for targets that are not cube maps, is clamped to 0; for
                // a cube map it would mean positive X.
                const GLenum target =
                    color->dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::clamp(face, 0, 5)
                                                    : GL_TEXTURE_2D;
                gl.FramebufferTexture2D(GL_FRAMEBUFFER, attachment, target, color->textureName, 0);
            }
            else
            {
                // Reached by depth-format surfaces and by those without a texture. If there is no
                // renderbuffer either, the slot is detached and gets no output.
                if (color->renderbuffer == 0)
                    drawBuffers[i] = GL_NONE;
                gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, color->renderbuffer);
            }
        }
        // Entry i names attachment i or GL_NONE, so a shader output meant for an empty slot is
        // dropped.
        if (caps.hasMRT)
            if (const DrawBuffersNVProc drawBuffersNV = GetDrawBuffersNV())
                drawBuffersNV(count, drawBuffers);
        if (depthSurface->textureName != 0)
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthSurface->textureName, 0);
        else
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                       depthSurface->renderbuffer);

        // Done after the attachments are in place, because discarding and clearing act on the
        // bound framebuffer. The flags are then reset, so that what is drawn from here on survives
        // the next switch back.
        InvalidateOrClearSurfaces(first->discardPending, depthSurface->discardPending, depthSurface);
        first->discardPending = false;
        depthSurface->discardPending = false;

        // Drivers refuse to draw into an incomplete target without a word; say which one it was.
        ReportIncompleteRenderTarget(gl.CheckFramebufferStatus(GL_FRAMEBUFFER), *first);
    }

    // Rendering into the mip-mapped surface is over: its lower levels follow level 0 now.
    if (previousColor != nullptr && (previousColor->flags & kSurfaceCreateMipmap) && previousColor->textureName != 0)
    {
        BindTextureForUpload(TextureID(static_cast<int32_t>(previousColor->textureName)), kTexDim2D);
        gl.GenerateMipmap(GL_TEXTURE_2D);
    }
    return true;
}

// Attaches the current targets again after something else changed the shared framebuffer.
// SetRenderTargetsGLES20 would skip an equal request, so the stored state is first made to differ.
void GfxDeviceGLES20::ReattachTargets()
{
    RenderSurfaceHandle colors[kMaxColorTargetsGLES20];
    // Copied because slot 0 is emptied below, before the handles are passed on.
    std::copy(m_TargetColors, m_TargetColors + kMaxColorTargetsGLES20, colors);
    const int count = m_TargetColorCount;
    m_TargetColorCount = 0; // no longer equal: the switch attaches everything
    m_TargetColors[0] = RenderSurfaceHandle(); // and generates no mip-maps for it
    SetRenderTargetsGLES20(count, colors, m_TargetDepth, m_TargetFace);
}

// Gives up old contents in up to two ways: a discard hint where the extension exists, then, on the
// GPUs named by the capability, a real clear. The second is not an alternative to the first; a
// device with both does both.
void GfxDeviceGLES20::InvalidateOrClearSurfaces(bool color, bool depth, const RenderSurfaceBase* depthSurface)
{
    const DeviceCaps& caps = GetDeviceCaps();
    const GLESFunctions& gl = GetGLES();
    if (caps.hasDiscardFramebuffer && gl.DiscardFramebufferEXT != nullptr)
    {
        static const GLenum kAttachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        // The attachments are ordered so that each case is one run of the array: colour and depth
        // use all 3, colour alone the first 1, depth alone the last 2 starting at the second
        // entry. Depth takes stencil with it.
        const GLsizei count = depth ? (color ? 3 : 2) : (color ? 1 : 0);
        if (count > 0)
            gl.DiscardFramebufferEXT(GL_FRAMEBUFFER, count, color ? kAttachments : kAttachments + 1);
    }
    if (!caps.isPowerVRAdrenoOrMali)
        return;
    // These tiled GPUs otherwise load the old contents from memory before the first draw.
    const auto* surface = static_cast<const RenderSurfaceGLES20*>(depthSurface);
    const ColorRGBAf black(0.0f, 0.0f, 0.0f, 0.0f);
    // A null surface stands for buffers not described by a record and is cleared. A record with
    // neither texture nor renderbuffer has no depth to clear, so the branch below then handles
    // colour alone.
    if (depth && (surface == nullptr || surface->textureName != 0 || surface->renderbuffer != 0))
    {
        const uint32_t flags = (color ? uint32_t{kGfxClearColor} : 0u) | kGfxClearDepth | kGfxClearStencil;
        Clear(static_cast<GfxClearFlags>(flags), black, 0.0f, 0);
    }
    else if (color)
        Clear(kGfxClearColor, black, 0.0f, 0);
}

// One framebuffer per exact size, made on first request: 512 x 256 and 256 x 512 get two. Callers
// share the result, so its attachments are whatever the last user left and must be set before
// drawing.
GLuint GfxDeviceGLES20::GetFramebufferForSize(int width, int height)
{
    const auto key = std::make_pair(width, height);
    const auto found = m_Framebuffers.find(key);
    if (found != m_Framebuffers.end())
        return found->second;
    GLuint framebuffer = 0;
    GetGLES().GenFramebuffers(1, &framebuffer);
    m_Framebuffers.emplace(key, framebuffer);
    return framebuffer;
}

// Makes no GL call. The flag waits until SetRenderTargetsGLES20 next attaches the surface, so a
// surface that is already the current target keeps its contents for now.
void GfxDeviceGLES20::DiscardContents(RenderSurfaceHandle& handle)
{
    if (RenderSurfaceGLES20* surface = Surface(handle))
        surface->discardPending = true;
}

// An empty handle means that slot 0 has no surface, as when rendering to the default framebuffer.
RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderColorSurface() const
{
    return m_TargetColors[0];
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderDepthSurface() const
{
    return m_TargetDepth;
}

void GfxDeviceGLES20::GetRenderSurfaceSize(RenderSurfaceHandle handle, int& width, int& height) const
{
    GetGLRenderSurfaceSize(handle, width, height);
}

// The default framebuffer, with no surface in slot 0, counts as colour; a depth-format surface
// does not, although a colour renderbuffer is attached for it.
bool GfxDeviceGLES20::IsRenderingToColor() const
{
    const RenderColorSurfaceGLES20* color = ColorSurface(m_TargetColors[0]);
    return color == nullptr || !IsDepthColorSurface(*color);
}

RenderTextureFormat GfxDeviceGLES20::GetCurrentRenderTargetFormat() const
{
    if (const RenderColorSurfaceGLES20* color = ColorSurface(m_TargetColors[0]))
        return color->format;
    return GetBackBufferRenderTextureFormat();
}

// The current target's format can be one that render textures do not support, for instance that of
// the back buffer; ARGB32 is the fallback.
RenderTextureFormat GfxDeviceGLES20::GetDefaultRTFormat() const
{
    const RenderTextureFormat format = GetCurrentRenderTargetFormat();
    return GetDeviceCaps().SupportsRenderTextureFormat(format) ? format : kRTFormatARGB32;
}

// Without half-float support this ends in the fallback of GetDefaultRTFormat, so the result need
// not be a high-range format.
RenderTextureFormat GfxDeviceGLES20::GetDefaultHDRRTFormat() const
{
    return GetDeviceCaps().SupportsRenderTextureFormat(kRTFormatARGBHalf) ? kRTFormatARGBHalf : GetDefaultRTFormat();
}

// Copies a rectangle of the screen into the colour surface in one of three ways: a direct copy
// when no multisample resolve is needed, a resolve straight into the given surfaces for the whole
// screen, or a resolve into temporary surfaces followed by a copy for a part of it. The depth
// surface is written by the whole-screen resolve; the two copying paths fill the colour texture.
void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle, int x,
                                            int y, int width, int height)
{
    RenderColorSurfaceGLES20* color = ColorSurface(colorHandle);
    if (color == nullptr)
        return;
    GetScratchFramebuffer();
    const GLESFunctions& gl = GetGLES();
    const GfxDeviceShell& shell = GetGfxDeviceShell();
    const GLuint framebuffer = GetFramebufferForSize(color->width, color->height);

    const auto copyInto = [&](GLuint texture) {
        BindTextureForUpload(TextureID(static_cast<int32_t>(texture)), kTexDim2D);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Reads from whichever framebuffer is bound at the call, so the caller of the lambda must
        // have the source bound. The rectangle lands at the texture's origin: a grab at (100, 50)
        // is stored from (0, 0).
        gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    };
    if (!shell.displayNeedsMSAAResolve(framebuffer))
    {
        copyInto(color->textureName);
        return;
    }

    const RenderSurfaceGLES20* depth = Surface(depthHandle);
    const int screenWidth = shell.getScreenWidth();
    const int screenHeight = shell.getScreenHeight();
    // The resolve writes full surfaces, so this shortcut needs the rectangle to match the screen
    // exactly; one pixel less in width takes the slower path.
    if (x == 0 && y == 0 && width == screenWidth && height == screenHeight)
    {
        // For a depth-format surface the texture is withheld as the colour destination, and its
        // colour renderbuffer takes the resolved colour.
        shell.resolveDisplayMSAAInto(framebuffer, IsDepthColorSurface(*color) ? 0 : color->textureName,
                                     color->renderbuffer, depth != nullptr ? depth->textureName : 0,
                                     depth != nullptr ? depth->renderbuffer : 0);
        // The resolve left the grabbed surfaces attached to that framebuffer; a current target of
        // the same size renders through it and is attached again.
        const RenderColorSurfaceGLES20* current = ColorSurface(m_TargetColors[0]);
        if (current != nullptr && m_TargetDepth.IsValid() && current->width == color->width &&
            current->height == color->height)
            ReattachTargets();
        return;
    }

    // A part of the screen: resolve all of it into screen-sized surfaces, then copy the part.
    const DepthBufferFormat depthKind =
        depth != nullptr ? static_cast<const RenderDepthSurfaceGLES20*>(depth)->depthFormat : DepthBufferFormat{kDepthFormatNone};
    const TextureID colorTexture = CreateTextureID();
    // A depth texture needs the driver's support; a depth renderbuffer resolves as well.
    const TextureID depthTexture = GetDeviceCaps().hasNativeDepthTexture ? CreateTextureID() : TextureID();
    RenderSurfaceHandle tempColor = CreateRenderColorSurface(colorTexture, screenWidth, screenHeight, 1, kTexDim2D,
                                                             color->format, kSurfaceCreateNone);
    // Created even when the caller gave no depth: SetRenderTargetsGLES20 falls back to the default
    // framebuffer without a depth surface, and the copy would then read the wrong source.
    RenderSurfaceHandle tempDepth =
        CreateRenderDepthSurface(depthTexture, screenWidth, screenHeight, 1, depthKind, kSurfaceCreateNone);
    const RenderSurfaceGLES20* resolvedColor = Surface(tempColor);
    const RenderSurfaceGLES20* resolvedDepth = Surface(tempDepth);
    // Creation can fail for an unsupported format. The copy is then skipped, but the cleanup below
    // still runs and ignores empty handles.
    if (resolvedColor != nullptr && resolvedDepth != nullptr)
    {
        shell.resolveDisplayMSAAInto(framebuffer, resolvedColor->textureName, resolvedColor->renderbuffer,
                                     resolvedDepth->textureName, resolvedDepth->renderbuffer);
        // Remembered because the temporary targets replace both the GL binding and the stored
        // targets; both are put back after the copy.
        GLint previousFramebuffer = 0;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
        const RenderSurfaceHandle previousColor = m_TargetColors[0];
        const RenderSurfaceHandle previousDepth = m_TargetDepth;
        gl.BindFramebuffer(GL_FRAMEBUFFER, GetFramebufferForSize(screenWidth, screenHeight));
        // Makes the resolved surfaces the current targets, so that the copy on the next line reads
        // single-sampled pixels.
        SetRenderTargetsGLES20(1, &tempColor, tempDepth, -1);
        copyInto(color->textureName);
        gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
        SetRenderTargetsGLES20(1, &previousColor, previousDepth, -1);
    }
    // Destroying a temporary surface deletes its texture too.
    DestroyRenderSurface(tempColor);
    DestroyRenderSurface(tempDepth);
    // The IDs are given back last, since the surfaces still refer to their textures while being
    // destroyed.
    FreeTextureID(colorTexture);
    FreeTextureID(depthTexture);
}

// Wraps buffers that the caller has already made: no storage is allocated here. With a texture
// name and a colour format the surface is attached as a texture, otherwise through the
// renderbuffer. The reuse handle goes to FillGLRenderSurface, where the device's own creation
// functions pass an empty one.
RenderSurfaceHandle CreateDisplayColorSurfaceGLES20(RenderSurfaceHandle reuse, unsigned texture,
                                                    unsigned renderbuffer, int width, int height,
                                                    RenderTextureFormat format)
{
    auto* surface = FillGLRenderSurface<RenderColorSurfaceGLES20>(reuse, width, height, texture, kSurfaceCreateNone);
    surface->renderbuffer = renderbuffer;
    surface->format = format;
    return RenderSurfaceHandle(surface);
}

RenderSurfaceHandle CreateDisplayDepthSurfaceGLES20(RenderSurfaceHandle reuse, unsigned renderbuffer, int width,
                                                    int height, DepthBufferFormat format)
{
    // The texture name is 0, so target switching attaches the renderbuffer.
    auto* surface = FillGLRenderSurface<RenderDepthSurfaceGLES20>(reuse, width, height, 0, kSurfaceCreateNone);
    surface->renderbuffer = renderbuffer;
    surface->depthFormat = format;
    return RenderSurfaceHandle(surface);
}

// Counterpart of the two functions above. Unlike DestroyRenderSurface it issues no deletion for
// the texture or renderbuffer, which remain the business of whoever made them.
void DestroyDisplaySurfaceGLES20(RenderSurfaceHandle& handle)
{
    RenderSurfaceGLES20* surface = Surface(handle);
    if (surface == nullptr)
        return;
    // A device still rendering into the display's buffers must not keep the record.
    if (GfxDeviceGLES20* device = GetGLES20Device())
        device->LeaveRenderSurface(surface);
    DeleteGLRenderSurface(surface);
    handle.Reset();
}
} // namespace Tarne
