#pragma once
// Files at a path that a reader must refuse without replacing them: one it may not read and a
// FIFO (whose plain open would wait for a writer for ever). Tests run the reader through
// CallWithoutBlocking, which turns a hang into a failure and bounds the test's time.

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <linux/capability.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace Tarne::TestSupport
{
// While it lives, permission bits apply to the calling thread even when it runs as root (CI
// does): the thread's effective set loses the capabilities that override them and gets them
// back from its permitted set at the end. Without root it changes nothing.
class PermissionsEnforced
{
public:
    PermissionsEnforced()
    {
        if (syscall(SYS_capget, &m_Header, m_Saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_Saved[0], m_Saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_Lowered = syscall(SYS_capset, &m_Header, lowered) == 0;
    }
    ~PermissionsEnforced()
    {
        if (m_Lowered)
            syscall(SYS_capset, &m_Header, m_Saved);
    }
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

private:
    __user_cap_header_struct m_Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_Saved[2]{};
    bool m_Lowered = false;
};

struct UnreadableFileCase
{
    const char* name;
    const char* reason; // what the reader's report must say
    void (*make)(const std::string& path, const std::string& contents);
};

inline const std::vector<UnreadableFileCase>& UnreadableFileCases()
{
    static const std::vector<UnreadableFileCase> cases = {
        {"permission denied", "Permission denied",
         [](const std::string& path, const std::string& contents) {
             std::ofstream(path, std::ios::binary) << contents;
             chmod(path.c_str(), 0);
         }},
        {"fifo", "not a regular file",
         [](const std::string& path, const std::string&) { mkfifo(path.c_str(), 0600); }},
    };
    return cases;
}

// The inode behind a path: equal before and after when the file was left in place.
inline std::pair<dev_t, ino_t> FileIdentity(const std::string& path)
{
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0)
        return {0, 0};
    return {st.st_dev, st.st_ino};
}

// Runs call() on another thread with permissions enforced. When it has not returned within a
// few seconds it is blocked opening the FIFO at path: a writer is opened to release it.
template <typename Call>
auto CallWithoutBlocking(const std::string& path, Call call)
{
    auto result = std::async(std::launch::async, [&call] {
        PermissionsEnforced enforced;
        return call();
    });
    if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
    {
        ADD_FAILURE() << "reading " << path << " blocked";
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            close(writer);
    }
    return result.get();
}
} // namespace Tarne::TestSupport
