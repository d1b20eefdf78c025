/*
 * Writes the player loop's phase times to a CSV file and picks the clock they are measured with.
 * Opening writes the header and sets the clock, each row reads the times of the last loop, and
 * closing restores the clock; the open file in s_Profile marks a profile as running.
 */
#include "Classes/FrameProfile.h"

#include "Runtime/Misc/PlayerLoop.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <time.h>

namespace Tarne
{
namespace
{
struct FrameProfile
{
    FILE* file = nullptr;
    unsigned long long frames = 0;
};

FrameProfile s_Profile;

// The calling thread's CPU time: read by the player loop, which runs on the main thread.
uint64_t ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

double Milliseconds(uint64_t nanoseconds)
{
    return static_cast<double>(nanoseconds) / 1e6;
}
} // namespace

bool OpenFrameProfile(const std::string& path, FrameProfileClock clock, std::string& error)
{
    // Ends a running profile first, so if the new file cannot be opened, no profile is left and
    // the default clock is back.
    CloseFrameProfile();
    FILE* file = fopen(path.c_str(), "w");
    if (file == nullptr)
    {
        error = "cannot write the profile " + path + ": " + strerror(errno);
        return false;
    }
    fputs("frame", file);
    for (int phase = 0; phase < kPlayerPhaseCount; ++phase)
        fprintf(file, ",%s", GetPlayerPhaseName(phase));
    fputs(",total\n", file);
    s_Profile.file = file;
    s_Profile.frames = 0;
    // Null selects the player loop's own clock, which serves as the wall time.
    SetPlayerLoopClock(clock == FrameProfileClock::kMainThreadCpu ? &ThreadCpuNanoseconds : nullptr);
    return true;
}

void WriteFrameProfileRow()
{
    if (s_Profile.file == nullptr)
        return;
    const PlayerPhaseTimes& times = GetLastPlayerPhaseTimes();
    // Counted up before printing, so the first row is frame 1. A phase of 1234567 ns is written as
    // 1.2346.
    fprintf(s_Profile.file, "%llu", ++s_Profile.frames);
    for (int phase = 0; phase < kPlayerPhaseCount; ++phase)
        fprintf(s_Profile.file, ",%.4f", Milliseconds(times.phases[phase]));
    fprintf(s_Profile.file, ",%.4f\n", Milliseconds(times.frame));
    // A player killed or stopped in a debugger keeps every row of the frames it ran.
    fflush(s_Profile.file);
}

void CloseFrameProfile()
{
    // Without an open file the clock is left alone, so closing twice is allowed.
    if (s_Profile.file != nullptr)
    {
        fclose(s_Profile.file);
        SetPlayerLoopClock(nullptr);
    }
    s_Profile.file = nullptr;
}
} // namespace Tarne
