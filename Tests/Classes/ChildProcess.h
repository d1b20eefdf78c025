#pragma once
// Runs a program as a child process with its standard output on a pipe, for tests of the
// player executable. Reading is event-driven (poll on the pipe); the timeout is only a bound
// that turns a hang into a failure.

#include "Tests/Support/TemporaryFolder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Tarne::TestSupport
{
class ChildProcess
{
public:
    // env entries "NAME=value" replace or add to the test's environment; "NAME=" alone unsets.
    // withErrors puts standard error on the same pipe.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                 bool withErrors = false)
    {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e)
        {
            const std::string entry(*e);
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& change : env)
                replaced = replaced || change.substr(0, change.find('=')) == name;
            if (!replaced)
                environment.push_back(entry);
        }
        for (const std::string& change : env)
            if (change.back() != '=')
                environment.push_back(change);

        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : environment)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        if (withErrors)
            posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        if (posix_spawn(&m_Pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_Out = out[0];
    }

    ~ChildProcess()
    {
        if (m_Pid > 0 && !m_Reaped)
        {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
        if (m_Out >= 0)
            close(m_Out);
    }

    bool Started() const { return m_Pid > 0; }
    pid_t Pid() const { return m_Pid; }
    const std::string& Output() const { return m_Output; }

    // Reads until the output contains text or the pipe closes; true when it appeared.
    bool WaitForOutput(const std::string& text, int timeoutSeconds = 30)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        while (m_Output.find(text) == std::string::npos)
            if (!ReadSome(deadline))
                return m_Output.find(text) != std::string::npos;
        return true;
    }

    // Keeps reading until the time is up or the pipe closes, so that the child never stalls on a
    // full pipe meanwhile.
    void ReadFor(std::chrono::milliseconds duration)
    {
        const auto deadline = std::chrono::steady_clock::now() + duration;
        while (ReadSome(deadline))
        {
        }
    }

    // Reads to the end of the output and reaps the child; the exit status, or -1 when it did not
    // exit normally within the bound.
    int Finish(int timeoutSeconds = 30)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        while (ReadSome(deadline))
        {
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return -1;
        int status = 0;
        if (waitpid(m_Pid, &status, 0) != m_Pid)
            return -1;
        m_Reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    bool ReadSome(std::chrono::steady_clock::time_point deadline)
    {
        if (m_Out < 0)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{m_Out, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            return true;
        if (ready <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = read(m_Out, buffer, sizeof(buffer));
        if (n <= 0)
            return false;
        m_Output.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t m_Pid = -1;
    int m_Out = -1;
    bool m_Reaped = false;
    std::string m_Output;
};

// The environment a player run under test gets: its data and cache folders inside the test's
// folder, and no display, so the run never touches the user's files or screen.
inline std::vector<std::string> PlayerEnvironment(const TemporaryFolder& folder)
{
    return {"XDG_DATA_HOME=" + folder.Path() + "/data", "XDG_CACHE_HOME=" + folder.Path() + "/cache", "DISPLAY=",
            "WAYLAND_DISPLAY="};
}

// A loopback service of ours (master server, relay proxy) started on a free port; the port it
// prints after listening, the empty string when it did not come up.
inline std::string StartListeningTool(std::unique_ptr<ChildProcess>& tool, const std::vector<std::string>& argv,
                                      const std::string& listening)
{
    tool = std::make_unique<ChildProcess>(argv);
    if (!tool->Started() || !tool->WaitForOutput("\n", 10))
        return "";
    const size_t at = tool->Output().find(listening);
    return at == std::string::npos ? "" : std::to_string(std::stoi(tool->Output().substr(at + listening.size())));
}

// An input script for a player run, written into the test's folder; returns its path.
inline std::string WriteInputScript(const TemporaryFolder& folder, const std::string& text)
{
    const std::string path = folder.Path() + "/script.input";
    std::ofstream(path) << text;
    return path;
}

// The script runtime scans native stacks conservatively and misleads the sanitizers (the
// managed tests run in the release pass only).
constexpr bool ScriptRuntimeUnderSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}
} // namespace Tarne::TestSupport
