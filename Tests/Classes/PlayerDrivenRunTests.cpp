// The real tarne-player driven from outside: an input file of timed events, and the probe
// project's script, which sets the target frame rate and reports the virtual clock and touches.

#include "TarneTestPaths.h"
#include "Tests/Classes/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::PlayerEnvironment;
using Tarne::TestSupport::ScriptRuntimeUnderSanitizer;
using Tarne::TestSupport::WriteInputScript;
using Tarne::TestSupport::TemporaryFolder;

namespace
{
// The virtual-clock time the probe reported at a frame; negative when it did not.
double ProbeTimeAt(const std::string& output, int frame)
{
    const std::string marker = "FrameProbe: frame " + std::to_string(frame) + " at ";
    const size_t at = output.find(marker);
    return at == std::string::npos ? -1.0 : std::strtod(output.c_str() + at + marker.size(), nullptr);
}
} // namespace

TEST(PlayerDrivenRun, BadInputLineIsReportedWithItsNumberAndTheRunRefused)
{
    TemporaryFolder folder;
    const std::string input = WriteInputScript(folder, "# taps\nframe 5 touch-down 0 10 10\nframe 6 touch-up 0 10\n");
    ChildProcess player({TARNE_PLAYER_PATH, "--frames=3", "--input=" + input, TARNE_SAMPLE_PROJECT_PATH},
                        PlayerEnvironment(folder), true);
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(2, player.Finish());
    EXPECT_NE(std::string::npos,
              player.Output().find("tarne-player: input file " + input + ", line 3: touch-up takes F X Y, not 2 words"))
        << player.Output();
    EXPECT_EQ(std::string::npos, player.Output().find("applicationDidFinishLaunching")) << player.Output();
}

TEST(PlayerDrivenRun, TapFromTheInputFileReachesTheScript)
{
    if (ScriptRuntimeUnderSanitizer())
        GTEST_SKIP() << "runs the script runtime";
    TemporaryFolder folder;
    // The headless screen is 1280 x 720; the script sees pixels from the bottom-left corner.
    const std::string input = WriteInputScript(folder, "frame 6 touch-down 0 100 200\nframe 10 touch-up 0 100 200\n");
    ChildProcess player({TARNE_PLAYER_PATH, "--frames=12", "--input=" + input, TARNE_PROBE_PROJECT_PATH},
                        PlayerEnvironment(folder));
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(0, player.Finish());
    const std::string& output = player.Output();
    const size_t began = output.find("FrameProbe: touch 0 Began at 100 520, 1 tap\n");
    const size_t ended = output.find("FrameProbe: touch 0 Ended at 100 520, 1 tap\n");
    EXPECT_NE(std::string::npos, began) << output;
    EXPECT_NE(std::string::npos, ended) << output;
    EXPECT_LT(began, ended) << output;
}

// A batch run stopped from outside (a CI timeout, a shell's Ctrl-C) shuts down as at its frame
// limit: the scripts are destroyed and the player exits normally.
TEST(PlayerDrivenRun, TerminationSignalsEndAHeadlessRunNormally)
{
    if (ScriptRuntimeUnderSanitizer())
        GTEST_SKIP() << "runs the script runtime";
    for (const int signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        TemporaryFolder folder;
        ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=1000000", TARNE_SCRIPT_SAMPLE_PROJECT_PATH},
                            PlayerEnvironment(folder));
        ASSERT_TRUE(player.Started());
        ASSERT_TRUE(player.WaitForOutput("Greeter: frame 30\n", 60)) << player.Output();
        kill(player.Pid(), signal);
        EXPECT_EQ(0, player.Finish(60)) << player.Output();
        EXPECT_NE(std::string::npos, player.Output().find("Greeter: OnDestroy after ")) << player.Output();
    }
}

// The engine assembly defines every class and method the runtime looks up at start-up, the GUI's
// window caller among them: the start-up reports none missing.
TEST(PlayerDrivenRun, TheScriptedStartUpFindsEveryCommonEngineEntry)
{
    if (ScriptRuntimeUnderSanitizer())
        GTEST_SKIP() << "runs the script runtime";
    TemporaryFolder folder;
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=3", TARNE_SCRIPT_SAMPLE_PROJECT_PATH},
                        PlayerEnvironment(folder));
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(0, player.Finish(60)) << player.Output();
    EXPECT_NE(std::string::npos, player.Output().find("Loaded level 0")) << player.Output();
    EXPECT_EQ(std::string::npos, player.Output().find("Unable to find")) << player.Output();
}

TEST(PlayerDrivenRun, ScriptTargetFrameRateOf30RunsAFrameEveryOtherRefresh)
{
    if (ScriptRuntimeUnderSanitizer())
        GTEST_SKIP() << "runs the script runtime";
    TemporaryFolder folder;
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=32", TARNE_PROBE_PROJECT_PATH},
                        PlayerEnvironment(folder));
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(0, player.Finish());
    const std::string& output = player.Output();
    EXPECT_NE(std::string::npos, output.find("FrameProbe: target frame rate 30\n")) << output;
    double at[4];
    const int frames[4] = {5, 10, 20, 30};
    for (int i = 0; i < 4; ++i)
    {
        at[i] = ProbeTimeAt(output, frames[i]);
        ASSERT_GE(at[i], 0.0) << frames[i] << "\n" << output;
    }
    // Awake's 60 gives a frame every 60 Hz refresh; Update's 30 at frame 10 one every other.
    EXPECT_NEAR(5.0 / 60.0, at[1] - at[0], 1e-3) << output;
    EXPECT_NEAR(20.0 / 60.0, at[3] - at[2], 1e-3) << output;
}

// The pointer project's box sits in the middle of the 1280 x 720 headless screen. A press beside
// it, held while moving onto it and released, sends no press; a press on it, a drag and a release
// there is a click; a press beside it takes the pointer off.
TEST(PlayerDrivenRun, PointerMessagesFromTheInputFileReachTheScriptInOrder)
{
    if (ScriptRuntimeUnderSanitizer())
        GTEST_SKIP() << "runs the script runtime";
    TemporaryFolder folder;
    const std::string input = WriteInputScript(folder, "frame 6 mouse-down 1 100 100\n"
                                                 "frame 8 mouse-move 1 640 360\n"
                                                 "frame 10 mouse-up 1 640 360\n"
                                                 "frame 12 mouse-down 1 640 360\n"
                                                 "frame 14 mouse-move 1 645 362\n"
                                                 "frame 16 mouse-up 1 645 362\n"
                                                 "frame 18 mouse-down 1 100 100\n"
                                                 "frame 20 mouse-up 1 100 100\n");
    ChildProcess player({TARNE_PLAYER_PATH, "--frames=24", "--input=" + input, TARNE_POINTER_PROJECT_PATH},
                        PlayerEnvironment(folder));
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(0, player.Finish());
    const std::string& output = player.Output();
    std::vector<std::string> messages;
    const std::string marker = "PointerLog: ";
    for (size_t at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1))
    {
        const size_t begin = at + marker.size();
        messages.push_back(output.substr(begin, output.find(' ', begin) - begin));
    }
    const std::vector<std::string> expected = {
        "OnMouseEnter", "OnMouseOver",       "OnMouseOver", "OnMouseDown", "OnMouseOver", "OnMouseDrag",
        "OnMouseOver",  "OnMouseUpAsButton", "OnMouseUp",   "OnMouseOver", "OnMouseExit",
    };
    EXPECT_EQ(expected, messages) << output;
}
