// The real player, headless on each device and in a desktop window under a virtual X server: the
// scripted sample's fountain (prewarmed, so the first frame has particles) is drawn by its particle
// renderer with the built-in particle material.

#include "TarneTestPaths.h"
#include "Tests/Classes/PlayerScreenshot.h"
#include "Tests/Classes/VirtualXServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>


using namespace Tarne;
using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::DeviceProject;
using Tarne::TestSupport::PlayerShot;
using Tarne::TestSupport::RunPlayerForScreenshot;
using Tarne::TestSupport::TemporaryFolder;
using Tarne::TestSupport::VirtualXServer;

namespace
{
class PlayerParticleScreenshot : public ::testing::TestWithParam<DeviceProject>
{
};

// The fountain's start colour is magenta, which nothing else in the scene shows: red and blue
// well above green, blended over the frame or not.
bool IsFountainColour(const uint8_t* p)
{
    return int(p[0]) - int(p[1]) > 60 && int(p[2]) - int(p[1]) > 60;
}

// The fountain at (-3, 0, 2) throws its drops at most 3 m to the side and 1.7 m up; the main
// camera at (0, 1.5, -8) looks along +z with 60 degrees of vertical field of view. The box of
// that reach above the ground, projected, in pixels from the top left.
struct PixelBox
{
    int x0, y0, x1, y1;
};

PixelBox ProjectedReach(int width, int height)
{
    const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
    const float aspect = float(width) / float(height);
    PixelBox box{width, height, 0, 0};
    for (float x : {-6.0f, 0.0f})
        for (float y : {0.0f, 1.7f})
            for (float z : {-1.0f, 5.0f})
            {
                const float dx = x - 0.0f, dy = y - 1.5f, dz = z + 8.0f;
                const int px = int((0.5f + 0.5f * dx / (dz * tanHalf * aspect)) * float(width));
                const int py = int((0.5f - 0.5f * dy / (dz * tanHalf)) * float(height));
                box.x0 = std::min(box.x0, px);
                box.x1 = std::max(box.x1, px + 1);
                box.y0 = std::min(box.y0, py);
                box.y1 = std::max(box.y1, py + 1);
            }
    return box;
}

// Fountain-coloured pixels inside and outside the projected reach.
void ExpectFountainInsideItsReachOnly(const RGBAImage& image)
{
    ASSERT_GT(image.width, 0);
    const PixelBox box = ProjectedReach(image.width, image.height);
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (IsFountainColour(&image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4]))
                (x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1 ? inside : outside)++;
    // Some 80 drops of 0.1 to 0.3 m, many of them behind the hero and the crates.
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

TEST_P(PlayerParticleScreenshot, ShowsTheFountainInsideItsProjectedReachOnly)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder home;
    PlayerShot run;
    ASSERT_NO_FATAL_FAILURE(RunPlayerForScreenshot(GetParam().project, 3, 60, GetParam().deviceLine, home, run));
    EXPECT_EQ(std::string::npos, run.output.find("could not be loaded from the resource file")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("normalTangentMask")) << run.output;
    ExpectFountainInsideItsReachOnly(run.image);
}

TEST(PlayerParticleWindow, ShowsTheFountainInTheDesktopWindow)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    if (!Tarne::TestSupport::XvfbInstalled())
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
    VirtualXServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    TemporaryFolder home;
    const std::string shot = home.Path() + "/shot.png";
    std::vector<std::string> env = server.WindowEnvironment();
    env.insert(env.end(), {"XDG_DATA_HOME=" + home.Path() + "/data", "XDG_CACHE_HOME=" + home.Path() + "/cache"});
    ChildProcess player({TARNE_PLAYER_PATH, "--host=sdl", "--frames=3", "--screenshot=" + shot,
                         TARNE_SCRIPT_SAMPLE_PROJECT_PATH},
                        env);
    ASSERT_TRUE(player.Started());
    ASSERT_EQ(0, player.Finish(60)) << player.Output();
    EXPECT_EQ(std::string::npos, player.Output().find("could not be loaded from the resource file")) << player.Output();
    RGBAImage image;
    std::string error;
    ASSERT_TRUE(ReadPngFile(shot, image, error)) << error << "\n" << player.Output();
    ExpectFountainInsideItsReachOnly(image);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PlayerParticleScreenshot,
    ::testing::ValuesIn(Tarne::TestSupport::kScriptSampleDevices), Tarne::TestSupport::DeviceProjectName);
} // namespace
