#pragma once
// One screen's rendering surface: its context, the drawable's framebuffer ("system"), the
// optional offscreen colour texture at a smaller rendering size ("target"), the optional
// multisampled colour buffer ("msaa"), one depth buffer, and the engine's render-surface
// handles over them. Every function switches to the surface's context for its work and puts
// the previously current context back. Every GL call is followed by CheckGLError.
//
// The rendering framebuffer (where the engine draws) is msaaFB if non-zero, else targetFB if
// non-zero, else systemFB; the resolve target is targetFB if non-zero, else systemFB.
//
// Multisampling: the phone's multisample extension where the driver has it, else the
// multisampled renderbuffers and framebuffer blit of OpenGL ES 3, which Mesa offers.

#include "Classes/GLESContext.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace Tarne
{
// GL_RGBA8_OES and GL_RGB565_OES; GL_DEPTH_COMPONENT24_OES and GL_DEPTH_COMPONENT16_OES.
constexpr unsigned kGLColorFormatRGBA8 = 0x8058;
constexpr unsigned kGLColorFormatRGB565 = 0x8D62;
constexpr unsigned kGLDepthFormat24 = 0x81A6;
constexpr unsigned kGLDepthFormat16 = 0x81A5;

// A plain record, zeroed at creation; the display connection owns it and its context.
struct TarneRenderingSurface
{
    GLESLayer* layer = nullptr;     // the drawable: the display view's layer
    GLESContext* context = nullptr; // owned; null until the first recreation
    RenderSurfaceHandle tarneColorBuffer;
    RenderSurfaceHandle tarneDepthBuffer;
    unsigned systemFB = 0;
    unsigned systemColorRB = 0;
    unsigned targetFB = 0; // 0 when the rendering size equals the drawable size
    unsigned targetColorRT = 0;
    unsigned msaaFB = 0; // 0 without anti-aliasing
    unsigned msaaColorRB = 0;
    unsigned depthRB = 0;
    unsigned systemW = 0, systemH = 0; // drawable size in pixels
    unsigned targetW = 0, targetH = 0; // rendering size in pixels
    unsigned colorFormat = 0;
    unsigned depthFormat = 0;
    int msaaSamples = 0; // 0 or 1: none
    bool use32bitColor = false;
    bool use24bitDepth = false;
    bool allowScreenshot = false; // the main screen's only
};

// Makes context current for its lifetime when it is not already, then restores the previous.
class ScopedContext
{
public:
    explicit ScopedContext(GLESContext* context);
    ~ScopedContext();
    ScopedContext(const ScopedContext&) = delete;
    ScopedContext& operator=(const ScopedContext&) = delete;

private:
    GLESContext* m_Previous;
    GLESContext* m_Context;
};

// With share: a context of share's API and share group. Without: API 2, then API 1, each only
// when the player settings allow it. Null when none can be made.
GLESContext* CreateContext(GLESContext* share);

void CreateSystemRenderingSurface(TarneRenderingSurface* surface);
void DestroySystemRenderingSurface(TarneRenderingSurface* surface);
void CreateRenderingSurface(TarneRenderingSurface* surface);
void DestroyRenderingSurface(TarneRenderingSurface* surface);
void CreateSharedDepthbuffer(TarneRenderingSurface* surface);
void DestroySharedDepthbuffer(TarneRenderingSurface* surface);
void CreateTarneRenderBuffers(TarneRenderingSurface* surface);
void DestroyTarneRenderBuffers(TarneRenderingSurface* surface);
void PreparePresentRenderingSurface(TarneRenderingSurface* surface, GLESContext* mainContext);
// Binds the rendering framebuffer and records it as the devices' default framebuffer.
void BindDefaultFramebuffer(TarneRenderingSurface* surface);
unsigned RenderingFramebuffer(const TarneRenderingSurface& surface);
unsigned ResolveTarget(const TarneRenderingSurface& surface);

// The two process-wide extension flags, false until CheckGLExtensions runs with a context
// current.
void CheckGLExtensions();
bool IsGLDiscardAvailable();
bool IsGLMultisampleAvailable();
// Tests stand in for a driver with or without the extensions.
void SetGLExtensionFlags(bool discardAvailable, bool multisampleAvailable);

// For the graphics devices' copy of the screen into a texture, on the main screen's surface.
bool ResolveMSAAToTarget(unsigned fb, unsigned colorTexture, unsigned colorRB, unsigned depthTexture,
                         unsigned depthRB);
bool IsMSAAResolveNeeded(unsigned fb);

// Logs the error "OpenGLES error 0x%04X in %s:%i" at file and line when GL reports one;
// execution continues.
void CheckGLError(const char* file, int line);
} // namespace Tarne
