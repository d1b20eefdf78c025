#pragma once
// The host the shell runs on: everything the shell needs of the machine beneath it. The shell
// is written against this class only; a headless host (virtual clock, scripted input) serves
// tests and batch runs, the desktop host puts the game in a window. Both share one run loop:
// deferred calls, the frame source and the life-cycle events are driven here, and a concrete
// host supplies only the clock, the wait for the next display refresh and its event source.
// Main thread only, except where noted.

#include "Classes/Host/HostServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarne
{
// One screen of the machine, in pixels. scale is pixels per point (1 on the desktop).
struct HostScreen
{
    int widthPixels = 0;
    int heightPixels = 0;
    float scale = 1.0f;
    // Tells screens apart while they come and go: 0 is the main screen.
    uint64_t id = 0;
};

// The application's life cycle as the platform reports it.
enum class HostLifecycleEvent
{
    kResignActive,
    kBecomeActive,
    kEnterBackground,
    kEnterForeground,
    kTerminate,
    kMemoryWarning,
};

// One input event, positions in pixels of the main screen with the origin top-left (the
// platform's convention; the touch layer flips them). pointerID tells concurrent pointers apart:
// the mouse moving with no button held is 0, its buttons 1 left, 2 middle, 3 right (and further
// ones below 16), fingers are 16 on.
struct HostInputEvent
{
    enum Type
    {
        kPointerDown,
        kPointerMove,
        kPointerUp,
        kKeyDown,
        kKeyUp,
        kText,
        // A game controller: pointerID the joystick (1..11), key the axis (0..19) or button
        // (0..19), x the axis value (-1..1) or 1 for a button going down and 0 for it going up.
        kJoystickAxis,
        kJoystickButton,
        // The mouse wheel: x notches, positive away from the user (fractions from smooth wheels).
        kMouseWheel,
        // Movement of the locked pointer: x and y relative pixels, x right and y down.
        kMouseMotion,
    };
    Type type = kPointerMove;
    int pointerID = 0;
    float x = 0.0f;
    float y = 0.0f;
    int key = 0;      // host key code for kKeyDown and kKeyUp
    // For key and text events, the GUI's modifier bits: 1 shift, 2 control, 4 alt, 8 command,
    // 16 a numeric keypad key, 32 caps lock (the function key bit 64 follows from the key code).
    int modifiers = 0;
    std::string text; // UTF-8, for kText
    double timestamp = 0.0;
};

// One entry of an input script: what happens when the host's refresh count reaches atRefresh.
struct ScriptedHostEvent
{
    uint64_t atRefresh = 0; // delivered before the wait for this refresh count
    std::optional<HostLifecycleEvent> lifecycle;
    std::optional<HostInputEvent> input;
    std::optional<std::vector<HostScreen>> screens = std::nullopt; // the screen list from then on (headless only)
    std::string screenshot = {}; // a file name handed to the screenshot taker
    bool quit = false;           // ends the run after the next frame, as the frame limit does
};

// The receiver of the host's callbacks: the application delegate.
class HostDelegate
{
public:
    virtual ~HostDelegate() = default;
    // Called once by Run before any other callback.
    virtual void DidFinishLaunching() = 0;
    virtual void OnLifecycleEvent(HostLifecycleEvent event) = 0;
    virtual void OnInputEvent(const HostInputEvent& event) = 0;
    // A screen was connected or disconnected, or the main screen changed its size.
    virtual void OnScreensChanged() {}
};

class Host
{
public:
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    virtual const char* Name() const = 0;

    // Run loop. Run launches the delegate, then turns until Stop or until the frame limit is
    // reached (which delivers kTerminate first); it returns the process exit status.
    int Run(HostDelegate& delegate);
    void Stop(int status = 0);
    // Runs fn on a later turn of the run loop, no earlier than seconds from now (0: next turn).
    void PerformAfterDelay(std::function<void()> fn, double seconds);

    // Frame source: calls tick once every interval display refreshes (interval >= 1).
    void StartFrameSource(std::function<void()> tick, int interval);
    void SetFrameInterval(int interval);
    int GetFrameInterval() const { return m_FrameInterval; }
    bool HasFrameSource() const { return static_cast<bool>(m_FrameTick); }
    void SetFrameSourcePaused(bool paused) { m_FramePaused = paused; }
    // Ends Run after this many frame-source ticks (0: no limit), delivering kTerminate first.
    void SetFrameLimit(uint64_t frames) { m_FrameLimit = frames; }
    uint64_t GetFramesTicked() const { return m_FramesTicked; }
    // Runs fn once, just before frame-source tick number frame (counted from 1); replaces an
    // earlier such call. A frame already ticked never comes, so fn then never runs.
    void PerformBeforeFrame(uint64_t frame, std::function<void()> fn)
    {
        m_BeforeFrame = frame;
        m_BeforeFrameCall = std::move(fn);
    }

    // The input script, played on this host's own refresh count (either host), so that its
    // events join the platform's. Stable-sorted by refresh; replaces an earlier script.
    void SetScript(std::vector<ScriptedHostEvent> script);
    // Input the process makes itself (the demo's and the tests' bots): delivered with the next
    // refresh's events, after the script's, as the platform's own would be. Past
    // kMaxPendingInjected undelivered events the rest are dropped (and false is answered).
    static constexpr size_t kMaxPendingInjected = 4096;
    bool InjectInput(const HostInputEvent& event);
    size_t PendingInjectedInput() const { return m_Injected.size(); }
    // Takes the script's screenshots; without one they are dropped.
    void SetScreenshotTaker(std::function<void(const std::string& fileName)> taker)
    {
        m_ScreenshotTaker = std::move(taker);
    }
    // Display refreshes Run has waited for: the clock the script's refresh counts are read on.
    uint64_t GetRefreshCount() const { return m_Refreshes; }

    // Monotonic seconds since the host was made. The headless clock is virtual.
    virtual double Now() const = 0;
    double RefreshPeriod() const { return 1.0 / m_RefreshRate; }

    virtual std::vector<HostScreen> Screens() const = 0;
    // The native window GL surfaces attach to; null when the host has none.
    virtual void* NativeWindow() const { return nullptr; }

    // The on-screen keyboard's stand-in: text events arrive between Begin and End.
    virtual void BeginTextInput() {}
    virtual void EndTextInput() {}
    virtual bool IsTextInputActive() const { return false; }

    // The desktop player takes typed text at all times: text input stays on between keyboards.
    virtual void SetTextInputKept(bool kept) { (void)kept; }
    // The pointer's cursor. Locked, it is hidden and held inside the window and its movement
    // arrives as kMouseMotion; unlocked, it moves freely and shows when visible. The shell calls
    // this on a change only.
    virtual void SetCursorState(bool locked, bool visible)
    {
        (void)locked;
        (void)visible;
    }

    // Hands a URL to the desktop; answers whether something took it.
    virtual bool OpenURL(const std::string& url) = 0;

    HostServices& Services() { return m_Services; }

    // The host the process runs on, or null before one is made. Set by the constructor.
    static Host* Current();

protected:
    explicit Host(int refreshRate);

    // Blocks until the next display refresh is due (the headless host just advances its clock).
    virtual void WaitForNextRefresh() = 0;
    // Delivers pending platform events to the delegate.
    virtual void PumpEvents(HostDelegate& delegate) = 0;
    // Whether events may still arrive from outside; when not, and no frame source, deferred call
    // or scripted event is left, Run ends instead of waiting forever.
    virtual bool WaitsForOutsideEvents() const = 0;
    // Takes a scripted screen list; false when this host's screens are the machine's own.
    virtual bool ReplaceScreens(const std::vector<HostScreen>& screens)
    {
        (void)screens;
        return false;
    }

    HostDelegate* Delegate() { return m_Delegate; }
    bool IsRunning() const { return m_Running; }

private:
    struct DeferredCall
    {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };

    void RunDueDeferredCalls();
    void PlayDueScriptedEvents(HostDelegate& delegate);

    int m_RefreshRate;
    HostDelegate* m_Delegate = nullptr;
    bool m_Running = false;
    int m_ExitStatus = 0;
    std::vector<DeferredCall> m_Deferred;
    uint64_t m_DeferredOrder = 0;
    std::function<void()> m_FrameTick;
    int m_FrameInterval = 1;
    int m_RefreshesSinceTick = 0;
    bool m_FramePaused = false;
    uint64_t m_FrameLimit = 0;
    uint64_t m_FramesTicked = 0;
    uint64_t m_BeforeFrame = 0;
    std::function<void()> m_BeforeFrameCall;
    uint64_t m_Refreshes = 0;
    std::vector<ScriptedHostEvent> m_Script;
    size_t m_NextScripted = 0;
    std::vector<HostInputEvent> m_Injected;
    bool m_ScriptQuit = false;
    std::function<void(const std::string&)> m_ScreenshotTaker;
    HostServices m_Services;
};
} // namespace Tarne
