#pragma once
// The screens the game draws to. Each screen of the host has one DisplayConnection, which owns
// the screen's window, view and rendering surface; the DisplayManager keeps them, follows
// screens being connected and disconnected, presents them, and hands the scripts the list of
// screens. Main thread only.
//
// The scripts see a screen as an opaque pointer-sized handle (ScreenHandleForID): a screen that
// was disconnected after the scripts received its handle has no connection, and the Display
// functions below answer for it as for no screen at all.

#include "Classes/GLESHelper.h"
#include "Classes/ShellView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Tarne
{
using ScreenHandle = void*;
ScreenHandle ScreenHandleForID(uint64_t screenID);
uint64_t ScreenIDForHandle(ScreenHandle screen);

class DisplayConnection
{
public:
    // init: no window, no view, surface zeroed; screenSize is the screen's size in pixels.
    explicit DisplayConnection(uint64_t screenID);
    // dealloc: the surface's buffers, handles and context go, then view and window.
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    DisplayConnection& CreateView(bool forRendering, bool showRightAway = true);
    // A width or height of -1 renders at the drawable's size.
    void RecreateSurface(bool use32bitColor, bool use24bitDepth = false, int msaaSampleCount = 0, int renderW = -1,
                         int renderH = -1);
    void Present();
    // Applied right after the next present.
    void RequestRenderingResolution(float width, float height);

    // The drawable size in pixels of the view's layer: each bounds component rounded, times
    // the scale.
    void UpdateScreenSizeFromLayer();
    bool IsMainScreen() const { return screen == 0; }

    uint64_t screen; // the host screen's id
    std::unique_ptr<ShellWindow> window;
    std::unique_ptr<ShellView> view;
    float screenSize[2] = {0.0f, 0.0f};
    TarneRenderingSurface surface;
    bool needRecreateSurface = false;
    float requestedRenderingSize[2] = {-1.0f, -1.0f};
};

class DisplayManager
{
public:
    // Creating a second one reports "[DisplayManager Initialize] called after creating handler".
    static DisplayManager& Initialize();
    // Made on first use.
    static DisplayManager& Instance();
    static bool Exists();
    // Releases every connection (process end and tests).
    static void Destroy();

    int DisplayCount() const { return static_cast<int>(displayConnection.size()); }
    DisplayConnection* MainDisplay() const { return mainDisplay; }
    DisplayConnection* Display(uint64_t screenID) const;
    bool DisplayAvailable(uint64_t screenID) const { return Display(screenID) != nullptr; }
    void UpdateDisplayListInTarne();
    void PresentAll();
    void PresentAllButMain();
    void ScreenDidConnect(uint64_t screenID);
    void ScreenDidDisconnect(uint64_t screenID);

    // The host's screen list changed: connects new screens, disconnects gone ones (in list
    // order) and lays out the main view again when the main screen changed its size; a new size
    // of the main screen (the desktop's resized window) becomes the screen manager's.
    void ScreensChanged();

private:
    DisplayManager();

    // In screen order; the main screen (id 0) first.
    std::map<uint64_t, std::unique_ptr<DisplayConnection>> displayConnection;
    DisplayConnection* mainDisplay = nullptr;
    // The host's main screen in pixels when last seen; a change is a resize.
    int mainPixels[2] = {0, 0};
};

// The scripts' display list: the handles of the connected screens in the host's order. Null
// (the managed "RecreateDisplays" is missing) leaves the scripts without a list.
using DisplayListReceiver = void (*)(const std::vector<ScreenHandle>& screens);
void SetDisplayListReceiver(DisplayListReceiver receiver);

// The managed Display class's internal calls.
bool DisplayIsAvailable(ScreenHandle screen);
// Both the system and the rendering extent are the drawable size.
void GetDisplaySystemExtent(ScreenHandle screen, int* width, int* height);
void GetDisplayRenderingBuffers(ScreenHandle screen, RenderSurfaceHandle* colorBuffer,
                                RenderSurfaceHandle* depthBuffer);
void SetDisplayRenderingResolution(ScreenHandle screen, int width, int height);
TarneRenderingSurface* GetMainDisplaySurface();
void PlayerUpdateDisplayList();
// Waits for the GPU, then sends every camera drawing into these buffers back to the default
// target.
void ScreenDisconnected(RenderSurfaceHandle colorBuffer, RenderSurfaceHandle depthBuffer, unsigned systemFramebuffer);
} // namespace Tarne
