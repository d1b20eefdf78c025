/*
 * Tracks the host's screens and owns a window, view, GL context and buffers for each. Connections
 * start without a view or surface; the display functions near the end create them on first access,
 * and Present shows the finished frame and then applies any pending resolution change. External
 * contexts share with the main display's, so the main one is torn down last. ScreensChanged
 * reconciles the set with the host, and each external arrival or departure is passed on as a new
 * list of screen handles.
 */
#include "Classes/DisplayManager.h"

#include "Classes/Host/Host.h"
#include "Classes/PlayerInterface.h"
#include "Classes/ShellGraphics.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/Logging.h"

#include <GLES2/gl2.h>

#include <cmath>

namespace Tarne
{
namespace
{
DisplayManager* s_Instance = nullptr;
DisplayListReceiver s_DisplayListReceiver = nullptr;

// Null for a null handle, an unknown screen or before the manager exists. Testing Exists first
// keeps a mere query from creating the manager through Instance.
DisplayConnection* ConnectionFor(ScreenHandle screen)
{
    if (screen == nullptr || !DisplayManager::Exists())
        return nullptr;
    return DisplayManager::Instance().Display(ScreenIDForHandle(screen));
}

// The surface the Display functions read: the view and the system buffers made on first use.
void EnsureSurface(DisplayConnection& display)
{
    if (!display.view)
        display.CreateView(true);
    if (display.surface.systemFB == 0)
        display.RecreateSurface(PlayerGetUse32BitDisplayBuffer(), PlayerGetUse24BitDepthBuffer());
}
} // namespace

ScreenHandle ScreenHandleForID(uint64_t screenID)
{
    // Never null, so that the main screen's handle is a valid pointer-sized value.
    return reinterpret_cast<ScreenHandle>(static_cast<uintptr_t>(screenID + 1));
}

// The inverse of ScreenHandleForID: the main screen's ID 0 travels as 1. A null handle would wrap
// to the largest ID, so callers check for null first.
uint64_t ScreenIDForHandle(ScreenHandle screen)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(screen)) - 1;
}

// Bounds times scale gives pixels: 800 by 600 at scale 2 is stored as 1600 by 1200. If the host
// does not know the screen, the size stays as the class initialises it.
DisplayConnection::DisplayConnection(uint64_t screenID) : screen(screenID)
{
    float w = 0.0f, h = 0.0f, scale = 1.0f;
    if (HostScreenBounds(screenID, w, h, scale))
    {
        screenSize[0] = w * scale;
        screenSize[1] = h * scale;
    }
}

DisplayConnection::~DisplayConnection()
{
    // GL objects have to go while their context still exists, so the context is deleted after
    // them. A connection that was never rendered to has no context and skips this.
    if (surface.context != nullptr)
    {
        DestroySystemRenderingSurface(&surface);
        DestroyRenderingSurface(&surface);
        DestroySharedDepthbuffer(&surface);
        DestroyTarneRenderBuffers(&surface);
        delete surface.context;
    }
    // Cleared before the view goes, because the surface refers to the view's layer.
    surface = TarneRenderingSurface();
    view.reset();
    window.reset();
}

DisplayConnection& DisplayConnection::CreateView(bool forRendering, bool showRightAway)
{
    // An existing view is kept as it is, whatever the arguments, so repeated calls do no harm.
    if (view)
        return *this;
    float w = 0.0f, h = 0.0f, scale = 1.0f;
    HostScreenBounds(screen, w, h, scale);
    window = std::make_unique<ShellWindow>();
    window->screen = screen;
    // The main screen gets its GL view even if forRendering is false; on other screens the flag
    // decides whether there is something to draw into.
    const ShellViewClass viewClass = IsMainScreen() ? ShellViewClass::kMainGLView
                                     : forRendering ? ShellViewClass::kGLView
                                                    : ShellViewClass::kView;
    view = std::make_unique<ShellView>(viewClass, screen, w, h);
    view->SetContentScaleFactor(scale);
    if (viewClass == ShellViewClass::kMainGLView)
    {
        view->multipleTouchEnabled = true;
        view->exclusiveTouch = true;
    }
    if (showRightAway)
    {
        window->AddSubview(view.get());
        window->keyAndVisible = true;
    }
    UpdateScreenSizeFromLayer();
    return *this;
}

// Rounds the bounds before scaling, so the size is a whole number of points times the scale: a
// width of 400.4 at scale 2 gives 800 pixels, not 800.8.
void DisplayConnection::UpdateScreenSizeFromLayer()
{
    if (!view)
        return;
    const float scale = view->ContentScaleFactor();
    screenSize[0] = roundf(view->BoundsWidth()) * scale;
    screenSize[1] = roundf(view->BoundsHeight()) * scale;
}

// Brings the surface to the wanted format and size, rebuilding only what changed. The system
// buffers have the screen's size, while w and h set the rendering target's size; 0 or less lets
// that follow the screen.
void DisplayConnection::RecreateSurface(bool use32, bool use24, int msaa, int w, int h)
{
    if (!view || view->Layer() == nullptr)
        return; // only a GL view has a drawable
    if (surface.context == nullptr)
    {
        surface.layer = view->Layer();
        // An external display shares objects with the main context. The main display itself, or
        // one without a manager, gets a context that shares with none.
        const DisplayConnection* main = DisplayManager::Exists() ? DisplayManager::Instance().MainDisplay() : nullptr;
        surface.context = CreateContext(main != nullptr && main != this ? main->surface.context : nullptr);
        if (surface.context == nullptr)
            return; // the graphics device will fail to start
    }
    UpdateScreenSizeFromLayer();

    // The old values must be read before the fields are overwritten below, as every change test
    // compares against them.
    const unsigned oldW = surface.systemW;
    const unsigned oldH = surface.systemH;
    const unsigned newW = static_cast<unsigned>(screenSize[0]);
    const unsigned newH = static_cast<unsigned>(screenSize[1]);
    const bool multisample = IsGLMultisampleAvailable();
    const bool sizeChanged = newW != oldW || newH != oldH;
    // Without multisampling support a request for samples is no change. The stored count is then
    // 0, and comparing it with the request would force a rebuild at each call.
    const bool samplesChanged = msaa != surface.msaaSamples && multisample;
    const bool colorChanged = use32 != surface.use32bitColor;
    const bool depthChanged = use24 != surface.use24bitDepth;
    // A requested size is compared with the current target. Without a request, the target is
    // compared with the old screen size, which detects a return from a custom resolution.
    const bool renderingSizeChanged = (w > 0 && static_cast<unsigned>(w) != surface.targetW) ||
                                      (h > 0 && static_cast<unsigned>(h) != surface.targetH) ||
                                      (w <= 0 && surface.targetW != oldW) || (h <= 0 && surface.targetH != oldH);

    const bool rebuildSystem = surface.systemFB == 0 || sizeChanged || colorChanged;
    const bool rebuildTarget = renderingSizeChanged || samplesChanged || colorChanged;
    // Depth must match the color target in size and sample count, so it is rebuilt for those as
    // well as for its own format.
    const bool rebuildDepth = renderingSizeChanged || sizeChanged || samplesChanged || depthChanged;

    surface.use32bitColor = use32;
    surface.use24bitDepth = use24;
    surface.systemW = newW;
    surface.systemH = newH;
    surface.targetW = w > 0 ? static_cast<unsigned>(w) : newW;
    surface.targetH = h > 0 ? static_cast<unsigned>(h) : newH;
    surface.msaaSamples = multisample ? msaa : 0;

    if (rebuildSystem)
        CreateSystemRenderingSurface(&surface);
    if (rebuildTarget)
        CreateRenderingSurface(&surface);
    if (rebuildDepth)
    {
        // The depth buffer attaches to the rendering framebuffer.
        BindDefaultFramebuffer(&surface);
        CreateSharedDepthbuffer(&surface);
    }
    // Runs last because the engine's buffers wrap the GL objects made above; any rebuild would
    // leave them describing old ones.
    if (rebuildDepth || rebuildSystem || rebuildTarget)
        CreateTarneRenderBuffers(&surface);
}

// Shows the frame first and resizes afterwards, so a resolution request never discards the picture
// just rendered.
void DisplayConnection::Present()
{
    if (surface.context == nullptr)
        return;
    // The preparation step is given the main display's context, and this display's own when the
    // main one has none yet.
    GLESContext* mainContext = surface.context;
    if (DisplayManager::Exists() && DisplayManager::Instance().MainDisplay() != nullptr &&
        DisplayManager::Instance().MainDisplay()->surface.context != nullptr)
        mainContext = DisplayManager::Instance().MainDisplay()->surface.context;
    PreparePresentRenderingSurface(&surface, mainContext);
    {
        ScopedContext scope(surface.context);
        surface.context->Framebuffers().bindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRB);
        CheckGLError(__FILE__, __LINE__);
        surface.context->PresentRenderbuffer(GL_RENDERBUFFER);
    }
    if (needRecreateSurface)
    {
        // Keeps the format and sample count and changes only the target size.
        RecreateSurface(surface.use32bitColor, surface.use24bitDepth, surface.msaaSamples,
                        static_cast<int>(requestedRenderingSize[0]), static_cast<int>(requestedRenderingSize[1]));
        needRecreateSurface = false;
        // Stores the size actually obtained, so a request for 0 by 0 on a 1920 by 1080 screen
        // reads back as 1920 by 1080.
        requestedRenderingSize[0] = static_cast<float>(surface.targetW);
        requestedRenderingSize[1] = static_cast<float>(surface.targetH);
    }
}

// Only records the wish; the buffers change at the end of the next Present, and a later request
// before then replaces this one.
void DisplayConnection::RequestRenderingResolution(float width, float height)
{
    requestedRenderingSize[0] = width;
    requestedRenderingSize[1] = height;
    needRecreateSurface = true;
}

DisplayManager::DisplayManager()
{
    if (Host* host = Host::Current())
        for (const HostScreen& screen : host->Screens())
        {
            displayConnection[screen.id] = std::make_unique<DisplayConnection>(screen.id);
            if (screen.id == 0)
            {
                mainPixels[0] = screen.widthPixels;
                mainPixels[1] = screen.heightPixels;
            }
        }
    // Null when there is no host or it lists no screen 0, so users of the main display have to
    // test for it.
    mainDisplay = Display(0);
}

// Meant to run before anything calls Instance, which creates the manager on demand. A late call
// logs an error and returns the existing manager, leaving its connections alone.
DisplayManager& DisplayManager::Initialize()
{
    if (s_Instance != nullptr)
    {
        ErrorAtLine("[DisplayManager Initialize] called after creating handler", 0);
        return *s_Instance;
    }
    s_Instance = new DisplayManager();
    return *s_Instance;
}

DisplayManager& DisplayManager::Instance()
{
    if (s_Instance == nullptr)
        s_Instance = new DisplayManager();
    return *s_Instance;
}

bool DisplayManager::Exists()
{
    return s_Instance != nullptr;
}

void DisplayManager::Destroy()
{
    if (s_Instance == nullptr)
        return;
    // External screens first: their contexts share with the main one.
    DisplayManager* manager = s_Instance;
    // erase returns the next valid iterator, which lets entries be removed during the walk.
    for (auto it = manager->displayConnection.begin(); it != manager->displayConnection.end();)
        it = it->first != 0 ? manager->displayConnection.erase(it) : std::next(it);
    delete manager;
    // Cleared after the deletion, so Exists still answers true while the main connection is being
    // destroyed.
    s_Instance = nullptr;
}

DisplayConnection* DisplayManager::Display(uint64_t screenID) const
{
    auto it = displayConnection.find(screenID);
    return it != displayConnection.end() ? it->second.get() : nullptr;
}

void DisplayManager::UpdateDisplayListInTarne()
{
    PlayerUpdateDisplayList();
}

void DisplayManager::PresentAll()
{
    for (auto& entry : displayConnection)
        entry.second->Present();
}

void DisplayManager::PresentAllButMain()
{
    for (auto& entry : displayConnection)
        if (entry.second.get() != mainDisplay)
            entry.second->Present();
}

// Adds only the bookkeeping entry and announces the screen; its window and buffers wait for first
// use.
void DisplayManager::ScreenDidConnect(uint64_t screenID)
{
    if (screenID == 0)
        return; // the main screen never comes and goes
    displayConnection[screenID] = std::make_unique<DisplayConnection>(screenID);
    UpdateDisplayListInTarne();
}

void DisplayManager::ScreenDidDisconnect(uint64_t screenID)
{
    auto it = displayConnection.find(screenID);
    // The main connection is never removed here, so the mainDisplay pointer stays valid even if
    // the host briefly stops listing screen 0.
    if (it == displayConnection.end() || it->second.get() == mainDisplay)
        return;
    const TarneRenderingSurface& surface = it->second->surface;
    if (surface.systemFB != 0)
    {
        // Cameras must be moved off these buffers while the buffers still exist, hence before the
        // erase and with this display's context current. A screen never rendered to has nothing to
        // release.
        ScopedContext scope(surface.context);
        ScreenDisconnected(surface.tarneColorBuffer, surface.tarneDepthBuffer, surface.systemFB);
    }
    displayConnection.erase(it);
    UpdateDisplayListInTarne();
}

void DisplayManager::ScreensChanged()
{
    Host* host = Host::Current();
    if (host == nullptr)
        return;
    const std::vector<HostScreen> screens = host->Screens();
    // Collected first, because ScreenDidDisconnect erases from the map this loop walks.
    std::vector<uint64_t> gone;
    for (const auto& entry : displayConnection)
    {
        bool present = false;
        for (const HostScreen& screen : screens)
            present = present || screen.id == entry.first;
        if (!present)
            gone.push_back(entry.first);
    }
    for (uint64_t id : gone)
        ScreenDidDisconnect(id);
    for (const HostScreen& screen : screens)
        if (displayConnection.find(screen.id) == displayConnection.end())
            ScreenDidConnect(screen.id);

    // The main view follows the window: its bounds are the screen's, swapped while it is
    // turned a quarter.
    float w = 0.0f, h = 0.0f, scale = 1.0f;
    if (mainDisplay != nullptr && mainDisplay->view && HostScreenBounds(0, w, h, scale))
    {
        ShellView& view = *mainDisplay->view;
        // Compares the angle's size with pi/2, so turns to either side count. A window of 800 by
        // 600 then gives the view bounds of 600 by 800.
        const bool quarterTurn = std::fabs(std::fabs(view.Rotation()) - 1.5707964f) < 1e-3f;
        view.SetBounds(quarterTurn ? h : w, quarterTurn ? w : h);
        view.LayoutSubviews();
    }
    // The player hears of a new pixel size only when it differs from the last one recorded, so an
    // external screen coming or going causes no resize.
    for (const HostScreen& screen : screens)
        if (screen.id == 0 && (screen.widthPixels != mainPixels[0] || screen.heightPixels != mainPixels[1]))
        {
            mainPixels[0] = screen.widthPixels;
            mainPixels[1] = screen.heightPixels;
            PlayerMainScreenResized(screen.widthPixels, screen.heightPixels);
        }
}

void SetDisplayListReceiver(DisplayListReceiver receiver)
{
    s_DisplayListReceiver = receiver;
}

bool DisplayIsAvailable(ScreenHandle screen)
{
    return ConnectionFor(screen) != nullptr;
}

// Creates the view and surface if needed, so asking for the size has side effects. An unavailable
// screen gives 0 by 0, and either output pointer may be null.
void GetDisplaySystemExtent(ScreenHandle screen, int* width, int* height)
{
    int w = 0, h = 0;
    if (DisplayConnection* display = ConnectionFor(screen))
    {
        EnsureSurface(*display);
        w = static_cast<int>(display->surface.systemW);
        h = static_cast<int>(display->surface.systemH);
    }
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
}

void GetDisplayRenderingBuffers(ScreenHandle screen, RenderSurfaceHandle* colorBuffer,
                                RenderSurfaceHandle* depthBuffer)
{
    // Default handles are what the caller receives for an unavailable screen.
    RenderSurfaceHandle color;
    RenderSurfaceHandle depth;
    if (DisplayConnection* display = ConnectionFor(screen))
    {
        EnsureSurface(*display);
        color = display->surface.tarneColorBuffer;
        depth = display->surface.tarneDepthBuffer;
    }
    if (colorBuffer != nullptr)
        *colorBuffer = color;
    if (depthBuffer != nullptr)
        *depthBuffer = depth;
}

void SetDisplayRenderingResolution(ScreenHandle screen, int width, int height)
{
    DisplayConnection* display = ConnectionFor(screen);
    if (display == nullptr)
        return;
    EnsureSurface(*display);
    // The main display's resolution goes through the player; other displays record the request and
    // apply it after their next present.
    if (display == DisplayManager::Instance().MainDisplay())
        PlayerRequestRenderingResolution(static_cast<unsigned>(width), static_cast<unsigned>(height));
    else
        display->RequestRenderingResolution(static_cast<float>(width), static_cast<float>(height));
}

// The pointer refers into the main connection and is valid until the manager is destroyed.
TarneRenderingSurface* GetMainDisplaySurface()
{
    if (!DisplayManager::Exists() || DisplayManager::Instance().MainDisplay() == nullptr)
        return nullptr;
    return &DisplayManager::Instance().MainDisplay()->surface;
}

// Does nothing until a receiver is set. The list follows the host's order and leaves out screens
// that have no connection yet.
void PlayerUpdateDisplayList()
{
    if (s_DisplayListReceiver == nullptr)
        return;
    std::vector<ScreenHandle> screens;
    if (Host* host = Host::Current())
        for (const HostScreen& screen : host->Screens())
            if (DisplayManager::Instance().DisplayAvailable(screen.id))
                screens.push_back(ScreenHandleForID(screen.id));
    s_DisplayListReceiver(screens);
}

void ScreenDisconnected(RenderSurfaceHandle colorBuffer, RenderSurfaceHandle depthBuffer, unsigned)
{
    // Pending rendering may still use the buffers, so it is finished before the cameras are
    // redirected. A screen can also go away when there is no graphics device.
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
    GetShellGraphics().resetCamerasRenderingTo(colorBuffer, depthBuffer);
}
} // namespace Tarne
