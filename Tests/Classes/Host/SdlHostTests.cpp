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
#include <cstring>
#include <functional>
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
    while (XPending(display) == 0)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left.count()));
    }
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
        struct stat st{};
        if (stat(kXvfb, &st) != 0)
            GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
        m_Server = std::make_unique<VirtualXServer>();
        ASSERT_FALSE(m_Server->Display().empty()) << "Xvfb did not start";
    }
    const VirtualXServer& server() const { return *m_Server; }

private:
    std::unique_ptr<VirtualXServer> m_Server;
};

TEST_F(SdlHost, PlayerWindowOpensUnderXvfbAndClosesCleanlyOnTheCloseEvent)
{

    Display* display = XOpenDisplay(server().Display().c_str());
    ASSERT_NE(nullptr, display);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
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

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    Window window = 0;
    XEvent event;
    while (window == 0 && NextEvent(display, event, deadline))
        if (event.type == MapNotify && event.xmap.event == root)
            window = event.xmap.window;
    ASSERT_NE(0u, window) << "no window was mapped; player said: " << player.Output();
    ASSERT_TRUE(player.WaitForOutput("-> applicationDidBecomeActive()\n")) << player.Output();

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);

    EXPECT_EQ(0, player.Finish());
    XCloseDisplay(display);
    const std::string& out = player.Output();
    EXPECT_NE(std::string::npos, out.find("-> applicationDidFinishLaunching()\n-> applicationDidBecomeActive()\n")) << out;
    const std::string last = "-> applicationWillTerminate()\n";
    ASSERT_GE(out.size(), last.size());
    EXPECT_EQ(last, out.substr(out.size() - last.size())) << out;
    EXPECT_EQ(out.find(last), out.rfind(last)) << "terminated once";
}

namespace
{
class MappingDelegate final : public Tarne::HostDelegate
{
public:
    std::function<void()> onLaunch;
    std::vector<std::string> events;
    void DidFinishLaunching() override { onLaunch(); }
    void OnLifecycleEvent(Tarne::HostLifecycleEvent event) override
    {
        static const char* kNames[] = {"resign", "active", "background", "foreground", "terminate", "memory"};
        events.push_back(kNames[static_cast<int>(event)]);
    }
    void OnInputEvent(const Tarne::HostInputEvent& e) override
    {
        static const char* kTypes[] = {"down", "move", "up", "key down", "key up", "text"};
        std::string line = std::string(kTypes[e.type]) + " " + std::to_string(e.pointerID);
        if (e.type <= Tarne::HostInputEvent::kPointerUp)
            line += " " + std::to_string(static_cast<int>(e.x)) + "," + std::to_string(static_cast<int>(e.y));
        if (e.type == Tarne::HostInputEvent::kKeyDown || e.type == Tarne::HostInputEvent::kKeyUp)
            line += " key " + std::to_string(e.key);
        if (e.type == Tarne::HostInputEvent::kText)
            line += " " + e.text;
        events.push_back(line);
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
    delegate.onLaunch = [&]() {
        std::vector<SDL_Event> events;
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION; // hovering is not a touch
        e.motion.x = 1;
        e.motion.y = 1;
        events.push_back(e);
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 10;
        e.button.y = 20;
        events.push_back(e);
        e = SDL_Event{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = 15;
        e.motion.y = 25;
        events.push_back(e);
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
        for (SDL_Event& event : events)
            SDL_PushEvent(&event);
    };
    EXPECT_EQ(0, host->Run(delegate));
    // The window system may add focus or exposure events of its own; keep the pushed ones.
    std::vector<std::string> seen;
    for (const std::string& event : delegate.events)
        if (event != "active" || seen.empty() || seen.back() == "foreground")
            seen.push_back(event);
    const std::vector<std::string> expected{
        "active", // after launch
        "down 1 10,20", "move 1 15,25", "up 1 15,25", "key down 0 key " + std::to_string(SDLK_ESCAPE),
        "text 0 \xC3\xA9", "resign", "background", "foreground", "active", "terminate",
    };
    EXPECT_EQ(expected, seen);
    host.reset();
    unsetenv("DISPLAY");
}
