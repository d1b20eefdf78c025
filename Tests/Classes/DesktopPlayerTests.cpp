// The player in a desktop window under a virtual X server: the launch image comes from the
// bundle, then the game view; the engine's own read-back of the first presented frame, saved as
// PNG, shows what the sample project's cameras draw. A person's keys, mouse and resizing of the
// window, made with xdotool, reach the scripts.

#include "TarneTestPaths.h"
#include "Tests/Support/SampleBundle.h"
#include "Classes/PngImage.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Classes/VirtualXServer.h"
#include "Tests/Support/SampleCameraColours.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Tarne;
using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::TemporaryFolder;
using Tarne::TestSupport::VirtualXServer;

TEST(DesktopPlayer, ShowsTheLaunchImageThenTheGameViewWhoseScreenshotHasTheCamerasColours)
{
    if (!Tarne::TestSupport::XvfbInstalled())
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
    VirtualXServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";

    TemporaryFolder folder;
    const std::string bundle = folder.Path() + "/Bundle";
    ASSERT_TRUE(Tarne::TestSupport::CopySampleData(TARNE_SAMPLE_PROJECT_PATH, bundle));
    RGBAImage launch;
    launch.width = launch.height = 4;
    launch.pixels.assign(4 * 4 * 4, 255);
    std::string error;
    ASSERT_TRUE(WritePngFile(bundle + "/Default.png", launch, error)) << error;

    const std::string shot = folder.Path() + "/shot.png";
    ChildProcess player({TARNE_PLAYER_PATH, "--host=sdl", "--frames=6", "--screenshot=" + shot, bundle},
                        {"DISPLAY=" + server.Display(), "XDG_DATA_HOME=" + folder.Path() + "/data",
                         "XDG_CACHE_HOME=" + folder.Path() + "/cache", "ASAN_OPTIONS=detect_leaks=0",
                         "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY=", "LIBGL_ALWAYS_SOFTWARE=1"});
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(0, player.Finish()) << player.Output();
    EXPECT_EQ(std::string::npos, player.Output().find("OpenGLES error")) << player.Output();

    RGBAImage image;
    ASSERT_TRUE(ReadPngFile(shot, image, error)) << error << "\n" << player.Output();
    EXPECT_EQ(960, image.width) << "the window's drawable, landscape";
    EXPECT_EQ(640, image.height);
    Tarne::TestSupport::ExpectSampleCameraColours(image);
}

namespace
{
constexpr const char* kXdotool = "/usr/bin/xdotool";

// Runs xdotool against the server; its output (a window id for "search").
std::string Xdotool(const VirtualXServer& server, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), kXdotool);
    ChildProcess tool(arguments, {"DISPLAY=" + server.Display()});
    if (!tool.Started())
        return std::string();
    tool.Finish();
    std::string out = tool.Output();
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1);
}

std::vector<std::string> WindowEnvironment(const VirtualXServer& server, const TemporaryFolder& folder)
{
    std::vector<std::string> env = server.WindowEnvironment();
    env.push_back("XDG_DATA_HOME=" + folder.Path() + "/data");
    env.push_back("XDG_CACHE_HOME=" + folder.Path() + "/cache");
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    return env;
}
} // namespace

// A person at the desktop player's window: xdotool's key, typing, click and wheel arrive through
// the X server as the input manager's keys, text, mouse and wheel, and a resized window is the
// scripts' new screen size.
TEST(DesktopPlayer, APersonsKeysClicksWheelAndResizeReachTheScripts)
{
    if (!Tarne::TestSupport::XvfbInstalled() || access(kXdotool, X_OK) != 0)
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/deps installs them)";
    if (Tarne::TestSupport::ScriptRuntimeUnderSanitizer())
        GTEST_SKIP() << "runs the script runtime";
    VirtualXServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    TemporaryFolder folder;
    ChildProcess player({TARNE_PLAYER_PATH, "--host=sdl", "--platform=desktop", TARNE_PROBE_PROJECT_PATH},
                        WindowEnvironment(server, folder));
    ASSERT_TRUE(player.Started());
    ASSERT_TRUE(player.WaitForOutput("FrameProbe: screen 960 x 640\n")) << player.Output();
    const std::string window = Xdotool(server, {"search", "--sync", "--name", "Tarne"});
    ASSERT_FALSE(window.empty());
    // With no window manager the window takes the keyboard only when told to. A click that
    // arrives right with the focus is the window's own, not the game's: the focus comes first.
    Xdotool(server, {"windowfocus", "--sync", window});
    const std::string active = "-> applicationDidBecomeActive()\n";
    for (int wait = 0; wait < 600 && player.Output().find(active) == player.Output().rfind(active); ++wait)
        player.ReadFor(std::chrono::milliseconds(50));
    ASSERT_NE(player.Output().find(active), player.Output().rfind(active)) << "no focus\n" << player.Output();
    Xdotool(server, {"mousemove", "--window", window, "100", "50"});
    ASSERT_TRUE(player.WaitForOutput("FrameProbe: mouse at 100 590\n")) << player.Output();
    Xdotool(server, {"click", "1"});
    ASSERT_TRUE(player.WaitForOutput("FrameProbe: key 323 up\n")) << player.Output();
    Xdotool(server, {"key", "shift+a"});
    ASSERT_TRUE(player.WaitForOutput("FrameProbe: typed \"A\"\n")) << player.Output();
    Xdotool(server, {"click", "4"}); // the wheel away from the user
    ASSERT_TRUE(player.WaitForOutput("FrameProbe: wheel 1.0\n")) << player.Output();
    Xdotool(server, {"windowsize", window, "800", "600"});
    ASSERT_TRUE(player.WaitForOutput("FrameProbe: screen 800 x 600\n")) << player.Output();
    // The mouse's flip follows the new height.
    Xdotool(server, {"mousemove", "--window", window, "10", "20"});
    EXPECT_TRUE(player.WaitForOutput("FrameProbe: mouse at 10 580\n")) << player.Output();
    kill(player.Pid(), SIGTERM);
    player.Finish();
    const std::string& out = player.Output();
    for (const char* line : {"key 323 down", "key 304 down", "key 97 down", "key 97 up", "key 304 up"})
        EXPECT_NE(std::string::npos, out.find(std::string("FrameProbe: ") + line + "\n")) << line << "\n" << out;
}

// After a resize the frame is drawn at the window's new size: the engine's read-back is the new
// drawable's size, and the cameras' viewports fill it as they filled the old one.
TEST(DesktopPlayer, AResizedWindowIsDrawnWholeAtItsNewSize)
{
    if (!Tarne::TestSupport::XvfbInstalled() || access(kXdotool, X_OK) != 0)
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/deps installs them)";
    VirtualXServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    TemporaryFolder folder;
    const std::string script = folder.Path() + "/resize.input";
    std::ofstream(script) << "frame 240 shot resized.png\nframe 250 quit\n";
    ChildProcess player({TARNE_PLAYER_PATH, "--host=sdl", "--input=" + script, TARNE_SAMPLE_PROJECT_PATH},
                        WindowEnvironment(server, folder));
    ASSERT_TRUE(player.Started());
    ASSERT_TRUE(player.WaitForOutput("-> applicationDidBecomeActive()\n")) << player.Output();
    const std::string window = Xdotool(server, {"search", "--sync", "--name", "Tarne"});
    ASSERT_FALSE(window.empty());
    Xdotool(server, {"windowsize", "--sync", window, "800", "600"});
    EXPECT_EQ(0, player.Finish(60)) << player.Output();
    RGBAImage image;
    std::string error;
    ASSERT_TRUE(ReadPngFile(folder.Path() + "/data/tarne/Documents/resized.png", image, error))
        << error << "\n" << player.Output();
    EXPECT_EQ(800, image.width);
    EXPECT_EQ(600, image.height);
    Tarne::TestSupport::ExpectSampleCameraColours(image);
}
