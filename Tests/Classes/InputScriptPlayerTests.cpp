// The input script through the real tarne-player: refused scripts stop it before anything runs,
// and a scripted tap on the game's canvas reaches a script's Input.GetTouch on either host, with
// the script's screenshot saved in the documents folder and its quit ending the run; on the
// desktop player the keyboard and mouse lines reach the input manager instead.

#include "TarneTestPaths.h"
#include "Classes/PngImage.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Classes/VirtualXServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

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

// The desktop player on the headless host: the script's hovering, buttons, keys by name, typing,
// wheel and the locked pointer's motion reach the probe's script as the input manager's own; on
// the phone the same lines press a finger and leave the rest alone.
TEST(InputScript, DesktopLinesReachTheScriptsAsTheKeyboardAndMouse)
{
    if (ScriptRuntimeUnderSanitizer())
        GTEST_SKIP() << "runs the script runtime";
    // The probe runs at 30 frames a second from frame 10: a line every other refresh is a frame.
    constexpr const char* kScript = "frame 6 mouse-move 0 100 200\n"
                                    "frame 8 mouse-move 0 110 190\n"
                                    "frame 12 mouse-down 3 110 190\n"
                                    "frame 14 mouse-up 3 110 190\n"
                                    "frame 16 key-down left shift\n"
                                    "frame 16 text h\xC3\xA9\n"
                                    "frame 18 key-up left shift\n"
                                    "frame 20 mouse-wheel 2\n"
                                    "frame 22 key l\n"
                                    "frame 28 mouse-motion 30 -10\n"
                                    "frame 30 mouse-move 0 5 5\n"
                                    "frame 32 key l\n"
                                    "frame 38 mouse-move 0 200 100\n"
                                    "frame 42 quit\n";
    TemporaryFolder folder;
    const std::string script = WriteInputScript(folder, kScript);
    ChildProcess desktop({TARNE_PLAYER_PATH, "--platform=desktop", "--input=" + script, TARNE_PROBE_PROJECT_PATH},
                         PlayerEnvironment(folder));
    ASSERT_TRUE(desktop.Started());
    EXPECT_EQ(0, desktop.Finish(60)) << desktop.Output();
    // The headless screen is 1280 x 720: y from the bottom.
    const std::vector<std::string> expected = {
        "mouse at 100 520", "mouse at 110 530", "mouse moved 10.0 10.0", "key 324 down", "key 324 up",
        "key 304 down", "typed \"h\xC3\xA9\"", "key 304 up", "wheel 2.0", "lock True", "mouse at 640 360",
        "mouse moved 30.0 10.0", "lock False", "mouse at 200 620",
    };
    const std::string& out = desktop.Output();
    size_t at = 0;
    for (const std::string& line : expected)
    {
        const size_t found = out.find("FrameProbe: " + line + "\n", at);
        ASSERT_NE(std::string::npos, found) << "no \"" << line << "\" after the lines before it:\n" << out;
        at = found;
    }
    EXPECT_EQ(std::string::npos, out.find("FrameProbe: touch")) << "the mouse is no finger on the desktop";
    EXPECT_EQ(std::string::npos, out.find("FrameProbe: mouse at 5 ")) << "locked, a position moves nothing";

    TemporaryFolder phoneFolder;
    ChildProcess phone({TARNE_PLAYER_PATH, "--input=" + WriteInputScript(phoneFolder, kScript), TARNE_PROBE_PROJECT_PATH},
                       PlayerEnvironment(phoneFolder));
    ASSERT_TRUE(phone.Started());
    EXPECT_EQ(0, phone.Finish(60)) << phone.Output();
    const std::string& touched = phone.Output();
    EXPECT_NE(std::string::npos, touched.find("FrameProbe: touch 0 Began at 110 530, 1 tap\n")) << touched;
    EXPECT_NE(std::string::npos, touched.find("FrameProbe: key 323 down\n")) << "the finger's emulated mouse\n" << touched;
    EXPECT_NE(std::string::npos, touched.find("FrameProbe: key 304 down\n")) << "keys on every platform\n" << touched;
    for (const char* absent : {"FrameProbe: key 324", "FrameProbe: typed", "FrameProbe: wheel", "FrameProbe: mouse at 100 520",
                               "FrameProbe: mouse at 640 360"})
        EXPECT_EQ(std::string::npos, touched.find(absent)) << absent << "\n" << touched;
}
