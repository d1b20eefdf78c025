// The player in a desktop window under a virtual X server: the launch image comes from the
// bundle, then the game view; the engine's own read-back of the first presented frame, saved as
// PNG, shows what the sample project's cameras draw.

#include "TarneTestPaths.h"
#include "Tests/Support/SampleBundle.h"
#include "Classes/PngImage.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Classes/VirtualXServer.h"
#include "Tests/Support/SampleCameraColours.h"

#include <gtest/gtest.h>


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
