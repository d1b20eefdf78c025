// The real player, headless, on the scripted sample project and its OpenGL ES 1.1 variant: the
// main camera clears with the render settings' six-sided skybox. It looks along +z with a 60
// degree vertical view over the 16:9 headless screen, so the front face fills the frame but for
// thin bands at the sides, where the view is wider than 45 degrees to either side: the -x face on
// the left, the +x face on the right, each in the builder's colour.

#include "Tests/Classes/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
using namespace Tarne;
using Tarne::TestSupport::DeviceProject;
using Tarne::TestSupport::PlayerShot;
using Tarne::TestSupport::RunPlayerForScreenshot;
using Tarne::TestSupport::TemporaryFolder;

// The "sky-front.png", "sky-left.png" and "sky-right.png" colours of ScriptProject.json.
constexpr int kFront[3] = {230, 120, 60};
constexpr int kLeft[3] = {220, 210, 70};
constexpr int kRight[3] = {70, 110, 230};

class PlayerSkybox : public ::testing::TestWithParam<DeviceProject>
{
};

TEST_P(PlayerSkybox, TheMainCameraShowsTheSkyFacesAroundIt)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder home;
    PlayerShot run;
    ASSERT_NO_FATAL_FAILURE(RunPlayerForScreenshot(GetParam().project, 5, 60, GetParam().deviceLine, home, run));
    EXPECT_EQ(std::string::npos, run.output.find("OpenGLES error")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("No valid subshaders")) << run.output;
    const RGBAImage& image = run.image;
    ASSERT_GT(image.width, 0);
    ASSERT_GE(image.width * 9, image.height * 16) << "the side faces show on a screen at least 16:9 wide";
    const auto expectAt = [&](size_t x, size_t y, const int (&rgb)[3], const char* face) {
        const uint8_t* pixel = &image.pixels[(y * size_t(image.width) + x) * 4];
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(rgb[c], pixel[c], 2) << face << " at " << x << "," << y << " channel " << c;
    };
    // Near the top, which the scene's objects ahead of and below the camera leave to the sky.
    const size_t w = size_t(image.width);
    const size_t top = size_t(0.02f * float(image.height));
    expectAt(w / 2, top, kFront, "front");
    expectAt(w / 10, top, kFront, "front");
    expectAt(w - w / 10, top, kFront, "front");
    expectAt(2, top, kLeft, "left");
    expectAt(w - 3, top, kRight, "right");
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PlayerSkybox,
    ::testing::ValuesIn(Tarne::TestSupport::kScriptSampleDevices), Tarne::TestSupport::DeviceProjectName);
} // namespace
