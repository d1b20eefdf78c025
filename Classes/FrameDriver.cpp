/*
 * Makes the main display's surface, decides when its settings no longer match the player's, and
 * gates presenting. The steps share one FrameDriverState: CreateFirstSurface sets firstSurface,
 * without which RecreateMainSurface does nothing, and the recreation raises inRecreate, which
 * PresentMainDisplay obeys. SurfaceNeedsRecreate only answers; acting on it and clearing
 * viewResized are left to the callers.
 */
#include "Classes/FrameDriver.h"

#include "Classes/DisplayManager.h"
#include "Classes/PlayerInterface.h"
#include "Runtime/GfxDevice/GLESFunctions.h"

#include <GLES2/gl2.h>

namespace Tarne
{
namespace
{
FrameDriverState s_State;

DisplayConnection* MainDisplay()
{
    return DisplayManager::Instance().MainDisplay();
}
} // namespace

FrameDriverState& GetFrameDriverState()
{
    return s_State;
}

void ResetFrameDriverState()
{
    s_State = FrameDriverState();
}

void SetViewResized(bool resized)
{
    s_State.viewResized = resized;
}

RenderingSize ChooseRenderingSize(int targetResolution, int deviceGeneration, float screenWidth, float screenHeight)
{
    float scale = 1.0f;
    // Cases 3 and 4 scale the screen, by device generation; 5 to 7 are fixed sizes that ignore it;
    // other values keep the full size. For example, target 3 on generation 8 with a width of 1136
    // gives 0.6 * 1136 = 681.6, so 681.
    switch (targetResolution)
    {
    case 3: scale = deviceGeneration == 8 ? 0.6f : deviceGeneration == 7 ? 0.5f : 0.75f; break;
    case 4: scale = deviceGeneration == 8 ? 0.8f : deviceGeneration == 7 ? 0.75f : 1.0f; break;
    case 5: return {320, 480};
    case 6: return {640, 960};
    case 7: return {768, 1024};
    default: break;
    }
    return {static_cast<int>(scale * screenWidth), static_cast<int>(scale * screenHeight)};
}

bool CreateFirstSurface(uint64_t* window, unsigned* width, unsigned* height, int* api)
{
    DisplayConnection* display = MainDisplay();
    if (display == nullptr)
    {
        // No main screen: no context, so no graphics device either.
        if (api != nullptr)
            *api = 0;
        // The other outputs keep the caller's values, and firstSurface is not set.
        return true;
    }
    const bool use32 = PlayerGetUse32BitDisplayBuffer();
    const bool use24 = PlayerGetUse24BitDepthBuffer();
    if (!display->view)
        display->CreateView(true, false);
    // This first surface renders at the drawable's size without multisampling; the call below
    // replaces it with the chosen size and sample count.
    display->RecreateSurface(use32, use24);
    const RenderingSize size = ChooseRenderingSize(PlayerGetTargetResolution(), PlayerGetDeviceGeneration(),
                                                   display->screenSize[0], display->screenSize[1]);
    display->RecreateSurface(use32, use24, PlayerGetMSAASampleCount(), size.width, size.height);
    TarneRenderingSurface& surface = display->surface;
    surface.allowScreenshot = true;
    if (surface.context != nullptr)
    {
        ScopedContext scope(surface.context);
        GetGLES().Viewport(0, 0, static_cast<GLsizei>(surface.targetW), static_cast<GLsizei>(surface.targetH));
    }
    if (window != nullptr)
        *window = display->screen;
    if (width != nullptr)
        *width = surface.targetW;
    if (height != nullptr)
        *height = surface.targetH;
    if (api != nullptr)
        *api = surface.context != nullptr ? static_cast<int>(surface.context->API()) : 0;
    // Done after the scope above has ended, so that the main context is still current, with its
    // default framebuffer bound, when the caller goes on.
    GLESContext::SetCurrent(surface.context);
    BindDefaultFramebuffer(&surface);
    s_State.firstSurface = true;
    return true;
}

bool SurfaceNeedsRecreate()
{
    const DisplayConnection* display = MainDisplay();
    if (display == nullptr)
        return false;
    const TarneRenderingSurface& surface = display->surface;
    int width = 0, height = 0;
    PlayerGetScreenSize(&width, &height);
    // The sample count is compared only where multisampling is available; elsewhere a request for
    // 4 samples does not by itself ask for a new surface.
    return PlayerGetUse32BitDisplayBuffer() != surface.use32bitColor ||
           PlayerGetUse24BitDepthBuffer() != surface.use24bitDepth || static_cast<unsigned>(width) != surface.targetW ||
           static_cast<unsigned>(height) != surface.targetH ||
           (IsGLMultisampleAvailable() && PlayerGetMSAASampleCount() != surface.msaaSamples) || s_State.viewResized;
}

void RecreateMainSurface()
{
    if (!s_State.firstSurface)
        return;
    int width = 0, height = 0;
    PlayerGetScreenSize(&width, &height);
    MainDisplay()->RecreateSurface(PlayerGetUse32BitDisplayBuffer(), PlayerGetUse24BitDepthBuffer(),
                                   PlayerGetMSAASampleCount(), width, height);
    if (s_State.runLoopReady)
    {
        // The extra frame draws into the new surface, so that surface is bound first. The flag
        // must stay up until both calls are done, as it keeps this frame from being presented.
        s_State.inRecreate = true;
        BindDefaultFramebuffer(&MainDisplay()->surface);
        PlayerRunFrame();
        PlayerRefreshGfxDevice();
        s_State.inRecreate = false;
    }
}

void PresentMainDisplay()
{
    if (s_State.inRecreate || s_State.inactive)
        return;
    if (DisplayConnection* display = MainDisplay())
        display->Present();
}
} // namespace Tarne
