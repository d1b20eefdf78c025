// The real player, headless, on the scripted sample project and its OpenGL ES 1.1 variant: the
// lantern's halo, drawn additively at render queue 3000 over the front sky face. The lantern
// stands 14 units ahead of the camera and 1 below it; its halo's radius is the light's range 8
// times the halo strength 0.5, 4 units. With the 60 degree vertical view, a unit at depth 14 is
// (H / 2) / (14 tan 30°) pixels, so the halo's centre is 1 unit below the screen's middle and its
// radius 4 units. The lantern's flare covers under a third of that radius round the centre.

#include "Tests/Classes/PlayerScreenshot.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
using namespace Tarne;
using Tarne::TestSupport::DeviceProject;
using Tarne::TestSupport::PlayerShot;
using Tarne::TestSupport::TemporaryFolder;

// "sky-front.png" of ScriptProject.json, and the lantern light's colour.
constexpr int kSky[3] = {230, 120, 60};
constexpr float kLightGreenOverBlue = 0.8f / 0.5f;

class PlayerHalo : public ::testing::TestWithParam<DeviceProject>
{
};

TEST_P(PlayerHalo, TheLanternsHaloBrightensTheSkyInARingThatFadesOutAtItsRadius)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder home;
    PlayerShot shot;
    ASSERT_NO_FATAL_FAILURE(
        TestSupport::RunPlayerForScreenshot(GetParam().project, 5, 60, GetParam().deviceLine, home, shot));
    const RGBAImage& image = shot.image;
    ASSERT_GT(image.height, 100);
    const float unit = 0.5f * float(image.height) / (14.0f * std::tan(3.14159265f / 6.0f));
    const float cx = 0.5f * float(image.width), cy = 0.5f * float(image.height) + unit;
    const float radius = 4.0f * unit;
    // A pixel at a fraction of the radius from the halo's centre, up and to one side (side -1 or
    // 1): above the lantern and beside the crate there is only sky.
    const auto at = [&](float fraction, float degreesFromUp, int side) {
        const float a = degreesFromUp * 3.14159265f / 180.0f;
        const size_t x = size_t(std::lround(cx + float(side) * fraction * radius * std::sin(a)));
        const size_t y = size_t(std::lround(cy - fraction * radius * std::cos(a)));
        return &image.pixels[(y * size_t(image.width) + x) * 4];
    };
    const auto gain = [](const uint8_t* pixel, int c) { return int(pixel[c]) - kSky[c]; };

    for (const float degrees : {20.0f, 35.0f})
        for (const int side : {-1, 1})
        {
            const std::string where = std::to_string(int(degrees)) + " degrees to side " + std::to_string(side);
            // Beyond the rim, the sky as it is.
            const uint8_t* outside = at(1.15f, degrees, side);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(kSky[c], outside[c], 2) << "outside the halo, " << where << ", channel " << c;
            // Within it, light of the lantern's colour added, less towards the rim. Red is past
            // 255 and clamps; green and blue keep the light's ratio.
            const uint8_t* inner = at(0.5f, degrees, side);
            const uint8_t* outer = at(0.8f, degrees, side);
            EXPECT_GT(gain(outer, 1), 10) << "near the rim, " << where;
            EXPECT_GT(gain(inner, 1), gain(outer, 1) + 20) << where;
            EXPECT_NEAR(kLightGreenOverBlue, float(gain(inner, 1)) / float(std::max(1, gain(inner, 2))), 0.25f)
                << "the halo's colour, " << where;
            // Symmetric about the lantern.
            EXPECT_NEAR(int(at(0.5f, degrees, -side)[1]), int(inner[1]), 3) << where;
        }
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayerHalo, ::testing::ValuesIn(TestSupport::kScriptSampleDevices),
                         TestSupport::DeviceProjectName);
} // namespace
