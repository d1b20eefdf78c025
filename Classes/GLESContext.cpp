/*
 * Creates OpenGL ES contexts through EGL and shows their renderbuffers in an X11 window, or
 * renders without a window. The first Create sets up the process's EGL display, which later
 * contexts reuse. RenderbufferStorageFromDrawable ties a context to a layer, sizes the bound
 * renderbuffer from the layer's bounds and wraps it in a framebuffer; PresentRenderbuffer copies
 * that into the window and swaps. Layer and context point at each other without owning, so each
 * destructor clears the other's pointer. GL calls here act on the current context, so a context
 * must be current before its storage is set or presented.
 */
#include "Classes/GLESContext.h"

#include "Classes/Host/Host.h"
#include "Runtime/Shaders/GLUtilities.h"

#include <cmath>
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Tarne
{
namespace
{
// One EGL display for the process: every context shares with the main one, and sharing needs
// one display. It follows the host: the window system's display when the host has a window,
// else Mesa's surfaceless platform.
struct EGLState
{
    // Set before the first attempt, so a failed setup is not tried again.
    bool tried = false;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr; // null: contexts without a config
    // The X11 display, or null when rendering without a window; AttachWindow makes window surfaces
    // only when it is set.
    void* nativeDisplay = nullptr;
};

EGLState& State()
{
    static EGLState state;
    return state;
}

// Returns a reference so that SetCurrent can assign through it. It records what SetCurrent last
// did, and one value serves the whole process, so a direct eglMakeCurrent elsewhere would not show
// up here.
GLESContext*& CurrentContext()
{
    static GLESContext* current = nullptr;
    return current;
}

bool X11WindowOf(void* sdlWindow, Display*& display, Window& window)
{
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to know its layout, so it must be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (sdlWindow == nullptr || SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    return true;
}

// The config whose native visual is the window's, so that its EGL surface can be made.
EGLConfig WindowConfig(EGLDisplay display, Display* x11, Window window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x11, window, &attributes) == 0)
        return nullptr;
    const EGLint visual = static_cast<EGLint>(XVisualIDFromVisual(attributes.visual));
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES2_BIT | EGL_OPENGL_ES_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                             EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig configs[64];
    EGLint count = 0;
    if (eglChooseConfig(display, wanted, configs, 64, &count) != EGL_TRUE)
        return nullptr;
    for (EGLint i = 0; i < count; ++i)
    {
        EGLint id = 0;
        eglGetConfigAttrib(display, configs[i], EGL_NATIVE_VISUAL_ID, &id);
        if (id == visual)
            return configs[i];
    }
    // No config has the window's visual: offer the first match, or null when there is none.
    return count > 0 ? configs[0] : nullptr;
}

bool InitializeDisplay()
{
    EGLState& state = State();
    if (state.tried)
        return state.display != EGL_NO_DISPLAY;
    state.tried = true;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return false;

    Host* host = Host::Current();
    Display* x11 = nullptr;
    Window window = 0;
    if (host != nullptr && X11WindowOf(host->NativeWindow(), x11, window))
    {
        state.display = getPlatformDisplay(EGL_PLATFORM_X11_KHR, x11, nullptr);
        state.nativeDisplay = x11;
    }
    else
    {
        // Software rendering on any machine, so that headless runs give the same pixels; a
        // caller's own choice is kept.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        state.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    // Any failure puts the display back to EGL_NO_DISPLAY, the value that later calls here and
    // SetCurrent test for.
    if (state.display == EGL_NO_DISPLAY || eglInitialize(state.display, nullptr, nullptr) != EGL_TRUE ||
        eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
    {
        state.display = EGL_NO_DISPLAY;
        return false;
    }
    // Without a window the config stays null if EGL allows contexts without one; otherwise any
    // config that can render OpenGL ES will do.
    if (x11 != nullptr)
        state.config = WindowConfig(state.display, x11, window);
    else if (!HasGLExtension(eglQueryString(state.display, EGL_EXTENSIONS), "EGL_KHR_no_config_context"))
    {
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT | EGL_OPENGL_ES_BIT, EGL_NONE};
        EGLint count = 0;
        eglChooseConfig(state.display, wanted, &state.config, 1, &count);
    }
    return true;
}

} // namespace

GLESLayer::GLESLayer(uint64_t screenID, void* nativeWindow) : m_ScreenID(screenID), m_NativeWindow(nativeWindow)
{
}

GLESLayer::~GLESLayer()
{
    // The context may have been attached to another layer since, so its pointer is cleared only if
    // it still names this one.
    if (m_StorageContext != nullptr && m_StorageContext->m_Layer == this)
        m_StorageContext->m_Layer = nullptr;
    if (m_WindowSurface != nullptr)
    {
        // EGL puts off destroying a surface that is still current, so the context is first made
        // current again without one.
        if (m_StorageContext != nullptr && CurrentContext() == m_StorageContext)
            eglMakeCurrent(State().display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_StorageContext->m_Context);
        eglDestroySurface(State().display, m_WindowSurface);
    }
}

std::unique_ptr<GLESContext> GLESContext::Create(GLESAPI api, const GLESContext* share)
{
    // Sharing overrides the requested API: the new context takes that of the context it shares
    // with.
    if (share != nullptr)
        api = share->m_API;
    if ((api != GLESAPI::kGLES11 && api != GLESAPI::kGLES20) || !InitializeDisplay())
        return nullptr;
    const EGLState& state = State();
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, static_cast<EGLint>(api), EGL_NONE};
    EGLContext context = eglCreateContext(state.display, state.config, share ? share->m_Context : EGL_NO_CONTEXT,
                                          attributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    std::unique_ptr<GLESContext> result(new GLESContext());
    result->m_Context = context;
    result->m_Config = state.config;
    result->m_API = api;

    // The entry points and the version are read with the new context current.
    GLESContext* previous = Current();
    // On failure the result's destructor destroys the EGL context.
    if (!SetCurrent(result.get()))
        return nullptr;
    const GLESFunctions& gl = GetGLES();
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    // "OpenGL ES 3.2 Mesa ..." or "OpenGL ES-CM 1.1 Mesa ...".
    const char* digits = version != nullptr ? strpbrk(version, "0123456789") : nullptr;
    // atoi stops at the dot, so "3.2 Mesa ..." gives 3: a context asked for as version 2 can
    // report 3, and the framebuffer functions are chosen by that. Without a digit the requested
    // version stands in.
    result->m_MajorVersion = digits != nullptr ? atoi(digits) : static_cast<int>(api);
    result->m_Framebuffers = SelectFramebufferApi(gl, api, result->m_MajorVersion,
                                                  reinterpret_cast<const char*>(gl.GetString(GL_EXTENSIONS)));
    // Creating a context leaves the caller's current one in place; if there was none, none stays
    // current.
    SetCurrent(previous);
    return result;
}

GLESContext::~GLESContext()
{
    if (m_Layer != nullptr)
        m_Layer->m_StorageContext = nullptr;
    // Released before it is destroyed, so that Current() cannot return a dead context.
    if (CurrentContext() == this)
        SetCurrent(nullptr);
    eglDestroyContext(State().display, m_Context);
}

GLESContext* GLESContext::Current()
{
    return CurrentContext();
}

// Binds the layer's window surface for drawing and reading when there is one. It does not update
// the recorded current context; SetCurrent does that after success.
bool GLESContext::MakeCurrent()
{
    EGLSurface surface = m_Layer != nullptr && m_Layer->m_WindowSurface != nullptr ? m_Layer->m_WindowSurface
                                                                                    : EGL_NO_SURFACE;
    return eglMakeCurrent(State().display, surface, surface, m_Context) == EGL_TRUE;
}

bool GLESContext::SetCurrent(GLESContext* context)
{
    if (context == nullptr)
    {
        // Before the display exists there is nothing to release in EGL, and clearing the record is
        // enough.
        if (State().display != EGL_NO_DISPLAY)
            eglMakeCurrent(State().display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        CurrentContext() = nullptr;
        return true;
    }
    // On failure the recorded context stays the previous one.
    if (!context->MakeCurrent())
        return false;
    CurrentContext() = context;
    return true;
}

bool GLESContext::RenderbufferStorageFromDrawable(unsigned target, GLESLayer* layer)
{
    GLint bound = 0;
    GetGLES().GetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    if (layer == nullptr)
    {
        // Detaching: the renderbuffer keeps no storage of a drawable any more.
        if (m_Layer != nullptr && m_Layer->m_StorageRB == static_cast<unsigned>(bound))
        {
            if (m_Layer->m_PresentFB != 0)
                m_Framebuffers.deleteFramebuffers(1, &m_Layer->m_PresentFB);
            m_Layer->m_PresentFB = 0;
            m_Layer->m_StorageRB = 0;
        }
        return true;
    }
    if (bound == 0)
        return false;

    // The bounds are rounded before scaling: 320.6 at scale 2 gives 321 * 2 = 642, not 641. Other
    // code that computes the drawable's size must use the same order to agree.
    const int width = static_cast<int>(roundf(layer->m_BoundsW) * layer->m_Scale);
    const int height = static_cast<int>(roundf(layer->m_BoundsH) * layer->m_Scale);
    if (width <= 0 || height <= 0)
        return false;

    // The result is ignored on purpose of the windowless case: such a layer still gets storage,
    // and presenting it only flushes.
    AttachWindow(layer);

    const GLenum format = layer->m_Properties.rgba8 ? (m_API == GLESAPI::kGLES11 ? GL_RGBA8_OES : GL_RGBA8) : GL_RGB565;
    m_Framebuffers.renderbufferStorage(target, format, width, height);
    layer->m_StorageRB = static_cast<unsigned>(bound);
    layer->m_StorageW = width;
    layer->m_StorageH = height;
    // Made once per layer and reused when the storage is set again, for instance after a resize.
    if (layer->m_PresentFB == 0)
        m_Framebuffers.genFramebuffers(1, &layer->m_PresentFB);
    // The caller's framebuffer binding is saved here and put back once the renderbuffer is
    // attached.
    GLint framebuffer = 0;
    GetGLES().GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    m_Framebuffers.bindFramebuffer(GL_FRAMEBUFFER, layer->m_PresentFB);
    m_Framebuffers.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, layer->m_StorageRB);
    m_Framebuffers.bindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(framebuffer));
    return true;
}

bool GLESContext::AttachWindow(GLESLayer* layer)
{
    const EGLState& state = State();
    // The window surface is made once per layer; later calls only renew the links between layer
    // and context.
    if (layer->m_NativeWindow != nullptr && layer->m_WindowSurface == nullptr && state.nativeDisplay != nullptr)
    {
        Display* x11 = nullptr;
        Window window = 0;
        if (X11WindowOf(layer->m_NativeWindow, x11, window))
            layer->m_WindowSurface = eglCreateWindowSurface(state.display, state.config,
                                                            static_cast<EGLNativeWindowType>(window), nullptr);
        if (layer->m_WindowSurface == EGL_NO_SURFACE)
            layer->m_WindowSurface = nullptr;
    }
    m_Layer = layer;
    layer->m_StorageContext = this;
    if (CurrentContext() == this)
        MakeCurrent(); // onto the window surface, if there is one now
    // False means only that there is no window surface; the layer is attached either way.
    return layer->m_WindowSurface != nullptr;
}

// Shows what was drawn straight into the window's own framebuffer, with no copy from a
// renderbuffer.
bool GLESContext::SwapWindow()
{
    return m_Layer != nullptr && m_Layer->m_WindowSurface != nullptr &&
           eglSwapBuffers(State().display, m_Layer->m_WindowSurface) == EGL_TRUE;
}

// The argument is unused: what is shown is the storage last set on the attached layer.
bool GLESContext::PresentRenderbuffer(unsigned)
{
    GLESLayer* layer = m_Layer;
    if (layer == nullptr || layer->m_StorageRB == 0)
        return false;
    if (layer->m_WindowSurface == nullptr)
    {
        GetGLES().Flush();
        return true;
    }
    if (m_Framebuffers.blitFramebuffer == nullptr)
        return false; // an OpenGL ES 1.1 context cannot copy into the window
    GLint framebuffer = 0;
    GetGLES().GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    m_Framebuffers.bindFramebuffer(GL_READ_FRAMEBUFFER, layer->m_PresentFB);
    // Framebuffer 0 is the window surface that MakeCurrent bound. The copy has equal source and
    // target sizes, so nearest filtering loses nothing.
    m_Framebuffers.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    m_Framebuffers.blitFramebuffer(0, 0, layer->m_StorageW, layer->m_StorageH, 0, 0, layer->m_StorageW,
                                   layer->m_StorageH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets the read and draw targets together, so both leave the present
    // framebuffer and the window here.
    m_Framebuffers.bindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(framebuffer));
    return eglSwapBuffers(State().display, layer->m_WindowSurface) == EGL_TRUE;
}
} // namespace Tarne
