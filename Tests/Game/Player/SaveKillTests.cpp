// The saves under a kill: the player saves the profile every frame (scenario SaveStress) and is
// killed at a random moment; the next launch (scenario SaveCheck) must find save N or N + 1, where
// N is the last save the killed player printed, with nothing damaged, reset or set aside. The
// rounds share one home, so each starts from whatever the previous kill left. TARNE_KILL_SEED
// replays a logged run.

#include "TarneTestPaths.h"
#include "Tests/Classes/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::TemporaryFolder;

namespace
{
constexpr int kRounds = 20;

std::vector<std::string> Home(const TemporaryFolder& home, const std::string& scenario)
{
    return {"XDG_DATA_HOME=" + home.Path() + "/data", "XDG_CACHE_HOME=" + home.Path() + "/cache", "TARNE_SCENARIO=" + scenario,
            "LP_NUM_THREADS=0", "DISPLAY=", "WAYLAND_DISPLAY="};
}

std::vector<std::string> Player()
{
    return {TARNE_PLAYER_PATH, "--host=headless", "--frames=1000000", TARNE_GAME_TEST_PROJECT_PATH};
}

// The number of the last "saved N" line, or -1.
long LastSaved(const std::string& output)
{
    const std::string line = "\nsaved ";
    const size_t at = output.rfind(line);
    return at == std::string::npos ? -1 : std::strtol(output.c_str() + at + line.size(), nullptr, 10);
}

unsigned Seed()
{
    if (const char* given = std::getenv("TARNE_KILL_SEED"))
        return unsigned(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}
} // namespace

TEST(GamePlayer, KillDuringSave)
{
    const unsigned seed = Seed();
    std::printf("KillDuringSave: seed %u (TARNE_KILL_SEED=%u replays it)\n", seed, seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(200, 3000);
    TemporaryFolder home;
    long previous = -1;
    for (int round = 1; round <= kRounds; ++round)
    {
        const int ms = delay(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed) + ", kill after " + std::to_string(ms) + " ms");
        std::string lastLine;
        {
            ChildProcess stress(Player(), Home(home, "SaveStress"), true);
            ASSERT_TRUE(stress.Started());
            // The moment counts from the first save of the round, not from the launch.
            ASSERT_TRUE(stress.WaitForOutput("\nsaved ", 120)) << stress.Output();
            stress.ReadFor(std::chrono::milliseconds(ms));
            kill(stress.Pid(), SIGKILL);
            stress.Finish(30);
            ASSERT_EQ(std::string::npos, stress.Output().find("scenario SaveStress: failed")) << stress.Output();
            const long last = LastSaved(stress.Output());
            ASSERT_GT(last, previous) << stress.Output();
            previous = last;
            lastLine = std::to_string(last);
        }
        std::printf("round %d: killed %d ms after the first save, the last printed save %s\n", round, ms, lastLine.c_str());
        std::vector<std::string> env = Home(home, "SaveCheck");
        env.push_back("TARNE_SAVE_LAST=" + lastLine);
        ChildProcess check({TARNE_PLAYER_PATH, "--host=headless", "--frames=600", TARNE_GAME_TEST_PROJECT_PATH}, env, true);
        ASSERT_TRUE(check.Started());
        EXPECT_EQ(0, check.Finish(120)) << check.Output();
        ASSERT_NE(std::string::npos, check.Output().find("scenario SaveCheck: passed")) << check.Output();
    }
}

// A save is flushed file by file and then, after its renames, its folder: the player saving under
// strace opens the Saves folder and flushes it after the rename that completes a pair, on the
// thread that renamed. Skipped where strace is missing or may not trace.
TEST(GamePlayer, SavesFlushTheirFolderAfterTheirRenames)
{
    const std::string strace = "/usr/bin/strace";
    if (access(strace.c_str(), X_OK) != 0)
        GTEST_SKIP() << "no " << strace;
    TemporaryFolder home;
    const std::string trace = home.Path() + "/trace.txt";
    ChildProcess run({strace, "-f", "-o", trace, "-e", "trace=openat,fsync,rename,renameat,renameat2", TARNE_PLAYER_PATH,
                      "--host=headless", "--frames=240", TARNE_GAME_TEST_PROJECT_PATH},
                     Home(home, "SaveStress"), true);
    ASSERT_TRUE(run.Started());
    run.Finish(120);
    ASSERT_NE(std::string::npos, run.Output().find("\nsaved ")) << run.Output();
    std::ifstream lines(trace);
    std::string line, pid, folderFd;
    bool renamed = false, flushed = false;
    while (!flushed && std::getline(lines, line))
    {
        // "<thread>   <call>(...) = <result>", the call's result padded to a column.
        const size_t gap = line.find(' ');
        if (gap == std::string::npos)
            continue;
        const std::string thread = line.substr(0, gap);
        const std::string call = line.substr(line.find_first_not_of(' ', gap));
        const std::string result = call.substr(call.rfind('=') + 1);
        if (!renamed && call.rfind("rename(", 0) == 0 && call.find("/Saves/~profile.sig\")") != std::string::npos)
        {
            renamed = true;
            pid = thread;
        }
        else if (renamed && thread == pid && call.rfind("openat(", 0) == 0 && call.find("/Saves\", O_RDONLY") != std::string::npos &&
                 call.find("O_DIRECTORY") != std::string::npos)
            folderFd = result.substr(1);
        else if (renamed && thread == pid && !folderFd.empty() && call.rfind("fsync(" + folderFd + ")", 0) == 0 && result == " 0")
            flushed = true;
    }
    if (!renamed && run.Output().find("Operation not permitted") != std::string::npos)
        GTEST_SKIP() << "strace may not trace here";
    EXPECT_TRUE(renamed) << "no rename completing the profile's pair in " << trace;
    EXPECT_TRUE(flushed) << "the Saves folder was not opened and flushed after the rename (" << (folderFd.empty() ? "not opened" : "fd " + folderFd) << ")";
}
