// Two player processes in one co-op room of the loopback game server (run under the GameServer
// fixture, its ports in the environment): the scenarios CoopHost and CoopGuest, each in its own
// home, meet in Area1's spawn zone and each checks the other's figure and its enemy groups.

#include "TarneTestPaths.h"
#include "Tests/Classes/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::TemporaryFolder;

namespace
{
std::string ReadAll(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The player with its output in a file: the two run at once, and neither may stall on a pipe the
// test is not reading. Each scenario quits its player when it ends, and what one waits for of the
// other lasts while the other's progress file moves on. Both keep the server's time (paced to the
// wall); the frames only bound a process that runs away.
std::vector<std::string> PlayerInto(const std::string& log)
{
    return {"/bin/sh", "-c",
            std::string("exec \"") + TARNE_PLAYER_PATH + "\" --host=headless --frames=60000 \"" + TARNE_GAME_TEST_PROJECT_PATH + "\" >\"" +
                log + "\" 2>&1"};
}

std::vector<std::string> Environment(const TemporaryFolder& home, const TemporaryFolder& other, const std::string& scenario,
                                     const std::string& tag)
{
    return {"XDG_DATA_HOME=" + home.Path() + "/data", "XDG_CACHE_HOME=" + home.Path() + "/cache", "TARNE_SCENARIO=" + scenario,
            "TARNE_COOP_TAG=" + tag, "TARNE_SCENARIO_PROGRESS=" + home.Path() + "/progress",
            "TARNE_COOP_OTHER_PROGRESS=" + other.Path() + "/progress", "LP_NUM_THREADS=0", "TARNE_HEADLESS_DRAW=captured",
            "TARNE_HEADLESS_PACE=wall"};
}
} // namespace

TEST(GamePlayer, CoopTwoClients)
{
    if (std::getenv("TARNE_GAME_NET_LOGIN") == nullptr)
        GTEST_SKIP() << "no game server in the environment (CTest runs this under the GameServer fixture)";
    const std::string tag = std::to_string(getpid());
    TemporaryFolder hostHome, guestHome;
    const std::string hostLog = hostHome / "player.log", guestLog = guestHome / "player.log";
    ChildProcess host(PlayerInto(hostLog), Environment(hostHome, guestHome, "CoopHost", tag));
    ChildProcess guest(PlayerInto(guestLog), Environment(guestHome, hostHome, "CoopGuest", tag));
    ASSERT_TRUE(host.Started() && guest.Started());
    // Bounds past the scenarios' own limits on a wait for the other (300 s), which only a hang reaches.
    const int guestStatus = guest.Finish(500);
    const int hostStatus = host.Finish(120);
    const std::string hostOutput = ReadAll(hostLog), guestOutput = ReadAll(guestLog);
    EXPECT_EQ(0, guestStatus) << guestOutput;
    EXPECT_EQ(0, hostStatus) << hostOutput;
    EXPECT_NE(std::string::npos, guestOutput.find("scenario CoopGuest: passed")) << guestOutput;
    EXPECT_NE(std::string::npos, hostOutput.find("scenario CoopHost: passed")) << hostOutput;
    // Each saw the other's figure along its walk.
    EXPECT_NE(std::string::npos, guestOutput.find("scenario CoopGuest: the other at")) << guestOutput;
    EXPECT_NE(std::string::npos, hostOutput.find("scenario CoopHost: the other at")) << hostOutput;
}
