/*
 * Keeps the player's screen size in step with its orientation and draws a smaller offscreen target
 * over the full screen. An orientation request and a resolution request both end in SetResolution,
 * which orders the two sides and passes the result to the graphics layer as the window rectangle.
 * Cursor calls go to the desktop mouse for the desktop player only. The orientation flag and the
 * blit texture are process-wide, shared outside the manager object.
 */
#include "Classes/ScreenManagerIPhone.h"

#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Misc/EngineServices.h"

#include "Classes/DesktopMouse.h"
#include "Classes/DeviceInfo.h"
#include "Classes/ScriptPlatform.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
bool s_OrientationCheck = false;

// Held in a function-local static, so it is built on the first call to Blit() and its texture
// keeps one address for the whole process.
struct BlitState
{
    bool created = false;
    LowerResBlitTexture texture;
};

BlitState& Blit()
{
    static BlitState state;
    return state;
}
} // namespace

bool GetOrientationCheckFlag()
{
    return s_OrientationCheck;
}

void SetOrientationCheckFlag(bool raised)
{
    s_OrientationCheck = raised;
}

bool ScreenManagerIPhone::SetResolution(int width, int height, bool, int)
{
    const ShellGraphics& graphics = GetShellGraphics();
    if ((width != m_NativeWidth || height != m_NativeHeight) && !graphics.supportsNPOTRenderTextures())
    {
        ConsolePrintf("NPOT RTs are not supported: ignoring SetResolution\n");
        return false;
    }
    const int longSide = std::max(width, height);
    const int shortSide = std::min(width, height);
    // The caller's order of width and height does not matter: 640 by 960 becomes 960 by 640 in
    // orientations 3 and 4, and 640 by 960 in 1 and 2. Any other orientation keeps the current
    // size.
    if (m_Orientation == 3 || m_Orientation == 4)
    {
        m_Width = longSide;
        m_Height = shortSide;
    }
    else if (m_Orientation == 1 || m_Orientation == 2)
    {
        m_Width = shortSide;
        m_Height = longSide;
    }
    ShellRect rect;
    rect.width = static_cast<float>(m_Width);
    rect.height = static_cast<float>(m_Height);
    graphics.setWindowRect(rect);
    return true;
}

int ScreenManagerIPhone::GetSleepTimeout() const
{
    // The idle timer's state is the only storage, so the exact timeout is lost: setting 60 reads
    // back as 15, and only -1 turns the timer off.
    return IsIdleTimerEnabled() ? 15 : -1;
}

void ScreenManagerIPhone::SetSleepTimeout(int timeout)
{
    SetIdleTimerEnabled(timeout != -1);
}

void ScreenManagerIPhone::SetAllowedOrientation(int bit, bool allowed)
{
    // Only the given bit changes: clearing 2 in a mask of 6 leaves 4. The flag is raised even if
    // the mask ends up the same.
    m_AllowedOrientations = allowed ? (m_AllowedOrientations | bit) : (m_AllowedOrientations & ~bit);
    SetOrientationCheckFlag(true);
}

void ScreenManagerIPhone::RequestOrientation(int orientation)
{
    if (orientation == m_Orientation || orientation > 5)
        return;
    // Has to be stored before SetResolution, which picks the long side from m_Orientation. A
    // requested size of -1 means none, so the current size is turned instead.
    m_Orientation = orientation;
    SetResolution(m_RequestedWidth != -1 ? m_RequestedWidth : m_Width,
                  m_RequestedHeight != -1 ? m_RequestedHeight : m_Height, true, 60);
}

bool ScreenManagerIPhone::GetShowCursor() const
{
    return IsShellDesktopPlayer() ? GetDesktopMouse().IsCursorShown() : ScreenManager::GetShowCursor();
}

void ScreenManagerIPhone::SetShowCursor(bool show)
{
    if (IsShellDesktopPlayer())
        GetDesktopMouse().SetCursor(GetDesktopMouse().IsCursorLocked(), show);
}

bool ScreenManagerIPhone::GetLockCursor() const
{
    return IsShellDesktopPlayer() ? GetDesktopMouse().IsCursorLocked() : ScreenManager::GetLockCursor();
}

void ScreenManagerIPhone::SetLockCursor(bool lock)
{
    // Lock and visibility are set in one call, so the current visibility is passed back unchanged;
    // SetShowCursor does the same with the lock.
    if (IsShellDesktopPlayer())
        GetDesktopMouse().SetCursor(lock && m_AllowCursorLock, GetDesktopMouse().IsCursorShown());
}

float ScreenManagerIPhone::GetDPI() const
{
    return GetScreenDPI();
}

void ScreenManagerIPhone::SetScreenSize(int width, int height)
{
    m_Width = m_NativeWidth = width;
    m_Height = m_NativeHeight = height;
}

void BlitTargetToScreen(unsigned textureName, unsigned targetW, unsigned targetH, unsigned systemW, unsigned systemH)
{
    const ShellGraphics& graphics = GetShellGraphics();
    BlitState& blit = Blit();
    if (!blit.created)
    {
        blit.created = true;
        blit.texture.hideFlags = 13;
    }
    // The caller's window rectangle is put back at the end; the copy itself needs one that covers
    // the whole screen.
    const ShellRect saved = graphics.getWindowRect();
    ShellRect screen;
    screen.width = static_cast<float>(systemW);
    screen.height = static_cast<float>(systemH);
    graphics.setWindowRect(screen);

    LowerResBlitTexture& texture = blit.texture;
    texture.textureName = textureName;
    texture.width = static_cast<int>(targetW);
    texture.height = static_cast<int>(targetH);
    // The size of one texel in texture coordinates, so a width of 512 gives 1/512. The zero test
    // avoids a division by zero.
    texture.texelSizeX = targetW != 0 ? 1.0f / static_cast<float>(targetW) : 0.0f;
    texture.texelSizeY = targetH != 0 ? 1.0f / static_cast<float>(targetH) : 0.0f;

    GfxDevice& device = GetPlayerGfxDevice();
    device.Clear(kGfxClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
    // Only the GLES 2.0 device has this call, so with another device the cast gives null and the
    // step is skipped.
    if (auto* gles20 = dynamic_cast<GfxDeviceGLES20*>(&device))
        gles20->DisableDepthTestDirect();
    graphics.blitCopyToScreen(texture);
    // The copy drew with raw GL behind the device's back.
    device.InvalidateState();
    graphics.setWindowRect(saved);
}

const LowerResBlitTexture& GetLowerResBlitTexture()
{
    return Blit().texture;
}
} // namespace Tarne
