#pragma once
// This platform's screen manager: the current and native screen size, the allowed, current
// and requested orientations, the sleep timeout, the dots per inch and the desktop player's cursor; resolution requests are
// applied with the orientation in mind (the long side goes across in landscape). Also the
// full-screen draw of the offscreen target when the game renders below the screen's size.
// Main thread only.

#include "Classes/PlayerEngine.h"
#include "Classes/ShellGraphics.h"
#include "Runtime/Misc/ScreenManager.h"

namespace Tarne
{
class ScreenManagerIPhone final : public ShellScreenManager, public ScreenManager
{
public:
    // The screen manager's state at construction.
    ScreenManagerIPhone() = default;

    // False (with "NPOT RTs are not supported: ignoring SetResolution\n") when a size other than
    // the native one needs render textures the device cannot make.
    bool SetResolution(int width, int height, bool fullScreen, int refreshRate);

    // ScreenManager
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
    {
        return SetResolution(width, height, fullScreen, refreshRate);
    }
    ScreenResolution GetCurrentResolution() const override { return {m_Width, m_Height, 60}; }
    int GetSleepTimeout() const override;
    void SetSleepTimeout(int timeout) override;
    // The desktop player's cursor is the host's (DesktopMouse.h), locked only while allowed; the
    // phone has none: it always shows and never locks.
    bool GetShowCursor() const override;
    void SetShowCursor(bool show) override;
    bool GetLockCursor() const override;
    void SetLockCursor(bool lock) override;

    // ShellScreenManager
    void SetAllowedOrientation(int bit, bool allowed) override;
    bool IsOrientationAllowed(int bit) const override { return (m_AllowedOrientations & bit) != 0; }
    // Nothing for the current orientation or a number above 5; otherwise the orientation
    // becomes current and the size is applied again for it.
    void RequestOrientation(int orientation) override;
    void SetRequestedOrientation(int orientation) override { m_RequestedOrientation = orientation; }
    int GetRequestedOrientation() const override { return m_RequestedOrientation; }
    int GetCurrentOrientation() const override { return m_Orientation; }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    float GetDPI() const override;
    // Current and native size; called once with the rendering size when the device is made.
    void SetScreenSize(int width, int height) override;
    // Applied by the next Update.
    void RequestResolution(int width, int height, bool fullScreen, int refreshRate) override
    {
        ScreenManager::RequestResolution(width, height, fullScreen, refreshRate);
    }

private:
    int m_AllowedOrientations = 0; // bit 1 << (orientation - 1)
    int m_RequestedOrientation = 0; // 5: auto-rotation
    int m_NativeWidth = 0;
    int m_NativeHeight = 0;
};

// Raised whenever an allowed orientation changes; the view layer clears it.
bool GetOrientationCheckFlag();
void SetOrientationCheckFlag(bool raised);

// Draws the offscreen target texture over the whole drawable, whose framebuffer is bound. The
// blit texture is made on first use and kept for the process.
void BlitTargetToScreen(unsigned textureName, unsigned targetW, unsigned targetH, unsigned systemW, unsigned systemH);
// The blit texture as the last blit left it.
const LowerResBlitTexture& GetLowerResBlitTexture();
} // namespace Tarne
