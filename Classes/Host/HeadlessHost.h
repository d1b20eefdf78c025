#pragma once
// A host without a window: its clock is virtual (one display refresh advances it by exactly one
// refresh period, however long the frame took) and its input is a script of events, each due at
// a refresh count. Tests and batch runs use it; a run is deterministic. SIGTERM and SIGINT end
// the run at the next turn the way a frame limit does (kTerminate, exit status 0).
// A run beside a peer that keeps the wall's time (a game server) may be paced to the wall: no
// refresh runs before its virtual time has passed on the wall's clock, so cheap frames do not
// outrun the peer; slow ones still let the virtual clock fall behind.

#include "Classes/Host/Host.h"

#include <chrono>

namespace Tarne
{
struct HeadlessHostOptions
{
    int refreshRate = 60;
    std::vector<HostScreen> screens{HostScreen{1280, 720, 1.0f}};
    std::vector<ScriptedHostEvent> script; // handed to SetScript
    bool pacedToWall = false;
};

class HeadlessHost final : public Host
{
public:
    explicit HeadlessHost(HeadlessHostOptions options = {});
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    const char* Name() const override { return "headless"; }
    double Now() const override;
    std::vector<HostScreen> Screens() const override { return m_Options.screens; }
    void BeginTextInput() override { m_TextInput = true; }
    void EndTextInput() override { m_TextInput = false; }
    bool IsTextInputActive() const override { return m_TextInput; }
    void SetTextInputKept(bool kept) override { m_TextInputKept = kept; }
    // Recorded for tests; a script's kMouseMotion lines stand in for the locked pointer's movement.
    void SetCursorState(bool locked, bool visible) override
    {
        m_CursorLocked = locked;
        m_CursorVisible = visible;
        ++m_CursorChanges;
    }
    bool OpenURL(const std::string& url) override;

    const std::vector<std::string>& GetOpenedURLs() const { return m_OpenedURLs; }
    bool IsTextInputKept() const { return m_TextInputKept; }
    bool IsCursorLocked() const { return m_CursorLocked; }
    bool IsCursorVisible() const { return m_CursorVisible; }
    // How often the shell changed the cursor: a state set again each frame must not count.
    int GetCursorChanges() const { return m_CursorChanges; }

protected:
    // The virtual clock is the refresh count, which Run advances; paced, it waits for the wall.
    void WaitForNextRefresh() override;
    void PumpEvents(HostDelegate& delegate) override;
    bool WaitsForOutsideEvents() const override { return false; }
    bool ReplaceScreens(const std::vector<HostScreen>& screens) override
    {
        m_Options.screens = screens;
        return true;
    }

private:
    HeadlessHostOptions m_Options;
    bool m_TextInput = false;
    bool m_TextInputKept = false;
    bool m_CursorLocked = false;
    bool m_CursorVisible = true;
    int m_CursorChanges = 0;
    std::vector<std::string> m_OpenedURLs;
    bool m_OwnsSignalHandlers = false;
    std::chrono::steady_clock::time_point m_WallStart = std::chrono::steady_clock::now();
};
} // namespace Tarne
