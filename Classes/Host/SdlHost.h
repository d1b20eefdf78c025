#pragma once
// The desktop host: one window over SDL2, mouse, keyboard and game controllers as input, window
// focus and minimising as the application's life cycle, and the window's close as termination.
// Frames follow the wall clock at the refresh rate; events that arrive while waiting are handled
// at once.
//
// The mouse: its buttons are pointers 1 left, 2 middle, 3 right, moving with none held pointer 0;
// the wheel is kMouseWheel; while the cursor is locked the pointer is in relative mode and its
// movement is kMouseMotion alone.
//
// Game controllers come and go while the host runs (one plugged in at start is opened too); each
// takes the lowest free joystick number of 1..11 (GameControllerSlots.h). Their inputs, in the
// numbering the game's bindings are written against:
//
//   axis    0 left stick x        1 left stick y        2 right stick x      3 right stick y
//           (-1..1, x right, y down, as the controller reports them)
//           4 left trigger        5 right trigger       (0 at rest .. 1 pulled fully)
//   button  0 A (south)           1 B (east)            2 X (west)           3 Y (north)
//           4 back                5 guide               6 start
//           7 left stick pressed  8 right stick pressed
//           9 left shoulder       10 right shoulder
//           11 dpad up            12 dpad down          13 dpad left         14 dpad right
//           15 left trigger held  16 right trigger held (past 0.55 of its travel, until below
//                                                        0.45), for bindings of buttons only
//
// Further controller buttons (misc, paddles, touchpad) are dropped.

#include "Classes/Host/GameControllerSlots.h"
#include "Classes/Host/Host.h"

struct SDL_Window;
struct _SDL_GameController;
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
    void SetTextInputKept(bool kept) override;
    void SetCursorState(bool locked, bool visible) override;
    bool OpenURL(const std::string& url) override;

    // The joystick number a controller of this SDL instance id has; 0 for none.
    int ControllerJoystick(int32_t instanceID) const { return m_Controllers.Find(instanceID); }

protected:
    void WaitForNextRefresh() override;
    void PumpEvents(HostDelegate& delegate) override;
    bool WaitsForOutsideEvents() const override { return true; }

private:
    SdlHost(const SdlHostOptions& options, SDL_Window* window);
    void Dispatch(const SDL_Event& event, HostDelegate& delegate);
    // The controller events of one SDL event; true when it was one.
    bool DispatchController(const SDL_Event& event, HostDelegate& delegate);
    // Opens the controller at this device index unless it is open already.
    void OpenController(int deviceIndex);
    void UpdateTextInput();
    void Terminate(HostDelegate& delegate);

    SDL_Window* m_Window;
    GameControllerSlots m_Controllers;
    _SDL_GameController* m_Open[GameControllerSlots::kSlots] = {}; // by joystick number - 1
    std::vector<HostInputEvent> m_ControllerEvents; // reused for each controller event
    bool m_KeyboardTextInput = false;
    bool m_TextInputKept = false;
    bool m_CursorLocked = false;
    bool m_CursorVisible = true;
    uint64_t m_CounterOrigin;
    double m_SecondsPerCount;
    double m_NextRefresh = 0.0;
    bool m_Terminated = false;
};
} // namespace Tarne
