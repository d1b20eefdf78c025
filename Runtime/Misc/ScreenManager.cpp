/*
 * Holds requests in members, with -1 for none, until Update passes them to the virtual
 * SetResolutionImmediate, which in this base does nothing and returns false. The registered
 * instance and the screen-changed flag are file-level statics, so the flag is independent of which
 * manager is registered. GetScreenManager dereferences the pointer and needs a registered manager;
 * GetScreenManagerPtr can be tested for null.
 */
#include "Runtime/Misc/ScreenManager.h"

#include "Runtime/GfxDevice/GfxDeviceCaps.h"

namespace Tarne
{
namespace
{
ScreenManager* s_ScreenManager = nullptr;
bool s_ScreenChanged = false;
} // namespace

void ScreenManager::Update()
{
    // The resolution goes first, so a full-screen request pending in the same frame has the last
    // word on the mode.
    if (m_RequestedWidth != -1 && m_RequestedHeight != -1)
    {
        SetResolutionImmediate(m_RequestedWidth, m_RequestedHeight, m_RequestedFullScreenFlag, m_RequestedRefreshRate);
        m_RequestedWidth = -1;
        m_RequestedHeight = -1;
    }
    if (m_RequestedFullScreen != -1)
    {
        const bool fullScreen = m_RequestedFullScreen != 0;
        // Cleared before the call, so a full-screen request made from inside the platform's
        // resolution change survives for the next Update.
        m_RequestedFullScreen = -1;
        SetIsFullScreenImmediate(fullScreen);
    }
}

void ScreenManager::SetCursorLockFlag(bool locked)
{
    m_CursorLockFlag = locked;
    SetShowCursor(GetShowCursor());
}

void ScreenManager::SetScreenSize(int width, int height)
{
    m_Width = width;
    m_Height = height;
}

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullScreenFlag = fullScreen;
    m_RequestedRefreshRate = refreshRate;
}

void ScreenManager::SetIsFullScreenImmediate(bool fullScreen)
{
    if (fullScreen && GetDeviceCaps().forbidsFullScreen)
        fullScreen = false;
    if (fullScreen != IsFullScreen())
        SetResolutionImmediate(GetWidth(), GetHeight(), fullScreen, 0);
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    if (!allow)
        SetLockCursor(false);
}

void ScreenManager::SetFlag(uint32_t mask, bool on)
{
    SetScreenChangedFlag(true);
    m_Flags = on ? (m_Flags | mask) : (m_Flags & ~mask);
}

ScreenManager* GetScreenManagerPtr()
{
    return s_ScreenManager;
}

ScreenManager& GetScreenManager()
{
    return *s_ScreenManager;
}

void SetScreenManager(ScreenManager* manager)
{
    s_ScreenManager = manager;
}

bool GetScreenChangedFlag()
{
    return s_ScreenChanged;
}

void SetScreenChangedFlag(bool raised)
{
    s_ScreenChanged = raised;
}
} // namespace Tarne
