// The real player, headless, on the scripted sample project and its OpenGL ES 1.1 variant, seen
// in the camera rig's own screenshots: the sun's shadows and the tower's levels of detail as the
// rig backs away. The camera at (0, 1.5, -8) looks along +z with a 60 degree vertical view and
// holds still until frame 90, then backs away 0.1 m a frame. The sun, pitched 40 degrees down,
// shines along (0, -0.643, 0.766); the orb above (1.5, 0, 0) is at its 1.75 m peak at frame 30
// and back at 1.25 m at frame 60. The crate, a unit box turned 30 degrees about y, has come down
// on the ground at the origin by frame 30.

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

class PlayerCameraRigShots : public ::testing::TestWithParam<DeviceProject>
{
protected:
    // Runs 152 frames, the shot of display frame 60, and reads the rig's two shots from the
    // documents folder, which the player makes in the fresh home.
    void Run()
    {
        const std::string documents = m_Home.Path() + "/data/tarne/Documents/";
        ASSERT_NO_FATAL_FAILURE(
            TestSupport::RunPlayerForScreenshot(GetParam().project, 152, 120, GetParam().deviceLine, m_Home, m_Shot, 60));
        std::string error;
        ASSERT_TRUE(ReadPngFile(documents + "CameraRig-30.png", m_Rig30, error)) << error << "\n" << m_Shot.output;
        ASSERT_TRUE(ReadPngFile(documents + "CameraRig-150.png", m_Rig150, error)) << error << "\n" << m_Shot.output;
        ASSERT_EQ(m_Rig30.width, m_Shot.image.width);
        ASSERT_EQ(m_Rig30.height, m_Shot.image.height);
        ASSERT_EQ(m_Rig150.width, m_Shot.image.width);
    }

    static const uint8_t* Pixel(const RGBAImage& image, int x, int y)
    {
        return &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    }

    // The screen row and column of a world point, the camera `back` metres behind z = -8.
    static int RowOf(const RGBAImage& image, float height, float z, float back = 0.0f)
    {
        const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
        return int(0.5f * float(image.height) * (1.0f - (height - 1.5f) / ((8.0f + back + z) * tanHalf)));
    }

    static int ColumnOf(const RGBAImage& image, float x, float z, float back = 0.0f)
    {
        const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
        const float aspect = float(image.width) / float(image.height);
        return int(0.5f * float(image.width) * (1.0f + x / ((8.0f + back + z) * tanHalf * aspect)));
    }

    // The mean brightness of the 5 by 5 pixels about a point.
    static float Brightness(const RGBAImage& image, int cx, int cy)
    {
        float sum = 0.0f;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
            {
                const uint8_t* p = Pixel(image, x, y);
                sum += float(p[0] + p[1] + p[2]) / 3.0f;
            }
        return sum / 25.0f;
    }

    // The brightest red of the 9 by 9 pixels about a point.
    static int BrightestRed(const RGBAImage& image, int cx, int cy)
    {
        int best = 0;
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int x = cx - 4; x <= cx + 4; ++x)
                best = std::max(best, int(Pixel(image, x, y)[0]));
        return best;
    }

    // The pixels of a box about the tower's middle (3.5, 1, 4) that are pure red, and pure blue.
    static std::pair<int, int> TowerColours(const RGBAImage& image, float back)
    {
        int red = 0, blue = 0;
        const int cx = ColumnOf(image, 3.5f, 4.0f - 0.4f, back);
        const int cy = RowOf(image, 1.0f, 4.0f - 0.4f, back);
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
            {
                const uint8_t* p = Pixel(image, x, y);
                red += p[0] > 90 && p[1] < 40 && p[2] < 40;
                blue += p[2] > 90 && p[0] < 40 && p[1] < 40;
            }
        return {red, blue};
    }

    TemporaryFolder m_Home;
    PlayerShot m_Shot;
    RGBAImage m_Rig30, m_Rig150;
};

TEST_P(PlayerCameraRigShots, TheOrbsShadowFollowsItOnTheGroundOnTheShadowingDeviceOnly)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    ASSERT_NO_FATAL_FAILURE(Run());
    // The sun's ray through the orb's centre at its peak meets the ground at (1.5, 0, 2.09); at
    // 1.25 m the shadow's centre is at (1.5, 0, 1.49), 0.6 m nearer, beyond its 0.39 m half-length.
    const int x = ColumnOf(m_Rig30, 1.5f, 2.09f);
    const int y = RowOf(m_Rig30, 0.0f, 2.09f);
    const float peak = Brightness(m_Rig30, x, y);
    const float base = Brightness(m_Shot.image, x, y);
    if (std::string(GetParam().name) == "ES20")
    {
        EXPECT_LT(peak + 25.0f, base) << "the orb's shadow darkens the ground at frame 30 only";
    }
    else
    {
        EXPECT_NEAR(peak, base, 3.0f) << "no shadows without shadow maps";
    }
}

TEST_P(PlayerCameraRigShots, TheCratesFaceTowardTheSunIsBrighterThanTheFaceTurnedFromIt)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    ASSERT_NO_FATAL_FAILURE(Run());
    // Turned 30 degrees, the crate's front faces the camera and the sun with a cosine of 0.66, its
    // right face with 0.38. Points 0.7 m up, above the pedestal, on the front face at x = -0.5
    // (z = -0.29) and on the right face at x = 0.45 (z = -0.22), left and right of the lantern's
    // flare by about the same distance. The crate's texture is orange and dark squares: the
    // brightest red of each is that face's orange.
    const int front = BrightestRed(m_Rig30, ColumnOf(m_Rig30, -0.5f, -0.29f), RowOf(m_Rig30, 0.7f, -0.29f));
    const int right = BrightestRed(m_Rig30, ColumnOf(m_Rig30, 0.45f, -0.22f), RowOf(m_Rig30, 0.7f, -0.22f));
    EXPECT_GT(front, right + 30) << "the face toward the sun is the brighter";
    EXPECT_GT(right, 100) << "the face turned from the sun still shows its orange";
}

TEST_P(PlayerCameraRigShots, TheTowerTurnsFromItsNearLevelToItsFarLevelUnderTheSkyAsTheRigBacksAway)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    ASSERT_NO_FATAL_FAILURE(Run());
    // 2 m tall at 12.5 m it fills 0.14 of the screen's height, above its near level's 0.12; by
    // frame 150 the rig has backed 6 m away and it fills 0.09.
    const auto [nearRed, nearBlue] = TowerColours(m_Rig30, 0.0f);
    const auto [farRed, farBlue] = TowerColours(m_Rig150, 6.0f);
    EXPECT_GT(nearRed, 20) << "the red near level at frame 30";
    EXPECT_EQ(0, nearBlue);
    EXPECT_GT(farBlue, 20) << "the blue far level at frame 150";
    EXPECT_EQ(0, farRed);
    // Beside the title the top of both shots is the sky's front face, "sky-front.png"'s colour:
    // the sky goes along with the camera.
    for (const RGBAImage* shot : {&m_Rig30, &m_Rig150})
        for (const float u : {0.3f, 0.7f})
        {
            const uint8_t* p = Pixel(*shot, int(u * float(shot->width)), int(0.05f * float(shot->height)));
            EXPECT_NEAR(230, p[0], 1) << "the sky at the top, " << u;
            EXPECT_NEAR(120, p[1], 1) << "the sky at the top, " << u;
            EXPECT_NEAR(60, p[2], 1) << "the sky at the top, " << u;
        }
    EXPECT_NE(std::string::npos, m_Shot.output.find("PrimitiveMaker: made Sphere")) << m_Shot.output;
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayerCameraRigShots, ::testing::ValuesIn(TestSupport::kScriptSampleDevices),
                         TestSupport::DeviceProjectName);
} // namespace
