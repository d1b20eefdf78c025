// The real player, headless, on the scripted sample project and its OpenGL ES 1.1 variant, with
// screenshots taken at chosen frames. The camera at (0, 1.5, -8) looks along +z with a 60 degree
// vertical view; the headless run advances the game clock a second every 30 frames. The pedestal
// stands at the origin behind the crate, the hero at (-3, 0, 0) swings its right arm by its Posing
// script and trails a ribbon from its right hand, and the orb above (1.5, 0, 0) floats 1.25 m
// plus its curve of keys 0, 0.5, 0 at 0, 1 and 2 s.

#include "Tests/Classes/PlayerScreenshot.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace
{
using namespace Tarne;
using Tarne::TestSupport::DeviceProject;
using Tarne::TestSupport::PlayerShot;
using Tarne::TestSupport::TemporaryFolder;

class PlayerSceneShots : public ::testing::TestWithParam<DeviceProject>
{
protected:
    // The frame presented at display frame `frame`.
    RGBAImage Shot(uint64_t frame)
    {
        PlayerShot shot;
        TestSupport::RunPlayerForScreenshot(GetParam().project, int(frame + 2), 90, GetParam().deviceLine, m_Home, shot,
                                            frame);
        return std::move(shot.image);
    }

    static const uint8_t* Pixel(const RGBAImage& image, int x, int y)
    {
        return &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    }

    // The brightest red of a box in fractions of the frame (the first row is the frame's top).
    static int BrightestRed(const RGBAImage& image, float u0, float v0, float u1, float v1)
    {
        int best = 0;
        for (int y = int(v0 * float(image.height)); y < int(v1 * float(image.height)); ++y)
            for (int x = int(u0 * float(image.width)); x < int(u1 * float(image.width)); ++x)
                best = std::max(best, int(Pixel(image, x, y)[0]));
        return best;
    }

    // The screen row of a world height at the origin's depth plus depth metres.
    static float RowOf(const RGBAImage& image, float height, float depth)
    {
        const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
        return 0.5f * float(image.height) * (1.0f - (height - 1.5f) / ((8.0f + depth) * tanHalf));
    }

    // The screen column of a world x at the origin's depth plus depth metres.
    static float ColumnOf(const RGBAImage& image, float x, float depth)
    {
        const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
        const float aspect = float(image.width) / float(image.height);
        return 0.5f * float(image.width) * (1.0f + x / ((8.0f + depth) * tanHalf * aspect));
    }

    TemporaryFolder m_Home;
};

TEST_P(PlayerSceneShots, ThePedestalShowsItsSunlitFrontBrighterThanItsFlank)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    const RGBAImage image = Shot(3);
    ASSERT_GT(image.width, 0);
    // The sun shines along +z pitched 40 degrees down, at the cylinder's front (radius 0.6, top
    // at 0.5 m, its upper part behind the crate) with a cosine of 0.77. Below the crate, a column
    // down its middle faces the sun; one at 0.9 of the radius turns its normal 64 degrees aside
    // (a cosine of 0.33), its rows taken at its own depth, 0.26 m in front of the origin, so that
    // the sunlit ground before it stays out.
    const auto column = [&](float x) { return ColumnOf(image, x, -0.6f) / float(image.width); };
    const float v0 = RowOf(image, 0.3f, -0.6f) / float(image.height);
    const float v1 = RowOf(image, 0.0f, -0.6f) / float(image.height);
    const int front = BrightestRed(image, column(-0.05f), v0, column(0.05f), v1);
    const float f0 = RowOf(image, 0.3f, -0.26f) / float(image.height);
    const float f1 = RowOf(image, 0.05f, -0.26f) / float(image.height);
    const int flank = BrightestRed(image, column(0.52f), f0, column(0.56f), f1);
    EXPECT_GE(front, 200) << "a white texel facing the sun";
    EXPECT_LT(flank + 40, front) << "the flank turned from the sun is darker";
}

TEST_P(PlayerSceneShots, TheHerosRightArmMovesAtTheElbowWithTheRibbonBehindTheHand)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    const RGBAImage early = Shot(30);
    const RGBAImage late = Shot(90);
    ASSERT_GT(early.width, 0);
    ASSERT_EQ(early.width, late.width);
    ASSERT_EQ(early.height, late.height);
    // The hero's skin (0.8, 0.6, 0.5) keeps a blue the sky (230, 120, 60) lacks.
    const auto skin = [](const uint8_t* p) { return p[2] > 110 && p[0] > 150 && p[0] >= p[1]; };
    // The box right of the torso where the right forearm swings, from the shoulder's height
    // (1.45 m) to the waist's, 0.25 to 0.65 m out from the body's centre at x = -3.
    const int x0 = int(ColumnOf(early, -3.0f + 0.25f, 0.0f));
    const int x1 = int(ColumnOf(early, -3.0f + 0.65f, 0.0f));
    const int y0 = int(RowOf(early, 1.75f, 0.0f));
    const int y1 = int(RowOf(early, 1.0f, 0.0f));
    int earlySkin = 0, lateSkin = 0, changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const bool a = skin(Pixel(early, x, y));
            const bool b = skin(Pixel(late, x, y));
            earlySkin += a;
            lateSkin += b;
            changed += a != b;
        }
    EXPECT_GT(earlySkin, 15) << "the forearm shows at frame 30";
    EXPECT_GT(lateSkin, 15) << "the forearm shows at frame 90";
    EXPECT_GT(changed, 15) << "the forearm has moved between frames 30 and 90";

    // The hand's trail fades from (255, 240, 200) into transparency over the sky: its fading part
    // is warmer than the sky with more green, a blend that neither the sky, the skin nor the
    // wall's grey checker give. The box holds the hand wherever the swing takes it.
    const auto ribbonPixels = [&](const RGBAImage& image) {
        int count = 0;
        for (int y = int(0.44f * float(image.height)); y < int(0.57f * float(image.height)); ++y)
            for (int x = int(0.31f * float(image.width)); x < int(0.37f * float(image.width)); ++x)
            {
                const uint8_t* p = Pixel(image, x, y);
                count += p[0] >= 240 && p[1] >= 140 && p[1] <= 205 && p[2] >= 65 && p[2] <= 115;
            }
        return count;
    };
    EXPECT_GT(ribbonPixels(early), 20) << "the ribbon behind the hand at frame 30";
    EXPECT_GT(ribbonPixels(late), 20) << "the ribbon behind the hand at frame 90";
}

TEST_P(PlayerSceneShots, TheOrbFloatsAtTwoHeights)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    // One second in the curve peaks (1.75 m); at two it is back at its base (1.25 m).
    const RGBAImage top = Shot(30);
    const RGBAImage base = Shot(60);
    ASSERT_GT(top.width, 0);
    ASSERT_EQ(top.height, base.height);
    const int x = int(ColumnOf(top, 1.5f, 0.0f));
    // The first and last rows of the orb's column with its checker's texels: white with a blue
    // that neither the sky nor the flare's warm glow around it reach, or dark where they are
    // bright.
    const auto span = [&](const RGBAImage& image) {
        int first = -1, last = -1;
        for (int y = int(RowOf(image, 2.2f, 0.0f)); y < int(RowOf(image, 0.8f, 0.0f)); ++y)
        {
            const uint8_t* p = Pixel(image, x, y);
            if (p[2] > 170 || p[0] < 120)
            {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        return std::pair{first, last};
    };
    const auto [topFirst, topLast] = span(top);
    const auto [baseFirst, baseLast] = span(base);
    ASSERT_GE(topFirst, 0) << "the orb shows at frame 30";
    ASSERT_GE(baseFirst, 0) << "the orb shows at frame 60";
    const float expectedShift = RowOf(top, 1.25f, 0.0f) - RowOf(top, 1.75f, 0.0f);
    EXPECT_NEAR(expectedShift, float(baseFirst - topFirst), 4.0f);
    EXPECT_NEAR(expectedShift, float(baseLast - topLast), 4.0f);
    EXPECT_NEAR(RowOf(top, 1.75f, 0.0f), 0.5f * float(topFirst + topLast), 4.0f) << "the orb's centre at its peak";
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayerSceneShots, ::testing::ValuesIn(TestSupport::kScriptSampleDevices),
                         TestSupport::DeviceProjectName);
} // namespace
