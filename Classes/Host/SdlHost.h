#pragma once
// The desktop host: one window over SDL2, mouse and keyboard as input, window focus and
// minimising as the application's life cycle, and the window's close as termination. Frames
// follow the wall clock at the refresh rate; events that arrive while waiting are handled at
// once.

#include "Classes/Host/Host.h"

struct SDL_Window;
union SDL_Event;

namespace Tarne
{
struct SdlHostOptions
{
    int refreshRate = 60;
    int windowWidth = 960;
    int windowHeight = 640;
    std::string title = "Tarne";
    // Asks for a window GL contexts can draw into.
    bool openGLWindow = false;
};

class SdlHost final : public Host
{
public:
    // Null, with the reason in error, when SDL or the window cannot start (no display).
    static std::unique_ptr<SdlHost> Create(const SdlHostOptions& options, std::string& error);
    ~SdlHost() override;

    const char* Name() const override { return "sdl"; }
    double Now() const override;
    std::vector<HostScreen> Screens() const override;
    void* NativeWindow() const override { return m_Window; }
    void BeginTextInput() override;
    void EndTextInput() override;
    bool IsTextInputActive() const override;
    bool OpenURL(const std::string& url) override;

protected:
    void WaitForNextRefresh() override;
    void PumpEvents(HostDelegate& delegate) override;
    bool WaitsForOutsideEvents() const override { return true; }

private:
    SdlHost(const SdlHostOptions& options, SDL_Window* window);
    void Dispatch(const SDL_Event& event, HostDelegate& delegate);
    void Terminate(HostDelegate& delegate);

    SDL_Window* m_Window;
    uint64_t m_CounterOrigin;
    double m_SecondsPerCount;
    double m_NextRefresh = 0.0;
    bool m_Terminated = false;
};
} // namespace Tarne
