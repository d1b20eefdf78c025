/*
 * Answers the core's questions about time, processors and folders from POSIX and Linux calls plus
 * a little process-wide state. The folder roots sit behind one mutex, under which they are
 * replaced and copied out by name, while the processor override is a lone atomic.
 */
#include "Runtime/Utilities/PlatformServices.h"

#include <atomic>
#include <climits>
#include <mutex>
#include <sched.h>
#include <time.h>
#include <unistd.h>

namespace Tarne
{
namespace
{
std::atomic<int> s_ProcessorCountOverride{0};

std::mutex& FoldersMutex()
{
    // Built on the first call, so code running before main can already use it.
    static std::mutex m;
    return m;
}

PlatformFolders& Folders()
{
    static PlatformFolders folders;
    return folders;
}

long long MonotonicNanoseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}
} // namespace

double GetTimeSinceStartup()
{
    // The start is taken once, before the second reading below, so the first call gives almost
    // zero and no result is negative.
    static const long long start = MonotonicNanoseconds();
    return static_cast<double>(MonotonicNanoseconds() - start) * 1e-9;
}

int SystemInfo::GetProcessorCount()
{
    const int injected = s_ProcessorCountOverride.load(std::memory_order_relaxed);
    if (injected > 0)
        return injected;
    // The processors this process may run on: a process limited to some cores (taskset, a
    // container) that starts a worker for every online one only makes them take turns.
    cpu_set_t allowed;
    // The call can fail, for example when the kernel's mask is larger than cpu_set_t; the online
    // count below then serves instead.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf reports failure as -1, which becomes one processor.
    if (n < 1)
        return 1;
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

void SystemInfo::SetProcessorCountOverride(int count)
{
    // Negative counts clear the override just as 0 does.
    s_ProcessorCountOverride.store(count > 0 ? count : 0, std::memory_order_relaxed);
}

void SetPlatformFolders(const PlatformFolders& folders)
{
    std::lock_guard<std::mutex> lock(FoldersMutex());
    Folders() = folders;
}

const PlatformFolders& GetPlatformFolders()
{
    return Folders();
}

std::string GetAppContentsPath()
{
    std::lock_guard<std::mutex> lock(FoldersMutex());
    // The returned copy is made before the lock is released, so a concurrent SetPlatformFolders
    // cannot change it halfway.
    return Folders().appContents;
}

std::string GetDocumentsFolder()
{
    std::lock_guard<std::mutex> lock(FoldersMutex());
    return Folders().documents;
}

std::string GetCachesFolder()
{
    std::lock_guard<std::mutex> lock(FoldersMutex());
    return Folders().caches;
}

std::string GetUserLibraryFolder()
{
    std::lock_guard<std::mutex> lock(FoldersMutex());
    return Folders().userLibrary;
}
} // namespace Tarne
