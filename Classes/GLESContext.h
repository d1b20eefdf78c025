#pragma once
// The shell's OpenGL ES contexts and drawables over EGL on Mesa. A context is what the phone's
// EAGL context is to the shell: it has an API (OpenGL ES 2.0 or 1.1), a share group, can be
// made current, gives a renderbuffer the storage of a drawable and presents it.
// A drawable (GLESLayer) is a view's layer: a host screen and, for the desktop window, the
// native window whose EGL surface receives presented frames. Without a window the drawable's
// storage is an ordinary renderbuffer and presenting only flushes. Main thread only.

#include "Runtime/GfxDevice/GLESFunctions.h"

#include <cstdint>
#include <memory>

namespace Tarne
{
// The drawable properties the surface helper sets on a layer.
struct GLESDrawableProperties
{
    bool retainedBacking = false;
    bool rgba8 = true; // else RGB565
};

class GLESContext;

class GLESLayer
{
public:
    // nativeWindow: the host's native window (an SDL window) or null for an offscreen drawable.
    GLESLayer(uint64_t screenID, void* nativeWindow);
    ~GLESLayer();
    GLESLayer(const GLESLayer&) = delete;
    GLESLayer& operator=(const GLESLayer&) = delete;

    uint64_t ScreenID() const { return m_ScreenID; }
    void* NativeWindow() const { return m_NativeWindow; }
    // Bounds in points (the view's) and the contents scale (pixels per point).
    void SetBounds(float width, float height)
    {
        m_BoundsW = width;
        m_BoundsH = height;
    }
    float BoundsWidth() const { return m_BoundsW; }
    float BoundsHeight() const { return m_BoundsH; }
    void SetContentsScale(float scale) { m_Scale = scale > 0.0f ? scale : 1.0f; }
    float ContentsScale() const { return m_Scale; }

    void SetOpaque(bool opaque) { m_Opaque = opaque; }
    bool IsOpaque() const { return m_Opaque; }
    void SetDrawableProperties(const GLESDrawableProperties& properties) { m_Properties = properties; }
    const GLESDrawableProperties& DrawableProperties() const { return m_Properties; }

private:
    friend class GLESContext;
    uint64_t m_ScreenID;
    void* m_NativeWindow;
    float m_BoundsW = 0.0f;
    float m_BoundsH = 0.0f;
    float m_Scale = 1.0f;
    bool m_Opaque = false;
    GLESDrawableProperties m_Properties;
    void* m_WindowSurface = nullptr; // EGLSurface over the native window, made on first storage
    // The renderbuffer holding the drawable's storage and a framebuffer over it, which present
    // reads from; zero while the drawable has no storage.
    unsigned m_StorageRB = 0;
    unsigned m_PresentFB = 0;
    int m_StorageW = 0;
    int m_StorageH = 0;
    GLESContext* m_StorageContext = nullptr;
};

class GLESContext
{
public:
    // Null when the driver refuses the API. With share, the API and share group are share's.
    static std::unique_ptr<GLESContext> Create(GLESAPI api, const GLESContext* share);
    ~GLESContext();
    GLESContext(const GLESContext&) = delete;
    GLESContext& operator=(const GLESContext&) = delete;

    GLESAPI API() const { return m_API; }
    // The version the driver gave (3 for most version-2 requests on Mesa).
    int MajorVersion() const { return m_MajorVersion; }
    // This context's framebuffer entries, picked from the shared table when it was created.
    const GLFramebufferApi& Framebuffers() const { return m_Framebuffers; }

    static GLESContext* Current();
    // Null makes no context current. False when the driver refuses.
    static bool SetCurrent(GLESContext* context);

    // Gives the bound renderbuffer the drawable's storage (its bounds times its scale, in the
    // drawable's colour format); null layer detaches. False when there is nothing to attach.
    bool RenderbufferStorageFromDrawable(unsigned target, GLESLayer* layer);
    // Shows the drawable's storage: copied to the window and swapped, or flushed offscreen.
    bool PresentRenderbuffer(unsigned target);
    // Draws straight to the layer's window from now on (framebuffer 0), for what is shown before
    // the surface exists; false when the layer has no window.
    bool AttachWindow(GLESLayer* layer);
    bool SwapWindow();

private:
    friend class GLESLayer;
    GLESContext() = default;
    bool MakeCurrent();

    void* m_Context = nullptr; // EGLContext
    void* m_Config = nullptr;  // EGLConfig, null with no-config contexts
    GLESAPI m_API = GLESAPI::kGLES20;
    int m_MajorVersion = 0;
    GLFramebufferApi m_Framebuffers;
    GLESLayer* m_Layer = nullptr; // the drawable this context draws to, if any
};
} // namespace Tarne
