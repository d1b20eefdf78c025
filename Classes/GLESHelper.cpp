/*
 * Builds, resolves and tears down the GL buffers behind a screen's rendering surface. The creation
 * steps build on one another: CreateSystemRenderingSurface settles the colour format and leaves
 * systemFB bound, CreateRenderingSurface may put target or multisampled buffers in front of it,
 * CreateSharedDepthbuffer attaches depth to the framebuffer left bound, and
 * CreateTarneRenderBuffers wraps the result for the engine. At the end of a frame
 * PreparePresentRenderingSurface resolves, captures, scales and discards, in that order. A zero
 * name in the surface means the buffer is absent, and much of the branching rests on that. Two
 * process-wide flags, set by CheckGLExtensions, gate multisampled colour buffers and discards.
 */
#include "Classes/GLESHelper.h"

#include "Classes/CapturedFrames.h"
#include "Classes/DisplayManager.h"
#include "Classes/PlayerInterface.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellGraphics.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>

// The do/while(0) makes the call and its check one statement, so the macro can stand unbraced
// between if and else, as in Resolve. __LINE__ expands to the line of the use, which is what ends
// up in the log.
#define GLES_CHK(expr)                   \
    do                                   \
    {                                    \
        expr;                            \
        CheckGLError(__FILE__, __LINE__); \
    } while (0)

namespace Tarne
{
namespace
{
// Both flags serve the whole process while the GL entries belong to a context, so code that uses
// an optional entry also tests its pointer for null.
bool s_DiscardAvailable = false;
bool s_MultisampleAvailable = false;

// Handed to SetGLExtensionStringSource as a callback. GL answers for the context current at the
// time of the call, so one has to be current by then.
const char* ExtensionString()
{
    return reinterpret_cast<const char*>(GetGLES().GetString(GL_EXTENSIONS));
}

// Takes the name by reference and zeroes it, since a stale non-zero name would make
// RenderingFramebuffer and the other zero tests pick a deleted buffer. It also makes a second
// destroy do nothing.
void DeleteFramebuffer(const GLFramebufferApi& fb, unsigned& name)
{
    if (name == 0)
        return;
    GLES_CHK(fb.deleteFramebuffers(1, &name));
    name = 0;
}

void DeleteRenderbuffer(const GLFramebufferApi& fb, unsigned& name)
{
    if (name == 0)
        return;
    GLES_CHK(fb.deleteRenderbuffers(1, &name));
    name = 0;
}

// Copies the multisampled image from the framebuffer bound for reading to the one bound for
// drawing; the caller binds both first. Does nothing when the context has neither entry.
void Resolve(const GLFramebufferApi& fb, unsigned width, unsigned height)
{
    // The dedicated resolve entry wins when both exist. The blit gets identical source and
    // destination rectangles because OpenGL ES 3 rejects a multisampled blit that moves or scales;
    // scaling is left to BlitTargetToScreen.
    if (fb.resolveMultisampleFramebuffer != nullptr)
        GLES_CHK(fb.resolveMultisampleFramebuffer());
    else if (fb.blitFramebuffer != nullptr)
        GLES_CHK(fb.blitFramebuffer(0, 0, static_cast<int>(width), static_cast<int>(height), 0, 0,
                                    static_cast<int>(width), static_cast<int>(height), GL_COLOR_BUFFER_BIT,
                                    GL_NEAREST));
}

// Tells the driver that attachments of the bound framebuffer need not be kept. A count of 3 starts
// at colour; a count of 2 starts one entry later and covers depth and stencil.
void Discard(const GLFramebufferApi& fb, int count)
{
    static const GLenum kAttachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    if (fb.discardFramebuffer == nullptr)
        return;
    // Colour comes first, so the drawable's framebuffer discards only depth and stencil.
    const GLenum* attachments = count == 3 ? kAttachments : kAttachments + 1;
    GLES_CHK(fb.discardFramebuffer(GL_FRAMEBUFFER, count, attachments));
}
} // namespace

void CheckGLError(const char* file, int line)
{
    // GetError returns one recorded error and clears it. An error raised earlier by an unchecked
    // call is therefore logged here, under the file and line of the next check.
    // GL_INVALID_OPERATION, for example, prints as 0x0502.
    const GLenum error = GetGLES().GetError();
    if (error != GL_NO_ERROR)
        LogMessageEntry(Format("OpenGLES error 0x%04X in %s:%i", error, file, line).c_str(), 0, file, line,
                        kLogModeError, 0, 0);
}

// Scopes nest cheaply: when CreateSystemRenderingSurface calls DestroySystemRenderingSurface, the
// inner scope finds its context already current and switches neither on entry nor on exit.
ScopedContext::ScopedContext(GLESContext* context) : m_Previous(GLESContext::Current()), m_Context(context)
{
    if (m_Previous != m_Context)
        GLESContext::SetCurrent(m_Context);
}

ScopedContext::~ScopedContext()
{
    // A null previous context is restored too, leaving no context current, as it was before the
    // scope.
    if (m_Previous != m_Context)
        GLESContext::SetCurrent(m_Previous);
}

GLESContext* CreateContext(GLESContext* share)
{
    // The extension list is read once, from the first context current when it is asked for.
    SetGLExtensionStringSource(&ExtensionString);
    // Ownership passes to the caller as a raw pointer, here and in the loop below.
    if (share != nullptr)
        return GLESContext::Create(share->API(), share).release();
    // The order is the preference: 1.1 is tried when 2.0 is disallowed or the driver refuses it.
    for (GLESAPI api : {GLESAPI::kGLES20, GLESAPI::kGLES11})
        if (PlayerIsGLESAPIAllowed(api))
            if (std::unique_ptr<GLESContext> context = GLESContext::Create(api, nullptr))
                return context.release();
    return nullptr;
}

// With msaaFB 0, targetFB 5 and systemFB 3 this gives 5; with msaaFB 7 as well it gives 7, and
// ResolveTarget still gives 5.
unsigned RenderingFramebuffer(const TarneRenderingSurface& surface)
{
    return surface.msaaFB != 0 ? surface.msaaFB : surface.targetFB != 0 ? surface.targetFB : surface.systemFB;
}

unsigned ResolveTarget(const TarneRenderingSurface& surface)
{
    return surface.targetFB != 0 ? surface.targetFB : surface.systemFB;
}

// Needs a non-null context and layer. Whatever an earlier call made is released first, so it can
// be called again after a size or format change.
void CreateSystemRenderingSurface(TarneRenderingSurface* surface)
{
    ScopedContext scope(surface->context);
    DestroySystemRenderingSurface(surface);
    const GLFramebufferApi& fb = surface->context->Framebuffers();
    surface->layer->SetOpaque(true);
    // Set before the storage is requested below, because the storage takes its colour format from
    // the layer's properties. The first value turns retained backing off.
    surface->layer->SetDrawableProperties({false, surface->use32bitColor});
    // Kept in the surface because CreateRenderingSurface allocates the multisampled colour buffer
    // with it later.
    surface->colorFormat = surface->use32bitColor ? kGLColorFormatRGBA8 : kGLColorFormatRGB565;

    GLES_CHK(fb.genRenderbuffers(1, &surface->systemColorRB));
    GLES_CHK(fb.bindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
    surface->context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, surface->layer);
    // The storage call returns a bool and is not wrapped in GLES_CHK, so its GL errors are
    // collected here.
    CheckGLError(__FILE__, __LINE__);

    GLES_CHK(fb.genFramebuffers(1, &surface->systemFB));
    // Stays bound in this context on return. When CreateRenderingSurface then adds no buffers,
    // this is the framebuffer the depth buffer is attached to.
    GLES_CHK(fb.bindFramebuffer(GL_FRAMEBUFFER, surface->systemFB));
    GLES_CHK(fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->systemColorRB));
}

void DestroySystemRenderingSurface(TarneRenderingSurface* surface)
{
    ScopedContext scope(surface->context);
    const GLFramebufferApi& fb = surface->context->Framebuffers();
    GLES_CHK(fb.bindRenderbuffer(GL_RENDERBUFFER, 0));
    GLES_CHK(fb.bindFramebuffer(GL_FRAMEBUFFER, 0));
    if (surface->systemColorRB != 0)
    {
        // Detaching acts on the bound renderbuffer, so it is bound once more, and the drawable
        // lets go of its storage before the name is deleted.
        GLES_CHK(fb.bindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
        surface->context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr);
        GLES_CHK(fb.bindRenderbuffer(GL_RENDERBUFFER, 0));
        DeleteRenderbuffer(fb, surface->systemColorRB);
    }
    // Without target or msaa buffers the depth buffer belonged to the system framebuffer.
    if (surface->depthRB != 0 && surface->targetFB == 0 && surface->msaaFB == 0)
        DeleteRenderbuffer(fb, surface->depthRB);
    DeleteFramebuffer(fb, surface->systemFB);
}

// Runs after CreateSystemRenderingSurface, which sets colorFormat. Whichever framebuffer is made
// last stays bound: msaaFB if there is one, else targetFB, which matches RenderingFramebuffer.
void CreateRenderingSurface(TarneRenderingSurface* surface)
{
    const GLESFunctions& gl = GetGLES();
    ScopedContext scope(surface->context);
    DestroyRenderingSurface(surface);
    const GLFramebufferApi& fb = surface->context->Framebuffers();
    // A 2048x1536 drawable rendered at 1024x768 gets a target texture of 1024x768. With equal
    // sizes there is none, and the frame goes to systemFB directly or through the resolve.
    if (surface->systemW != surface->targetW || surface->systemH != surface->targetH)
    {
        GLES_CHK(gl.GenTextures(1, &surface->targetColorRT));
        GLES_CHK(gl.BindTexture(GL_TEXTURE_2D, surface->targetColorRT));
        // The default minification filter expects mipmaps, and this texture has a single level, so
        // without a plain filter it would be incomplete when sampled. Clamping is also what OpenGL
        // ES 2.0 requires of sizes that are not powers of two.
        GLES_CHK(gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        // OpenGL ES 2.0 wants the internal format equal to the format, so the unsized names are
        // used and the type selects 8888 or 565. The sized colorFormat is for renderbuffers.
        const GLenum format = surface->use32bitColor ? GL_RGBA : GL_RGB;
        const GLenum type = surface->use32bitColor ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_5_6_5;
        GLES_CHK(gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(surface->targetW),
                               static_cast<GLsizei>(surface->targetH), 0, format, type, nullptr));
        GLES_CHK(fb.genFramebuffers(1, &surface->targetFB));
        GLES_CHK(fb.bindFramebuffer(GL_FRAMEBUFFER, surface->targetFB));
        GLES_CHK(fb.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface->targetColorRT, 0));
        GLES_CHK(gl.BindTexture(GL_TEXTURE_2D, 0));
    }
    // A sample count of 0 or 1 makes no buffer and leaves msaaFB zero, which turns off the resolve
    // in PreparePresentRenderingSurface. The size is the rendering size, not the drawable's.
    if (s_MultisampleAvailable && surface->msaaSamples > 1 && fb.renderbufferStorageMultisample != nullptr)
    {
        GLES_CHK(fb.genRenderbuffers(1, &surface->msaaColorRB));
        GLES_CHK(fb.bindRenderbuffer(GL_RENDERBUFFER, surface->msaaColorRB));
        GLES_CHK(fb.genFramebuffers(1, &surface->msaaFB));
        GLES_CHK(fb.bindFramebuffer(GL_FRAMEBUFFER, surface->msaaFB));
        GLES_CHK(fb.renderbufferStorageMultisample(GL_RENDERBUFFER, surface->msaaSamples, surface->colorFormat,
                                                   static_cast<int>(surface->targetW),
                                                   static_cast<int>(surface->targetH)));
        GLES_CHK(fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->msaaColorRB));
    }
}

// Leaves the system buffers and the depth buffer alone. The zeroed names make RenderingFramebuffer
// fall back to systemFB.
void DestroyRenderingSurface(TarneRenderingSurface* surface)
{
    ScopedContext scope(surface->context);
    const GLFramebufferApi& fb = surface->context->Framebuffers();
    if (surface->targetColorRT != 0)
    {
        GLES_CHK(GetGLES().DeleteTextures(1, &surface->targetColorRT));
        surface->targetColorRT = 0;
    }
    DeleteFramebuffer(fb, surface->targetFB);
    DeleteRenderbuffer(fb, surface->msaaColorRB);
    DeleteFramebuffer(fb, surface->msaaFB);
}

// Call it after CreateRenderingSurface, with the rendering framebuffer bound in the surface's
// context. The buffer has the rendering size, as OpenGL ES 2.0 requires attachments of one
// framebuffer to have equal dimensions.
void CreateSharedDepthbuffer(TarneRenderingSurface* surface)
{
    ScopedContext scope(surface->context);
    DestroySharedDepthbuffer(surface);
    const GLFramebufferApi& fb = surface->context->Framebuffers();
    surface->depthFormat = surface->use24bitDepth ? kGLDepthFormat24 : kGLDepthFormat16;
    GLES_CHK(fb.genRenderbuffers(1, &surface->depthRB));
    GLES_CHK(fb.bindRenderbuffer(GL_RENDERBUFFER, surface->depthRB));
    const int w = static_cast<int>(surface->targetW);
    const int h = static_cast<int>(surface->targetH);
    if (surface->msaaSamples >= 2 && fb.renderbufferStorageMultisample != nullptr)
        GLES_CHK(fb.renderbufferStorageMultisample(GL_RENDERBUFFER, surface->msaaSamples, surface->depthFormat, w, h));
    else
        GLES_CHK(fb.renderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, w, h));
    // The callers leave the rendering framebuffer bound.
    GLES_CHK(fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface->depthRB));
}

void DestroySharedDepthbuffer(TarneRenderingSurface* surface)
{
    ScopedContext scope(surface->context);
    DeleteRenderbuffer(surface->context->Framebuffers(), surface->depthRB);
}

// Wraps the colour buffer of the rendering framebuffer, chosen in the same order as in
// RenderingFramebuffer, and the shared depth buffer, so both must exist by now. The existing
// handles are passed in and replaced by the returned ones.
void CreateTarneRenderBuffers(TarneRenderingSurface* surface)
{
    ScopedContext scope(surface->context);
    const ShellGraphics& graphics = GetShellGraphics();
    const GLESAPI api = surface->context->API();
    const int w = static_cast<int>(surface->targetW);
    const int h = static_cast<int>(surface->targetH);
    const ShellColorFormat colorFormat = surface->use32bitColor ? kShellColorARGB32 : kShellColorRGB565;
    unsigned texture = 0;
    unsigned renderbuffer = surface->systemColorRB;
    if (surface->msaaFB != 0)
        renderbuffer = surface->msaaColorRB;
    else if (surface->targetFB != 0)
    {
        // The target's colour is a texture, the other two cases use a renderbuffer; the one not in
        // use is passed as zero.
        texture = surface->targetColorRT;
        renderbuffer = 0;
    }
    surface->tarneColorBuffer =
        graphics.createColorSurface(api, surface->tarneColorBuffer, texture, renderbuffer, w, h, colorFormat);
    surface->tarneDepthBuffer = graphics.createDepthSurface(api, surface->tarneDepthBuffer, surface->depthRB, w, h,
                                                            surface->use24bitDepth ? kShellDepth24 : kShellDepth16);
}

void DestroyTarneRenderBuffers(TarneRenderingSurface* surface)
{
    ScopedContext scope(surface->context);
    const ShellGraphics& graphics = GetShellGraphics();
    const GLESAPI api = surface->context->API();
    graphics.destroyColorSurface(api, surface->tarneColorBuffer);
    graphics.destroyDepthSurface(api, surface->tarneDepthBuffer);
    // Emptied so that a later CreateTarneRenderBuffers does not pass on handles of destroyed
    // surfaces.
    surface->tarneColorBuffer.Reset();
    surface->tarneDepthBuffer.Reset();
}

// Finishes the frame in systemFB but does not present it. Each step reads what the one before
// wrote, so the order matters: discarding earlier would lose the image still to be copied.
void PreparePresentRenderingSurface(TarneRenderingSurface* surface, GLESContext* mainContext)
{
    {
        ScopedContext scope(surface->context);
        const GLFramebufferApi& fb = surface->context->Framebuffers();
        if (surface->msaaSamples > 1 && s_MultisampleAvailable && surface->msaaFB != 0)
        {
            GLES_CHK(fb.bindFramebuffer(GL_READ_FRAMEBUFFER, surface->msaaFB));
            // With a target texture the resolve lands there and is scaled to the drawable below;
            // without one it goes straight to systemFB.
            GLES_CHK(fb.bindFramebuffer(GL_DRAW_FRAMEBUFFER, ResolveTarget(*surface)));
            Resolve(fb, surface->targetW, surface->targetH);
        }
        // A frame the headless draw discarded holds nothing to capture: the request waits for the next.
        if (surface->allowScreenshot && PlayerIsScreenshotPending() && IsFrameRasterized())
        {
            // Capture comes after the resolve because pixels cannot be read directly from a
            // multisampled framebuffer. With a target texture the bound image still has the
            // rendering size.
            GLES_CHK(fb.bindFramebuffer(GL_FRAMEBUFFER, ResolveTarget(*surface)));
            PlayerCaptureScreenshot();
        }
    }
    // A target texture exists just when rendering and drawable sizes differ. Its image is drawn
    // into systemFB, from targetW by targetH to systemW by systemH.
    if (surface->targetColorRT != 0)
    {
        ScopedContext scope(mainContext);
        GLES_CHK(mainContext->Framebuffers().bindFramebuffer(GL_FRAMEBUFFER, surface->systemFB));
        BlitTargetToScreen(surface->targetColorRT, surface->targetW, surface->targetH, surface->systemW,
                           surface->systemH);
    }
    if (s_DiscardAvailable)
    {
        ScopedContext scope(surface->context);
        const GLFramebufferApi& fb = surface->context->Framebuffers();
        // The multisampled and target images have been copied onward by now, so their colour can
        // go too. systemFB keeps its colour, which is the picture to be presented.
        if (surface->msaaFB != 0)
        {
            GLES_CHK(fb.bindFramebuffer(GL_FRAMEBUFFER, surface->msaaFB));
            Discard(fb, 3);
        }
        if (surface->targetFB != 0)
        {
            GLES_CHK(fb.bindFramebuffer(GL_FRAMEBUFFER, surface->targetFB));
            Discard(fb, 3);
        }
        GLES_CHK(fb.bindFramebuffer(GL_FRAMEBUFFER, surface->systemFB));
        Discard(fb, 2);
    }
}

void BindDefaultFramebuffer(TarneRenderingSurface* surface)
{
    // The context is null until the surface is first created, and there is nothing to bind then.
    if (surface->context == nullptr)
        return;
    ScopedContext scope(surface->context);
    const unsigned framebuffer = RenderingFramebuffer(*surface);
    GLES_CHK(surface->context->Framebuffers().bindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    SetDefaultFramebufferGLES(static_cast<int>(framebuffer));
}

void CheckGLExtensions()
{
    s_DiscardAvailable = PlayerQueryGLExtension("GL_EXT_discard_framebuffer");
    s_MultisampleAvailable = PlayerQueryGLExtension("GL_APPLE_framebuffer_multisample");
    // Mesa has no such extension, but OpenGL ES 3 has multisampled renderbuffers and the blit
    // that resolves them.
    const GLESContext* context = GLESContext::Current();
    if (!s_MultisampleAvailable && context != nullptr)
    {
        // Both entries are needed, one to allocate the samples and one to resolve them. Without a
        // current context the flag stays false.
        const GLFramebufferApi& fb = context->Framebuffers();
        s_MultisampleAvailable = fb.renderbufferStorageMultisample != nullptr && fb.blitFramebuffer != nullptr;
    }
}

bool IsGLDiscardAvailable()
{
    return s_DiscardAvailable;
}

bool IsGLMultisampleAvailable()
{
    return s_MultisampleAvailable;
}

void SetGLExtensionFlags(bool discardAvailable, bool multisampleAvailable)
{
    s_DiscardAvailable = discardAvailable;
    s_MultisampleAvailable = multisampleAvailable;
}

// True when multisampling is on and fb is neither the multisampled framebuffer, which is the
// source of the copy, nor systemFB. A missing main surface gives false.
bool IsMSAAResolveNeeded(unsigned fb)
{
    const TarneRenderingSurface* surface = GetMainDisplaySurface();
    return surface != nullptr && surface->msaaSamples >= 2 && s_MultisampleAvailable && fb != surface->msaaFB &&
           fb != surface->systemFB;
}

// Attaches the given buffers to fb and resolves the main screen's multisampled image into it.
// False means no GL state was touched. A texture takes precedence over a renderbuffer, and with
// both zero that attachment of fb stays as it is.
bool ResolveMSAAToTarget(unsigned fb, unsigned colorTexture, unsigned colorRB, unsigned depthTexture, unsigned depthRB)
{
    if (!IsMSAAResolveNeeded(fb))
        return false;
    TarneRenderingSurface* surface = GetMainDisplaySurface();
    ScopedContext scope(surface->context);
    const GLFramebufferApi& api = surface->context->Framebuffers();
    GLint previous = 0;
    // Read after the scope has made the surface's context current, because the binding belongs to
    // the context.
    GetGLES().GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLES_CHK(api.bindFramebuffer(GL_DRAW_FRAMEBUFFER, fb));
    if (colorTexture != 0)
        GLES_CHK(api.framebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0));
    else if (colorRB != 0)
        GLES_CHK(api.framebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRB));
    if (depthTexture != 0)
        GLES_CHK(api.framebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0));
    else if (depthRB != 0)
        GLES_CHK(api.framebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRB));
    GLES_CHK(api.bindFramebuffer(GL_READ_FRAMEBUFFER, surface->msaaFB));
    Resolve(api, surface->targetW, surface->targetH);
    // Binding to GL_FRAMEBUFFER sets the read and draw bindings together, so msaaFB does not stay
    // bound for reading unless it was the previous framebuffer.
    GLES_CHK(api.bindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(previous)));
    return true;
}
} // namespace Tarne
