/*
 * Runs a host on an SDL window: it paces refreshes, reports screens and turns SDL events into
 * calls on a HostDelegate. WaitForNextRefresh sleeps until the next refresh or an event, and
 * PumpEvents drains the queue into Dispatch, which offers each event to DispatchController first.
 * Lifecycle and screen changes go straight to the delegate, while input is gathered into one
 * HostInputEvent and sent at the end. Create must succeed before a host exists, and the host then
 * owns the window and the SDL session until its destructor ends both.
 */
#include "Classes/Host/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tarne
{
namespace
{
// Takes the bit that ModifierBits leaves free between 8 and 32; Dispatch adds it for keypad keys.
constexpr int kNumericModifier = 16;
// The controller's axes report -32768..32767, its triggers 0..32767.
constexpr float kAxisScale = 1.0f / 32767.0f;

// Left and right keys count alike. Shift with Ctrl gives 1 + 2 = 3, and Caps Lock adds 32.
int ModifierBits(unsigned mod)
{
    return ((mod & KMOD_SHIFT) != 0 ? 1 : 0) | ((mod & KMOD_CTRL) != 0 ? 2 : 0) | ((mod & KMOD_ALT) != 0 ? 4 : 0) |
           ((mod & KMOD_GUI) != 0 ? 8 : 0) | ((mod & KMOD_CAPS) != 0 ? 32 : 0);
}

// The controller's button numbers are the host's for 0..14 (see SdlHost.h).
static_assert(SDL_CONTROLLER_BUTTON_A == 0 && SDL_CONTROLLER_BUTTON_Y == 3 && SDL_CONTROLLER_BUTTON_START == 6 &&
              SDL_CONTROLLER_BUTTON_RIGHTSHOULDER == 10 && SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14 &&
              SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1 == GameControllerSlots::kControllerButtons);
// Axis numbers are passed on unchanged, so a mismatch must stop the build rather than send a
// trigger to the wrong axis.
static_assert(SDL_CONTROLLER_AXIS_LEFTX == 0 && SDL_CONTROLLER_AXIS_RIGHTY == 3 &&
              SDL_CONTROLLER_AXIS_TRIGGERLEFT == GameControllerSlots::kLeftTriggerAxis &&
              SDL_CONTROLLER_AXIS_TRIGGERRIGHT == GameControllerSlots::kRightTriggerAxis &&
              SDL_CONTROLLER_AXIS_MAX == GameControllerSlots::kAxes);
} // namespace

// Returns null with the reason in error when SDL or the window cannot start. A controller
// subsystem failure is ignored.
std::unique_ptr<SdlHost> SdlHost::Create(const SdlHostOptions& options, std::string& error)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        error = SDL_GetError();
        return nullptr;
    }
    // A machine without controller support still plays with the keyboard and mouse.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.openGLWindow)
        flags |= SDL_WINDOW_OPENGL;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.windowWidth, options.windowHeight, flags);
    if (window == nullptr)
    {
        // The message is copied before SDL_Quit, which may discard SDL's error state.
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    // The video subsystem starts with text input on; the shell turns it on with its keyboard.
    SDL_StopTextInput();
    // From here the host owns the window; no failure path remains that would have to destroy it.
    return std::unique_ptr<SdlHost>(new SdlHost(options, window));
}

// The counter origin is taken here, so Now starts near 0 and the first refresh is due one period
// later.
SdlHost::SdlHost(const SdlHostOptions& options, SDL_Window* window)
    : Host(options.refreshRate)
    , m_Window(window)
    , m_CounterOrigin(SDL_GetPerformanceCounter())
    , m_SecondsPerCount(1.0 / static_cast<double>(SDL_GetPerformanceFrequency()))
{
    m_NextRefresh = RefreshPeriod();
    // Controllers plugged in before the start; their added events, still queued, find them open.
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i)
        OpenController(i);
}

// Controllers and the window must go before SDL_Quit shuts down the subsystems they belong to.
SdlHost::~SdlHost()
{
    for (SDL_GameController*& controller : m_Open)
        if (controller != nullptr)
            SDL_GameControllerClose(std::exchange(controller, nullptr));
    SDL_DestroyWindow(m_Window);
    SDL_Quit();
}

// The device index is only a position in the current device list. The instance id stays with the
// controller while it is connected, so the slots are keyed by it.
void SdlHost::OpenController(int deviceIndex)
{
    if (SDL_IsGameController(deviceIndex) != SDL_TRUE)
        return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative id means the device is gone. A nonzero Find means it is already open, which
    // happens when a controller opened by the constructor also has a queued added event.
    if (id < 0 || m_Controllers.Find(id) != 0)
        return;
    const int joystick = m_Controllers.Add(id);
    if (joystick == 0)
        return; // eleven are in: this one is left out
    // Joystick numbers start at 1 and 0 means none, so joystick 1 lives in m_Open[0].
    m_Open[joystick - 1] = SDL_GameControllerOpen(deviceIndex);
    if (m_Open[joystick - 1] == nullptr)
    {
        // A failed open gives the slot back. Events from this removal are not delivered, since the
        // added case returns without sending the list and the next dispatch clears it.
        m_ControllerEvents.clear();
        m_Controllers.Remove(id, m_ControllerEvents);
    }
}

// Returns true when the event belonged to a controller, even if nothing was sent, so that Dispatch
// looks no further.
bool SdlHost::DispatchController(const SDL_Event& event, HostDelegate& delegate)
{
    m_ControllerEvents.clear();
    switch (event.type)
    {
    // Here which is a device index; in the other controller events it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
        // The number is looked up before Remove frees the slot, because it is needed afterwards to
        // find the handle to close.
        const int joystick = m_Controllers.Find(event.cdevice.which);
        if (joystick == 0)
            return true;
        m_Controllers.Remove(event.cdevice.which, m_ControllerEvents);
        if (SDL_GameController* controller = std::exchange(m_Open[joystick - 1], nullptr))
            SDL_GameControllerClose(controller);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        // Dividing by 32767 takes the lowest reading, -32768, slightly past -1, so the clamp
        // brings it back.
        m_Controllers.Axis(event.caxis.which, event.caxis.axis,
                           std::clamp(static_cast<float>(event.caxis.value) * kAxisScale, -1.0f, 1.0f),
                           m_ControllerEvents);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        m_Controllers.Button(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN,
                             m_ControllerEvents);
        break;
    default: return false;
    }
    for (HostInputEvent& input : m_ControllerEvents)
    {
        // The slots do not set the host's time, so each event is stamped just before it is sent.
        input.timestamp = Now();
        delegate.OnInputEvent(input);
    }
    return true;
}

// Counts are subtracted as integers before the conversion, which keeps small time steps exact even
// when the raw counter is very large.
double SdlHost::Now() const
{
    return static_cast<double>(SDL_GetPerformanceCounter() - m_CounterOrigin) * m_SecondsPerCount;
}

std::vector<HostScreen> SdlHost::Screens() const
{
    // The main screen is the window's drawable; further displays follow.
    std::vector<HostScreen> screens;
    int w = 0;
    int h = 0;
    int pointsW = 0;
    SDL_GetWindowSizeInPixels(m_Window, &w, &h);
    SDL_GetWindowSize(m_Window, &pointsW, nullptr);
    // The scale is pixels per window point: 2560 pixels over 1280 points gives 2. A zero width
    // falls back to 1 instead of dividing by zero.
    screens.push_back({w, h, pointsW > 0 ? static_cast<float>(w) / static_cast<float>(pointsW) : 1.0f});
    // The window already stands for the display it is on, so the loop skips that one.
    const int windowDisplay = SDL_GetWindowDisplayIndex(m_Window);
    // Further displays get their index plus one as id, so display 0 has id 1 and none of them uses
    // 0.
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i)
    {
        SDL_DisplayMode mode;
        if (i != windowDisplay && SDL_GetDesktopDisplayMode(i, &mode) == 0)
            screens.push_back({mode.w, mode.h, 1.0f, static_cast<uint64_t>(i) + 1});
    }
    return screens;
}

// Two independent requests share SDL's single switch: text input stops only when neither the
// keyboard nor the kept flag wants it. Ending the keyboard while the flag is set leaves input on.
void SdlHost::UpdateTextInput()
{
    if (m_KeyboardTextInput || m_TextInputKept)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlHost::BeginTextInput()
{
    m_KeyboardTextInput = true;
    UpdateTextInput();
}

void SdlHost::EndTextInput()
{
    m_KeyboardTextInput = false;
    UpdateTextInput();
}

void SdlHost::SetTextInputKept(bool kept)
{
    m_TextInputKept = kept;
    UpdateTextInput();
}

// An unchanged state returns early, so calling this repeatedly costs no SDL calls.
void SdlHost::SetCursorState(bool locked, bool visible)
{
    if (locked == m_CursorLocked && visible == m_CursorVisible)
        return;
    m_CursorLocked = locked;
    m_CursorVisible = visible;
    // Without relative mode the pointer's own relative movement still arrives; it just may leave
    // the window.
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    // A locked cursor is hidden whatever visible says; m_CursorVisible still records the request.
    SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

// Asks SDL itself rather than the two request flags, so it reports the actual state.
bool SdlHost::IsTextInputActive() const
{
    return SDL_IsTextInputActive() == SDL_TRUE;
}

// True means that SDL passed the address on, not that a page opened.
bool SdlHost::OpenURL(const std::string& url)
{
    // SDL hands the text to the desktop's opener as one argument, never through a shell.
    return SDL_OpenURL(url.c_str()) == 0;
}

// Handles events while waiting, so input reaches the delegate before the refresh is due. It
// returns early if one of them stops the host.
void SdlHost::WaitForNextRefresh()
{
    for (;;)
    {
        const double remaining = m_NextRefresh - Now();
        if (remaining <= 0.0)
            break;
        // Rounded up so that a remainder of 0.4 ms waits 1 ms; rounding down would give a timeout
        // of 0 and spin.
        const int ms = static_cast<int>(std::ceil(remaining * 1000.0));
        // With a null event SDL leaves the event in the queue, where PumpEvents then finds it.
        if (SDL_WaitEventTimeout(nullptr, ms) == 1 && Delegate() != nullptr)
        {
            PumpEvents(*Delegate());
            if (!IsRunning())
                return;
        }
    }
    // A late frame does not make later ones hurry to catch up.
    const double now = Now();
    // The next time is counted from the due time, not from now, so small delays do not add up.
    // With a 0.02 s period and a refresh due at 1.00, waking at 1.01 gives 1.02, but waking at
    // 1.05 skips the missed ones and gives 1.07.
    m_NextRefresh += RefreshPeriod();
    if (m_NextRefresh < now)
        m_NextRefresh = now + RefreshPeriod();
}

void SdlHost::PumpEvents(HostDelegate& delegate)
{
    SDL_Event event;
    // Running is checked before each poll, so once a handler stops the host the remaining events
    // are not taken.
    while (IsRunning() && SDL_PollEvent(&event) == 1)
        Dispatch(event, delegate);
}

void SdlHost::Terminate(HostDelegate& delegate)
{
    if (m_Terminated)
        return;
    // Closing the last window can bring both a close event and SDL_QUIT. The flag makes the
    // delegate hear of it once, and setting it before the call also covers a nested one.
    m_Terminated = true;
    delegate.OnLifecycleEvent(HostLifecycleEvent::kTerminate);
    Stop(0);
}

// Cases that return send no input event; those that break reach the single OnInputEvent call at
// the end.
void SdlHost::Dispatch(const SDL_Event& event, HostDelegate& delegate)
{
    if (DispatchController(event, delegate))
        return;
    HostInputEvent input;
    // This is the time of dispatch on the host's clock, not SDL's own event timestamp.
    input.timestamp = Now();
    switch (event.type)
    {
    case SDL_QUIT:
        Terminate(delegate);
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE: Terminate(delegate); return;
        case SDL_WINDOWEVENT_FOCUS_LOST: delegate.OnLifecycleEvent(HostLifecycleEvent::kResignActive); return;
        case SDL_WINDOWEVENT_FOCUS_GAINED: delegate.OnLifecycleEvent(HostLifecycleEvent::kBecomeActive); return;
        case SDL_WINDOWEVENT_MINIMIZED: delegate.OnLifecycleEvent(HostLifecycleEvent::kEnterBackground); return;
        case SDL_WINDOWEVENT_RESTORED: delegate.OnLifecycleEvent(HostLifecycleEvent::kEnterForeground); return;
        case SDL_WINDOWEVENT_SIZE_CHANGED: delegate.OnScreensChanged(); return;
        default: return;
        }
    case SDL_DISPLAYEVENT:
        if (event.display.event == SDL_DISPLAYEVENT_CONNECTED || event.display.event == SDL_DISPLAYEVENT_DISCONNECTED)
            delegate.OnScreensChanged();
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also makes mouse events out of touches; passing them on would report one finger
        // twice.
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return; // the finger events below carry it
        input.type = event.type == SDL_MOUSEBUTTONDOWN ? HostInputEvent::kPointerDown : HostInputEvent::kPointerUp;
        // The button number serves as pointer id, so several held buttons are separate pointers.
        input.pointerID = event.button.button;
        input.x = static_cast<float>(event.button.x);
        input.y = static_cast<float>(event.button.y);
        input.modifiers = ModifierBits(SDL_GetModState());
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return;
        if (m_CursorLocked)
        {
            // A locked cursor has no useful position, so x and y carry the movement since the last
            // event.
            input.type = HostInputEvent::kMouseMotion;
            input.x = static_cast<float>(event.motion.xrel);
            input.y = static_cast<float>(event.motion.yrel);
            break;
        }
        // The move of a held button's pointer; with none held the hovering mouse (pointer 0),
        // which only the desktop player's mouse follows.
        input.type = HostInputEvent::kPointerMove;
        // With several buttons held, one pointer gets the move, in the order left, right, middle:
        // left and right together move only the left.
        input.pointerID = (event.motion.state & SDL_BUTTON_LMASK)   ? SDL_BUTTON_LEFT
                          : (event.motion.state & SDL_BUTTON_RMASK) ? SDL_BUTTON_RIGHT
                          : (event.motion.state & SDL_BUTTON_MMASK) ? SDL_BUTTON_MIDDLE
                                                                    : 0;
        input.x = static_cast<float>(event.motion.x);
        input.y = static_cast<float>(event.motion.y);
        input.modifiers = ModifierBits(SDL_GetModState());
        break;
    case SDL_MOUSEWHEEL:
        // Purely horizontal scrolling has no vertical part and is dropped.
        if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.preciseY == 0.0f)
            return;
        input.type = HostInputEvent::kMouseWheel;
        // The vertical amount travels in x. A flipped wheel reports the opposite sign, so negating
        // it gives the same direction on both settings.
        input.x = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
        input.modifiers = ModifierBits(SDL_GetModState());
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window: 0.25 across a width of 1920
        // pixels becomes 480.
        int w = 0;
        int h = 0;
        SDL_GetWindowSizeInPixels(m_Window, &w, &h);
        input.type = event.type == SDL_FINGERDOWN ? HostInputEvent::kPointerDown
                     : event.type == SDL_FINGERUP ? HostInputEvent::kPointerUp
                                                  : HostInputEvent::kPointerMove;
        // Above the mouse buttons' numbers so the two never share an id.
        input.pointerID = 16 + static_cast<int>(event.tfinger.fingerId & 0xffff);
        input.x = event.tfinger.x * static_cast<float>(w);
        input.y = event.tfinger.y * static_cast<float>(h);
        break;
    }
    // Repeats from a held key arrive as further key-downs, since the repeat field is not checked.
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        input.type = event.type == SDL_KEYDOWN ? HostInputEvent::kKeyDown : HostInputEvent::kKeyUp;
        input.key = event.key.keysym.sym;
        input.modifiers = ModifierBits(event.key.keysym.mod);
        // The scancodes in this range are consecutive and cover the keypad's operators, Enter,
        // digits and period. Scancodes name the physical key, so this holds whatever Num Lock
        // does; keypad 5 with Shift gives 16 + 1 = 17.
        if (event.key.keysym.scancode >= SDL_SCANCODE_KP_DIVIDE && event.key.keysym.scancode <= SDL_SCANCODE_KP_PERIOD)
            input.modifiers |= kNumericModifier;
        break;
    case SDL_TEXTINPUT:
        input.type = HostInputEvent::kText;
        // SDL sends UTF-8 text in a fixed-size buffer, so one long entry may arrive as several
        // events.
        input.text = event.text.text;
        input.modifiers = ModifierBits(SDL_GetModState());
        break;
    default:
        return;
    }
    delegate.OnInputEvent(input);
}
} // namespace Tarne
