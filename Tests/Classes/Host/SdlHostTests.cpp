// The desktop host under a virtual X server: the player opens its window, and closing the
// window the way a window manager does (WM_DELETE_WINDOW) ends it cleanly.

#include "Tests/Classes/ChildProcess.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <chrono>
#include <fstream>
#include <sys/stat.h>

using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::TemporaryFolder;

namespace
{
constexpr const char* kXvfb = "/usr/bin/Xvfb";

// Xvfb on a display number it picks itself (-displayfd), so parallel tests never collide; the
// number arrives on a pipe once the server accepts connections. Killed when this goes away.
class VirtualXServer
{
public:
    VirtualXServer()
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        const std::string fd = std::to_string(ready[1]);
        const char* argv[] = {kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        if (posix_spawn(&m_Pid, kXvfb, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        std::string number;
        pollfd p{ready[0], POLLIN, 0};
        while (m_Pid > 0 && poll(&p, 1, 30000) == 1)
        {
            char c = 0;
            if (read(ready[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(ready[0]);
        if (!number.empty())
            m_Display = ":" + number;
    }
    ~VirtualXServer()
    {
        if (m_Pid > 0)
        {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return m_Display; }

private:
    pid_t m_Pid = -1;
    std::string m_Display;
};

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

TEST(SdlHost, PlayerWindowOpensUnderXvfbAndClosesCleanlyOnTheCloseEvent)
{
    struct stat st{};
    if (stat(kXvfb, &st) != 0)
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
    VirtualXServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";

    Display* display = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(nullptr, display);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    TemporaryFolder folder;
    const std::string bundle = folder.Path() + "/Bundle";
    mkdir(bundle.c_str(), 0700);
    mkdir((bundle + "/Data").c_str(), 0700);
    std::ofstream(bundle + "/Data/mainData") << "";
    // Leak checking is for our code; the X and GL client libraries keep caches until exit.
    ChildProcess player({TARNE_PLAYER_PATH, "--host=sdl", bundle},
                        {"DISPLAY=" + server.Display(), "XDG_DATA_HOME=" + folder.Path() + "/data",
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
