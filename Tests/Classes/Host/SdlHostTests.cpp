// The desktop host under a virtual X server: the player opens its window, and closing the
// window the way a window manager does (WM_DELETE_WINDOW) ends it cleanly.

#include "TarneTestPaths.h"
#include "Tests/Support/SampleBundle.h"
#include "Classes/Host/SdlHost.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Classes/VirtualXServer.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <fstream>
#include <sys/stat.h>

using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::TemporaryFolder;
using Tarne::TestSupport::VirtualXServer;
using Tarne::TestSupport::kXvfb;

// SDL's video start opens a D-Bus connection whose buffers libdbus keeps until process exit; the
// leak checker of sanitizer builds is told about that library only.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace
{
// Waits for the next X event, bounded so that a missing window fails the test instead of
// hanging it.
bool NextEvent(Display* display, XEvent& event, std::chrono::steady_clock::time_point deadline)
{
    // XPending flushes the output buffer and counts events Xlib has already read into its queue.
    // Checking it before poll matters: an event already queued leaves the socket silent, and poll
    // would wait for nothing.
    while (XPending(display) == 0)
    {
        // The time left is worked out again on each pass, because poll can return early without a
        // complete event having arrived. The cast drops fractions, so less than one millisecond
        // left counts as expired.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left.count()));
    }
    // XNextEvent blocks on an empty queue; the loop above ends normally only when an event is
    // waiting, so it returns at once here.
    XNextEvent(display, &event);
    return true;
}
} // namespace

// Every test gets its own X server.
class SdlHost : public testing::Test
{
protected:
    void SetUp() override
    {
        // A missing Xvfb skips the test instead of failing it. Both the skip and a failed
        // assertion in SetUp keep the test body from running, so a body can count on a server with
        // a display name.
        struct stat st{};
        if (stat(kXvfb, &st) != 0)
            GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
        m_Server = std::make_unique<VirtualXServer>();
        ASSERT_FALSE(m_Server->Display().empty()) << "Xvfb did not start";
    }
    // Dereferences without a check; valid once SetUp has run to its end.
    const VirtualXServer& server() const { return *m_Server; }

private:
    std::unique_ptr<VirtualXServer> m_Server;
};

TEST_F(SdlHost, PlayerWindowOpensUnderXvfbAndClosesCleanlyOnTheCloseEvent)
{

    // The test's own connection to the server the player will use, opened before the player starts
    // so that it can watch the window appear.
    Display* display = XOpenDisplay(server().Display().c_str());
    ASSERT_NE(nullptr, display);
    const Window root = DefaultRootWindow(display);
    // SubstructureNotifyMask on the root reports the mapping of its direct children, whichever
    // client creates them.
    XSelectInput(display, root, SubstructureNotifyMask);
    // The round trip makes sure the server has taken the selection before the player starts.
    // Otherwise the window could be mapped unnoticed and the wait below would run to its deadline.
    XSync(display, False);

    TemporaryFolder folder;
    const std::string bundle = folder.Path() + "/Bundle";
    ASSERT_TRUE(Tarne::TestSupport::CopySampleData(TARNE_SAMPLE_PROJECT_PATH, bundle));
    // Leak checking is for our code; the X and GL client libraries keep caches until exit.
    ChildProcess player({TARNE_PLAYER_PATH, "--host=sdl", bundle},
                        {"DISPLAY=" + server().Display(), "XDG_DATA_HOME=" + folder.Path() + "/data",
                         "XDG_CACHE_HOME=" + folder.Path() + "/cache", "ASAN_OPTIONS=detect_leaks=0",
                         "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY="});
    ASSERT_TRUE(player.Started());

    // One deadline covers the whole loop, so unrelated events don't extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    Window window = 0;
    XEvent event;
    // In a MapNotify, xmap.event is the window the selection was made on and xmap.window the one
    // that was mapped. The first child of the root to be mapped is taken as the player's.
    while (window == 0 && NextEvent(display, event, deadline))
        if (event.type == MapNotify && event.xmap.event == root)
            window = event.xmap.window;
    ASSERT_NE(0u, window) << "no window was mapped; player said: " << player.Output();
    // Closing waits for the active event, so the log holds the complete launch sequence before
    // termination begins.
    ASSERT_TRUE(player.WaitForOutput("-> applicationDidBecomeActive()\n")) << player.Output();

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes the payload an array of longs, which is why the atom and the timestamp go
    // into data.l.
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window, whatever events that client selected.
    XSendEvent(display, window, False, NoEventMask, &close);
    // Nothing after this reads from the connection before the player is waited for, so without the
    // flush the message could stay in Xlib's buffer.
    XFlush(display);

    EXPECT_EQ(0, player.Finish());
    XCloseDisplay(display);
    const std::string& out = player.Output();
    // The two lines are searched for as one string, so other output between them fails the test.
    EXPECT_NE(std::string::npos, out.find("-> applicationDidFinishLaunching()\n-> applicationDidBecomeActive()\n")) << out;
    const std::string last = "-> applicationWillTerminate()\n";
    // Guards the subtraction below: with a shorter output the unsigned difference would wrap
    // around.
    ASSERT_GE(out.size(), last.size());
    EXPECT_EQ(last, out.substr(out.size() - last.size())) << out;
    // The first and the last occurrence are at the same position just when the line appears once.
    EXPECT_EQ(out.find(last), out.rfind(last)) << "terminated once";
}

namespace
{
// Writes each host callback except the launch as a short string into one list, so lifecycle and
// input events can be compared in their common order. A left press at 10,20 becomes "down 1
// 10,20".
class MappingDelegate final : public Tarne::HostDelegate
{
public:
    std::function<void()> onLaunch;
    std::vector<std::string> events;
    // Calling an empty std::function throws, so onLaunch must be set before the host runs.
    void DidFinishLaunching() override { onLaunch(); }
    void OnLifecycleEvent(Tarne::HostLifecycleEvent event) override
    {
        // Indexed by the enum's value, so the names must stay in the order of HostLifecycleEvent.
        static const char* kNames[] = {"resign", "active", "background", "foreground", "terminate", "memory"};
        events.push_back(kNames[static_cast<int>(event)]);
    }
    void OnInputEvent(const Tarne::HostInputEvent& e) override
    {
        using Tarne::HostInputEvent;
        static const char* kTypes[] = {"down", "move", "up", "key down", "key up", "text", "axis", "button", "wheel", "motion"};
        // Ties the table's length to the last type it names: ten names, so kMouseMotion must be 9.
        // It checks the length, not the order.
        static_assert(std::size(kTypes) == HostInputEvent::kMouseMotion + 1);
        std::string line = std::string(kTypes[e.type]) + " " + std::to_string(e.pointerID);
        // The comparison relies on down, move and up being the first three types. Positions are
        // cut to whole numbers.
        if (e.type <= HostInputEvent::kPointerUp || e.type == HostInputEvent::kMouseMotion)
            line += " " + std::to_string(static_cast<int>(e.x)) + "," + std::to_string(static_cast<int>(e.y));
        if (e.type == HostInputEvent::kKeyDown || e.type == HostInputEvent::kKeyUp)
            line += " key " + std::to_string(e.key);
        if (e.type == HostInputEvent::kText)
            line += " " + e.text;
        if (e.type == HostInputEvent::kJoystickAxis || e.type == HostInputEvent::kJoystickButton)
            line += " " + std::to_string(e.key) + " " + FormatValue(e.x);
        if (e.type == HostInputEvent::kMouseWheel)
            line += " " + FormatValue(e.x);
        events.push_back(line);
    }
    // %g leaves out trailing zeros, so 2.0f gives "2", where std::to_string would give "2.000000".
    static std::string FormatValue(float value)
    {
        char text[32];
        snprintf(text, sizeof(text), "%g", static_cast<double>(value));
        return text;
    }
};

SDL_Event WindowEvent(Uint8 which)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}
} // namespace

TEST_F(SdlHost, PlatformEventsMapToLifecycleAndInputEvents)
{
    // This host runs inside the test process, so the environment has to name the display before
    // Create starts SDL's video.
    setenv("DISPLAY", server().Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    std::string error;
    std::unique_ptr<Tarne::SdlHost> host = Tarne::SdlHost::Create(Tarne::SdlHostOptions(), error);
    ASSERT_NE(nullptr, host) << error;
    EXPECT_NE(nullptr, host->NativeWindow());
    ASSERT_FALSE(host->Screens().empty());
    EXPECT_EQ(960, host->Screens().front().widthPixels);
    EXPECT_FALSE(host->IsTextInputActive()) << "text input waits for the keyboard";

    MappingDelegate delegate;
    // Called from within Run, once the host is launched. Pushing everything in one go puts the
    // events into SDL's queue in exactly this order.
    delegate.onLaunch = [&]() {
        std::vector<SDL_Event> events;
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION; // hovering: pointer 0
        e.motion.x = 1;
        e.motion.y = 1;
        events.push_back(e);
        e = SDL_Event{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = 2;
        e.wheel.preciseY = 2.0f;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        events.push_back(e);
        // Only the direction changes; the event keeps its y of 2, which must therefore arrive as
        // -2.
        e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED; // "natural" scrolling reports the other way
        events.push_back(e);
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 10;
        e.button.y = 20;
        events.push_back(e);
        e = SDL_Event{};
        e.type = SDL_MOUSEMOTION;
        // The held left button is what makes this motion a move of pointer 1; the first motion,
        // with no button in its state, belongs to pointer 0.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = 15;
        e.motion.y = 25;
        events.push_back(e);
        // The event isn't cleared here. Motion and button data share the union's storage, so the
        // button and its position are written again after the type changes.
        e.type = SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 15;
        e.button.y = 25;
        events.push_back(e);
        e = SDL_Event{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        events.push_back(e);
        e = SDL_Event{};
        e.type = SDL_TEXTINPUT;
        // One character in two UTF-8 bytes; it must come through as a single text event with both
        // bytes intact.
        strcpy(e.text.text, "\xC3\xA9");
        events.push_back(e);
        events.push_back(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        events.push_back(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
        events.push_back(WindowEvent(SDL_WINDOWEVENT_RESTORED));
        events.push_back(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        events.push_back(WindowEvent(SDL_WINDOWEVENT_CLOSE));
        e = SDL_Event{};
        e.type = SDL_QUIT; // after the close: terminates only once
        events.push_back(e);
        // SDL_PushEvent copies the event into the queue, so the vector may go away when this
        // function returns.
        for (SDL_Event& event : events)
            SDL_PushEvent(&event);
    };
    EXPECT_EQ(0, host->Run(delegate));
    // The window system may add focus or exposure events of its own; keep the pushed ones.
    std::vector<std::string> seen;
    // An "active" is kept if it is the first entry or directly follows "foreground"; one that
    // arrives elsewhere, for example after a move, is dropped. Other events pass unfiltered, and a
    // repeated "active" after the kept one is dropped too.
    for (const std::string& event : delegate.events)
        if (event != "active" || seen.empty() || seen.back() == "foreground")
            seen.push_back(event);
    const std::vector<std::string> expected{
        "active", // after launch
        "move 0 1,1", "wheel 0 2", "wheel 0 -2",
        "down 1 10,20", "move 1 15,25", "up 1 15,25", "key down 0 key " + std::to_string(SDLK_ESCAPE),
        "text 0 \xC3\xA9", "resign", "background", "foreground", "active", "terminate",
    };
    EXPECT_EQ(expected, seen);
    // The host goes first, while the X server it is connected to still runs; the fixture ends the
    // server after the test body.
    host.reset();
    unsetenv("DISPLAY");
}

// Locked, the pointer is in relative mode and hidden and its movement is relative; unlocked it
// shows again (unless hidden) and moves as a position. The desktop player keeps text input on.
TEST_F(SdlHost, LockedCursorMovesRelativelyAndKeptTextInputOutlastsTheKeyboard)
{
    setenv("DISPLAY", server().Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    std::unique_ptr<Tarne::SdlHost> host = Tarne::SdlHost::Create(Tarne::SdlHostOptions(), error);
    ASSERT_NE(nullptr, host) << error;

    host->SetTextInputKept(true);
    EXPECT_TRUE(host->IsTextInputActive());
    // Opening and closing the keyboard must not switch off text input that is kept on. Once
    // keeping ends with no keyboard open, it goes off.
    host->BeginTextInput();
    host->EndTextInput();
    EXPECT_TRUE(host->IsTextInputActive()) << "the keyboard's end leaves the kept text input on";
    host->SetTextInputKept(false);
    EXPECT_FALSE(host->IsTextInputActive());

    MappingDelegate delegate;
    std::vector<std::string> states;
    // Each motion carries a position and a relative movement, so the recorded string shows which
    // pair the host used: 480,320 with 7,-3 must give "motion 0 7,-3" while locked.
    auto motion = [](int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        SDL_PushEvent(&e);
    };
    // SDL_QUERY reads the cursor's visibility without changing it.
    auto state = [&] {
        states.push_back(std::string(SDL_GetRelativeMouseMode() == SDL_TRUE ? "relative" : "absolute") + " " +
                         (SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE ? "shown" : "hidden"));
    };
    delegate.onLaunch = [&] {
        state();
        // Locked but asked to be visible: the cursor must still be hidden, as the second expected
        // state says.
        host->SetCursorState(true, true);
        state();
        motion(480, 320, 7, -3);
        // A few refreshes later, once the pushed event has been handled.
        const double later = 3 * host->RefreshPeriod();
        // The delay value is copied because this function returns before the callback runs. The
        // references are to locals of the test body, which outlive Run.
        host->PerformAfterDelay(
            [&, later] {
                host->SetCursorState(false, true);
                state();
                motion(100, 50, 2, 2);
                host->PerformAfterDelay(
                    [&] {
                        host->SetCursorState(false, false);
                        state();
                        // No close event is pushed in this test, so this call is what ends Run,
                        // with 0 as its result.
                        host->Stop(0);
                    },
                    later);
            },
            later);
    };
    EXPECT_EQ(0, host->Run(delegate));
    const std::vector<std::string> expectedStates{"absolute shown", "relative hidden", "absolute shown",
                                                  "absolute hidden"};
    EXPECT_EQ(expectedStates, states);
    // The window system adds moves of its own (the pointer's warp back): the pushed ones come in
    // order, and nothing is relative once unlocked.
    const std::vector<std::string>& seen = delegate.events;
    const auto relative = std::find(seen.begin(), seen.end(), "motion 0 7,-3");
    const auto free = std::find(seen.begin(), seen.end(), "move 0 100,50");
    ASSERT_NE(seen.end(), relative);
    ASSERT_NE(seen.end(), free);
    EXPECT_LT(relative, free);
    // Finding the prefix at position 0 picks out relative movement, from the unlocked move to the
    // end; "move" entries don't match.
    EXPECT_EQ(seen.end(), std::find_if(free, seen.end(), [](const std::string& e) { return e.rfind("motion", 0) == 0; }));
    host.reset();
    unsetenv("DISPLAY");
}

namespace
{
// What the input manager would hold of the controllers: each axis's and button's last value.
class ControllerDelegate final : public Tarne::HostDelegate
{
public:
    std::function<void()> onLaunch;
    // The key is the controller's number and the axis, taken from pointerID and key.
    std::map<std::pair<int, int>, std::vector<float>> axes; // every value, in order
    std::vector<std::string> presses;                      // "J B down|up" in order
    void DidFinishLaunching() override { onLaunch(); }
    void OnLifecycleEvent(Tarne::HostLifecycleEvent) override {}
    void OnInputEvent(const Tarne::HostInputEvent& e) override
    {
        if (e.type == Tarne::HostInputEvent::kJoystickAxis)
            axes[{e.pointerID, e.key}].push_back(e.x);
        if (e.type == Tarne::HostInputEvent::kJoystickButton)
            presses.push_back(std::to_string(e.pointerID) + " " + std::to_string(e.key) + (e.x > 0.5f ? " down" : " up"));
    }
};

// Returns a device index, or a negative value on failure. Indices shift as devices come and go, so
// callers turn it into an instance ID at once.
int AttachVirtualController()
{
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Using the enums' sizes as counts gives every SDL controller axis and button a place under
    // its own constant.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual controller";
    return SDL_JoystickAttachVirtualEx(&desc);
}

void DetachVirtualController(SDL_JoystickID id)
{
    // Detaching takes a device index, so the current one is looked up from the stable instance ID.
    // An unknown ID detaches nothing.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id)
            SDL_JoystickDetachVirtual(i);
}
} // namespace

// No controller can be plugged into the virtual X server; SDL's virtual controllers come and go
// instead, through the same events a real one makes.
TEST_F(SdlHost, ControllersTakeTheLowestFreeNumberAndGoingReleasesWhatTheyHeld)
{
    setenv("DISPLAY", server().Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // Started before the host so that a controller is already attached when Create runs. SDL
    // counts the users of a subsystem, so quitting it below gives up just the test's share.
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER)) << SDL_GetError();
    const int firstIndex = AttachVirtualController();
    ASSERT_GE(firstIndex, 0) << SDL_GetError();
    const SDL_JoystickID first = SDL_JoystickGetDeviceInstanceID(firstIndex);
    std::string error;
    std::unique_ptr<Tarne::SdlHost> host = Tarne::SdlHost::Create(Tarne::SdlHostOptions(), error);
    ASSERT_NE(nullptr, host) << error;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); // the host holds its own
    EXPECT_EQ(1, host->ControllerJoystick(first)) << "one plugged in at the start is opened";

    ControllerDelegate delegate;
    SDL_JoystickID second = -1;
    SDL_JoystickID third = -1;
    int secondNumber = 0;
    int thirdNumber = 0;
    // The steps run one by one with refreshes between them, giving the host time to handle each
    // arrival or removal before the next step looks at the result.
    std::vector<std::function<void()>> steps = {
        [&] { second = SDL_JoystickGetDeviceInstanceID(AttachVirtualController()); },
        [&] {
            secondNumber = host->ControllerJoystick(second);
            SDL_Joystick* pad = SDL_JoystickFromInstanceID(second);
            // A failed assertion leaves just this lambda; the later steps still run, so Stop is
            // reached and Run returns.
            ASSERT_NE(nullptr, pad);
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_MISC1, 1); // dropped
            // About half of the axis range; the check below allows 0.001 around 0.5, so the exact
            // divisor doesn't matter.
            SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 16384);
            SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        },
        [&] { DetachVirtualController(first); },
        [&] { DetachVirtualController(second); },
        [&] { third = SDL_JoystickGetDeviceInstanceID(AttachVirtualController()); },
        [&] {
            thirdNumber = host->ControllerJoystick(third);
            host->Stop(0);
        },
    };
    size_t next = 0;
    // Runs one step, then schedules itself again while steps remain. The last step stops the host,
    // and nothing more is scheduled.
    std::function<void()> step = [&] {
        steps[next++]();
        if (next < steps.size())
            host->PerformAfterDelay(step, 3 * host->RefreshPeriod());
    };
    delegate.onLaunch = [&] { host->PerformAfterDelay(step, 3 * host->RefreshPeriod()); };
    EXPECT_EQ(0, host->Run(delegate));

    EXPECT_EQ(2, secondNumber) << "the second takes the next number";
    // By then both numbers are free, since the second controller has gone as well; the lowest, 1,
    // must win over 2.
    EXPECT_EQ(1, thirdNumber) << "the first's number was free again";
    EXPECT_EQ(0, host->ControllerJoystick(first));
    EXPECT_EQ(0, host->ControllerJoystick(second));
    // The second's press and pulled trigger (whose held button follows it), then both released
    // when it went; its misc button never arrives.
    std::vector<std::string> presses = delegate.presses;
    // Must hold before the sorting below, which splits the list at its second entry.
    ASSERT_EQ(4u, presses.size()) << testing::PrintToString(presses);
    // The order within the two presses and within the two releases is left open. Sorting the
    // halves separately still demands that both presses come before both releases.
    std::sort(presses.begin(), presses.begin() + 2);
    std::sort(presses.begin() + 2, presses.end());
    EXPECT_EQ(std::vector<std::string>({"2 0 down", "2 16 down", "2 0 up", "2 16 up"}), presses);
    // Its stick and trigger moved, and every axis it had rests at the end.
    const std::vector<float>& stick = delegate.axes[std::make_pair(2, 1)];
    const std::vector<float>& trigger = delegate.axes[std::make_pair(2, 5)];
    EXPECT_NE(stick.end(), std::find_if(stick.begin(), stick.end(), [](float v) { return std::fabs(v - 0.5f) < 1e-3f; }));
    EXPECT_NE(trigger.end(), std::find(trigger.begin(), trigger.end(), 1.0f));
    // Covers the axes the test never moved too: each must have reported at least one value, and
    // its last must be 0.
    for (int axis = 0; axis < 6; ++axis)
    {
        const std::vector<float>& values = delegate.axes[std::make_pair(2, axis)];
        ASSERT_FALSE(values.empty()) << axis;
        EXPECT_EQ(0.0f, values.back()) << axis;
    }
    host.reset();
    unsetenv("DISPLAY");
}
