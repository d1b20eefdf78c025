// The input script through the real tarne-player: refused scripts stop it before anything runs,
// and a scripted tap on the game's canvas reaches a script's Input.GetTouch on either host, with
// the script's screenshot saved in the documents folder and its quit ending the run.

#include "TarneTestPaths.h"
#include "Classes/PngImage.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Classes/VirtualXServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

using namespace Tarne;
using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::PlayerEnvironment;
using Tarne::TestSupport::ScriptRuntimeUnderSanitizer;
using Tarne::TestSupport::WriteInputScript;
using Tarne::TestSupport::TemporaryFolder;
using Tarne::TestSupport::VirtualXServer;

namespace
{
// A tap at the middle of the canvas, a screenshot, then quit: no frame limit ends the run.
constexpr const char* kTapScript = "canvas 960 640\n"
                                   "frame 6 tap 240 480\n"
                                   "frame 12 shot tapped.png\n"
                                   "frame 14 quit\n";

// Began before Ended, once each, at the given position of the script's bottom-left pixels.
void ExpectOneTapAt(const std::string& output, const std::string& position)
{
    const std::string began = "FrameProbe: touch 0 Began at " + position + ", 1 tap\n";
    const std::string ended = "FrameProbe: touch 0 Ended at " + position + ", 1 tap\n";
    const size_t beganAt = output.find(began);
    const size_t endedAt = output.find(ended);
    ASSERT_NE(std::string::npos, beganAt) << output;
    ASSERT_NE(std::string::npos, endedAt) << output;
    EXPECT_LT(beganAt, endedAt) << output;
    EXPECT_EQ(std::string::npos, output.find(began, beganAt + 1)) << output;
    EXPECT_EQ(std::string::npos, output.find(ended, endedAt + 1)) << output;
}

void ExpectScreenshot(const TemporaryFolder& folder, int width, int height, const std::string& output)
{
    RGBAImage image;
    std::string error;
    const std::string path = folder.Path() + "/data/tarne/Documents/tapped.png";
    ASSERT_TRUE(ReadPngFile(path, image, error)) << error << "\n" << output;
    EXPECT_EQ(width, image.width);
    EXPECT_EQ(height, image.height);
}
} // namespace

// Parsed before the host is chosen: the desktop host without a display refuses the same way.
TEST(InputScript, RefusedScriptEndsThePlayerWithStatus2BeforeItRuns)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"frame 1 jump 2\n", "line 1: unknown event \"jump\""},
        {"# wrong count\nframe 1 tap 2\n", "line 2: tap takes X Y, not 1 word"},
        {"frame 1 touch-down 16 1 1\n", "line 1: a finger must be a whole number from 0 to 15"},
        {"canvas 960 640\n\nframe 1 tap 100 700\n", "line 3: the point 100 700 is off the 960 x 640 canvas"},
        {"frame 9 quit\nframe 8 quit\n", "line 2: goes back in time"},
        {"frame 1 hold 5 5 1\nframe 2 tap 5 5\n", "line 2: finger 0 is already down (since line 1)"},
    };
    for (const char* host : {"--host=headless", "--host=sdl"})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(host) + " " + c.text);
            TemporaryFolder folder;
            const std::string script = WriteInputScript(folder, c.text);
            ChildProcess player({TARNE_PLAYER_PATH, host, "--frames=3", "--input=" + script, TARNE_SAMPLE_PROJECT_PATH},
                                PlayerEnvironment(folder), true);
            ASSERT_TRUE(player.Started());
            EXPECT_EQ(2, player.Finish());
            EXPECT_NE(std::string::npos, player.Output().find("tarne-player: input file " + script + ", " + c.error))
                << player.Output();
            EXPECT_EQ(std::string::npos, player.Output().find("applicationDidFinishLaunching")) << player.Output();
        }

    TemporaryFolder folder;
    const std::string script = WriteInputScript(folder, std::string(1048577, '\n'));
    ChildProcess player({TARNE_PLAYER_PATH, "--frames=3", "--input=" + script, TARNE_SAMPLE_PROJECT_PATH},
                        PlayerEnvironment(folder), true);
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(2, player.Finish());
    EXPECT_NE(std::string::npos, player.Output().find("input file " + script + ", larger than 1048576 bytes"))
        << player.Output();
}

// The 960 x 640 canvas on the 1280 x 720 headless screen: (240, 480) is pixel (370, 540) from the
// top, (370, 180) from the bottom as scripts see it.
TEST(InputScript, ScriptedTapReachesGetTouchOnTheHeadlessHost)
{
    if (ScriptRuntimeUnderSanitizer())
        GTEST_SKIP() << "runs the script runtime";
    TemporaryFolder folder;
    ChildProcess player({TARNE_PLAYER_PATH, "--input=" + WriteInputScript(folder, kTapScript), TARNE_PROBE_PROJECT_PATH},
                        PlayerEnvironment(folder));
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(0, player.Finish(60)) << player.Output();
    ExpectOneTapAt(player.Output(), "370 180");
    ExpectScreenshot(folder, 1280, 720, player.Output());
}

// The window is the canvas's size, so canvas points are its pixels; the script plays on the
// window's own clock beside the real pointer, and --input leaves the asked-for host in place.
TEST(InputScript, ScriptedTapReachesGetTouchInTheDesktopWindow)
{
    if (ScriptRuntimeUnderSanitizer())
        GTEST_SKIP() << "runs the script runtime";
    struct stat st{};
    if (stat(Tarne::TestSupport::kXvfb, &st) != 0)
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
    VirtualXServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    TemporaryFolder folder;
    ChildProcess player({TARNE_PLAYER_PATH, "--host=sdl", "--input=" + WriteInputScript(folder, kTapScript),
                         TARNE_PROBE_PROJECT_PATH},
                        {"DISPLAY=" + server.Display(), "XDG_DATA_HOME=" + folder.Path() + "/data",
                         "XDG_CACHE_HOME=" + folder.Path() + "/cache", "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY=",
                         "LIBGL_ALWAYS_SOFTWARE=1"});
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(0, player.Finish(60)) << player.Output();
    ExpectOneTapAt(player.Output(), "240 160");
    ExpectScreenshot(folder, 960, 640, player.Output());
}
