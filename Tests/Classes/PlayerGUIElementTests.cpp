// The real player, headless, on the scripted sample project and its OpenGL ES 1.1 variant: the
// main camera's GUI layer draws the "Title" text and the "Badge" image over the scene. The badge
// is a 64 × 64 image centred on viewport (0.1, 0.15); the title hangs from viewport (0.5, 0.95)
// by its upper centre in TitleFont (32 px, line height 37), white.

#include "Tests/Classes/PlayerScreenshot.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using namespace Tarne;
using Tarne::TestSupport::DeviceProject;
using Tarne::TestSupport::PlayerShot;
using Tarne::TestSupport::TemporaryFolder;

// The "ring" image's inner colour in ScriptProject.json.
constexpr int kBadge[3] = {230, 60, 40};

class PlayerGUIElements : public ::testing::TestWithParam<DeviceProject>
{
};

TEST_P(PlayerGUIElements, TheTitleAndTheBadgeAreDrawnWhereTheirElementsPlaceThem)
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
    const int W = image.width, H = image.height;
    // Rows of the shot run top down; the elements' y grows upwards.
    const auto pixel = [&](int x, int yUp) { return &image.pixels[(size_t(H - 1 - yUp) * size_t(W) + size_t(x)) * 4]; };

    const int bx = int(std::floor(0.1f * float(W))), by = int(std::floor(0.15f * float(H)));
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-8, 5}, {6, -7}})
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(kBadge[c], pixel(bx + dx, by + dy)[c], 3) << "badge " << dx << "," << dy << " channel " << c;

    // White glyph pixels: enough inside the title's block to be five letters, none in the sky
    // band above it (the badge's white rim lies far below).
    const float top = std::floor(0.95f * float(H) + 0.5f);
    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const uint8_t* p = pixel(x, y);
            if (p[0] < 250 || p[1] < 250 || p[2] < 250)
                continue;
            const bool nearTitle = std::abs(float(x) - 0.5f * float(W)) < 120.0f;
            if (nearTitle && float(y) <= top && float(y) >= top - 37.0f)
                ++inside;
            else if (nearTitle && float(y) > top)
                ++outside;
        }
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayerGUIElements, ::testing::ValuesIn(TestSupport::kScriptSampleDevices),
                         TestSupport::DeviceProjectName);
} // namespace
