#pragma once
// The screen's size and resolution requests, the full-screen and cursor state and the screen
// orientation for the rest of the engine. This base answers for a platform without a screen of
// its own; the platform's subclass does the actual work. Resolution and full-screen requests are
// recorded and applied by Update once a frame. The process-wide instance is the platform's,
// registered at start-up. Main thread only.

#include <cstdint>
#include <vector>

namespace Tarne
{
struct ScreenResolution
{
    int width;
    int height;
    int refreshRate;
};

class ScreenManager
{
public:
    ScreenManager() = default;
    virtual ~ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Applies a resolution request with both sides set, then a pending full-screen request.
    virtual void Update();
    virtual bool SetResolutionImmediate(int /*width*/, int /*height*/, bool /*fullScreen*/, int /*refreshRate*/)
    {
        return false;
    }
    virtual std::vector<ScreenResolution> GetResolutions() const { return {}; }
    virtual ScreenResolution GetCurrentResolution() const { return {GetWidth(), GetHeight(), 0}; }
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool /*show*/) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool /*lock*/) {}
    virtual int GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int /*timeout*/) {}
    virtual bool GetCursorLockFlag() const { return m_CursorLockFlag; }
    // Stores the flag, then applies the cursor visibility again.
    virtual void SetCursorLockFlag(bool locked);
    virtual int GetWidth() const { return m_Width; }
    virtual int GetHeight() const { return m_Height; }
    virtual int GetRequestedWidth() const { return m_RequestedWidth; }
    virtual int GetRequestedHeight() const { return m_RequestedHeight; }
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullScreen() const { return m_IsFullScreen; }
    virtual int GetScreenOrientation() const { return m_Orientation; }
    virtual void RequestOrientation(int orientation) { m_Orientation = orientation; }
    virtual void SetScreenSize(int width, int height);

    // Recorded for the next Update; a later request in the same frame replaces it.
    void RequestResolution(int width, int height, bool fullScreen, int refreshRate);
    void RequestFullScreen(bool fullScreen) { m_RequestedFullScreen = fullScreen ? 1 : 0; }
    // A device that forbids full screen turns a request for it into windowed; nothing happens when
    // the state is already in effect.
    void SetIsFullScreenImmediate(bool fullScreen);
    // Withdrawing the permission unlocks the cursor.
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    // Raises the platform's screen-changed flag, then sets or clears the mask's bits.
    void SetFlag(uint32_t mask, bool on);
    uint32_t GetFlags() const { return m_Flags; }
    int GetPendingFullScreen() const { return m_RequestedFullScreen; }

protected:
    int m_RequestedWidth = -1;
    int m_RequestedHeight = -1;
    int m_RequestedFullScreen = -1; // -1 none, 0 windowed, otherwise full screen
    int m_RequestedRefreshRate = -1;
    bool m_RequestedFullScreenFlag = false; // of a pending resolution request
    bool m_AllowCursorLock = true;
    bool m_CursorLockFlag = false;
    bool m_IsFullScreen = false;
    int m_Width = 0;
    int m_Height = 0;
    uint32_t m_Flags = 0;
    int m_Orientation = 1; // 1, 2 portrait, 3, 4 landscape, 5 auto-rotation
};

// The platform's screen manager; null before it is registered and after its shutdown.
ScreenManager* GetScreenManagerPtr();
ScreenManager& GetScreenManager();
// Registers the instance (null forgets it); the caller keeps ownership.
void SetScreenManager(ScreenManager* manager);

// Raised by ScreenManager::SetFlag for the platform layer, which clears it once handled.
bool GetScreenChangedFlag();
void SetScreenChangedFlag(bool raised);
} // namespace Tarne
