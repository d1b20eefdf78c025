#pragma once
// A virtual X server for tests of the desktop host.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Tarne::TestSupport
{
constexpr const char* kXvfb = "/usr/bin/Xvfb";

// The desktop host's tests skip without it.
inline bool XvfbInstalled()
{
    struct stat st{};
    return stat(kXvfb, &st) == 0;
}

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
    // What a player in a window of this server needs: SDL over X11 on the software GL driver.
    std::vector<std::string> WindowEnvironment() const
    {
        return {"DISPLAY=" + m_Display, "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY=", "LIBGL_ALWAYS_SOFTWARE=1"};
    }

private:
    pid_t m_Pid = -1;
    std::string m_Display;
};

} // namespace Tarne::TestSupport
