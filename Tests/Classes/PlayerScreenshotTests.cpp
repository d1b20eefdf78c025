// The real player, headless, on each device: its --screenshot of the first presented frame shows
// what the sample project's two cameras draw, the scripted sample's lens flare and its meshes lit.

#include "TarneTestPaths.h"
#include "Tests/Classes/PlayerScreenshot.h"
#include "Tests/Support/SampleBundle.h"
#include "Tests/Support/SampleCameraColours.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

using namespace Tarne;
using Tarne::TestSupport::DeviceProject;
using Tarne::TestSupport::PlayerShot;
using Tarne::TestSupport::RunPlayerForScreenshot;
using Tarne::TestSupport::TemporaryFolder;

namespace
{
class PlayerScreenshot : public ::testing::TestWithParam<DeviceProject>
{
};

TEST_P(PlayerScreenshot, ShowsTheMainCameraAndTheOverviewInset)
{
    TemporaryFolder folder;
    const std::string bundle = folder.Path() + "/Bundle";
    ASSERT_TRUE(Tarne::TestSupport::CopySampleData(GetParam().project, bundle));
    PlayerShot run;
    ASSERT_NO_FATAL_FAILURE(RunPlayerForScreenshot(bundle, 3, 30, GetParam().deviceLine, folder, run));
    EXPECT_EQ(std::string::npos, run.output.find("OpenGLES error")) << run.output;
    TestSupport::ExpectSampleCameraColours(run.image);
}

// The scripted sample's lantern at (0, 0.5, 6), 14 m ahead of and 1 m below the main camera at
// (0, 1.5, -8) (60° of vertical field of view), shows its lens flare over the sky's front face on
// the first frame, just above the wall behind the lantern; far from it the sky stays as it is.
class PlayerFlareScreenshot : public ::testing::TestWithParam<DeviceProject>
{
};

TEST_P(PlayerFlareScreenshot, ShowsTheLanternsFlareAtItsScreenPosition)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder home;
    PlayerShot run;
    ASSERT_NO_FATAL_FAILURE(RunPlayerForScreenshot(GetParam().project, 5, 60, GetParam().deviceLine, home, run));
    EXPECT_EQ(std::string::npos, run.output.find("could not be loaded from the resource file")) << run.output;
    const RGBAImage& image = run.image;
    ASSERT_GT(image.width, 0);
    const auto at = [&](float u, float v) {
        const size_t x = static_cast<size_t>(u * static_cast<float>(image.width));
        const size_t y = static_cast<size_t>(v * static_cast<float>(image.height));
        const uint8_t* p = &image.pixels[(y * static_cast<size_t>(image.width) + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> sky{230, 120, 60};
    // From the top: half the frame plus the lantern's drop over its depth, in units of tan 30°.
    const float lanternV = 0.5f + 0.5f * (1.0f / 14.0f) / std::tan(30.0f * 3.14159265f / 180.0f);
    // A tenth of the frame above the lantern the wall has ended and the flare lies over the sky.
    const std::array<int, 3> flare = at(0.5f, lanternV - 0.1f);
    EXPECT_GT(flare[1], sky[1] + 60) << "green added over the sky near the lantern";
    EXPECT_GT(flare[2], sky[2] + 40) << "blue added over the sky near the lantern";
    for (const auto& [u, v] : {std::pair{0.03f, 0.03f}, std::pair{0.97f, 0.03f}, std::pair{0.5f, 0.05f}})
    {
        const std::array<int, 3> far = at(u, v);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(far[i], sky[i], 1) << "the sky at " << u << "," << v << " channel " << i;
    }
}

// The scripted sample's probe-lit orb (radius 0.3 at (-1.8, 2.6, 0), white, 8 m ahead of the main
// camera at (0, 1.5, -8), 60° of vertical field of view) inside the baked probe box beside the
// pedestal: x from -2.4 (four red probes, 0.8) to 2.4 (four blue ones, 0.8). At the orb's centre
// the probes blend 7 : 1, so on ES 2.0 its spherical harmonics are the ambient (0.2, 0.2, 0.25)
// plus (0.7, 0, 0.1): (0.9, 0.2, 0.35) whatever the normal. The ES 1.1 device draws through the
// vertex-lit path, which takes no probe light: the ambient alone, no red added.
class LightProbePixels : public ::testing::TestWithParam<DeviceProject>
{
};

TEST_P(LightProbePixels, ProbeLitOrbTakesTheLightOfTheNearerRedProbes)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder home;
    PlayerShot run;
    ASSERT_NO_FATAL_FAILURE(RunPlayerForScreenshot(GetParam().project, 3, 60, GetParam().deviceLine, home, run));
    const RGBAImage& image = run.image;
    ASSERT_GT(image.width, 0);
    // From the frame's centre, in units of the half height at the orb's depth (8 tan 30°).
    const float halfHeight = 8.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    const float aspect = float(image.width) / float(image.height);
    const float u = 0.5f + 0.5f * (-1.8f / (halfHeight * aspect)), v = 0.5f - 0.5f * ((2.6f - 1.5f) / halfHeight);
    const size_t x = size_t(u * float(image.width)), y = size_t(v * float(image.height));
    const uint8_t* orb = &image.pixels[(y * size_t(image.width) + x) * 4];
    if (std::string(GetParam().name) == "ES20")
    {
        EXPECT_NEAR(orb[0], 230, 6) << "red: ambient 0.2 and seven eighths of the red probes' 0.8";
        EXPECT_NEAR(orb[1], 51, 6);
        EXPECT_NEAR(orb[2], 89, 6) << "blue: ambient 0.25 and an eighth of the blue probes' 0.8";
    }
    else
    {
        EXPECT_LT(orb[0], 100);
        EXPECT_NEAR(orb[0], orb[1], 3) << "no red beyond the ambient's";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LightProbePixels,
    ::testing::ValuesIn(Tarne::TestSupport::kScriptSampleDevices), Tarne::TestSupport::DeviceProjectName);

// The scripted sample's "Sign", a text mesh of "Tarne" in TitleFont's white at (5.4, 2.4, 4), 12 m
// ahead of the main camera at (0, 1.5, -8) (60° vertical field of view, 16:9): its letters lie about
// u = 0.5 + (5.4 / 12) / (2 tan 30° · 16/9) = 0.72 and v = 0.5 − (0.9 / 12) / (2 tan 30°) = 0.435,
// right of the tower, over the orange sky.
class PlayerTextSignScreenshot : public ::testing::TestWithParam<DeviceProject>
{
};

TEST_P(PlayerTextSignScreenshot, ShowsTheWhiteLettersOfTheSignBesideTheTower)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder home;
    PlayerShot run;
    ASSERT_NO_FATAL_FAILURE(RunPlayerForScreenshot(GetParam().project, 3, 60, GetParam().deviceLine, home, run));
    const RGBAImage& image = run.image;
    ASSERT_GT(image.width, 0);
    const auto whiteIn = [&](float u0, float v0, float u1, float v1) {
        int white = 0;
        for (int y = int(v0 * float(image.height)); y < int(v1 * float(image.height)); ++y)
            for (int x = int(u0 * float(image.width)); x < int(u1 * float(image.width)); ++x)
            {
                const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
                white += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
            }
        return white;
    };
    EXPECT_GT(whiteIn(0.68f, 0.41f, 0.76f, 0.46f), 100) << "the letters";
    EXPECT_EQ(0, whiteIn(0.68f, 0.30f, 0.76f, 0.38f)) << "the sky above the sign";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PlayerTextSignScreenshot,
    ::testing::ValuesIn(Tarne::TestSupport::kScriptSampleDevices), Tarne::TestSupport::DeviceProjectName);

INSTANTIATE_TEST_SUITE_P(
    Devices, PlayerFlareScreenshot,
    ::testing::ValuesIn(Tarne::TestSupport::kScriptSampleDevices), Tarne::TestSupport::DeviceProjectName);

INSTANTIATE_TEST_SUITE_P(
    Devices, PlayerScreenshot,
    ::testing::Values(DeviceProject{"ES20", TARNE_SAMPLE_PROJECT_PATH, "Creating OpenGLES2.0 graphics device"},
                      DeviceProject{"ES11", TARNE_GLES11_SAMPLE_PROJECT_PATH, "Creating OpenGLES1.x graphics device"}),
    Tarne::TestSupport::DeviceProjectName);
} // namespace

// A data folder whose script runtime manager lists nothing and that has no Managed folder starts
// without the runtime, as a project without scripts does: its level loads and draws.
TEST(PlayerWithoutScripts, AnEmptyScriptRuntimeManagerWithoutManagedFolderLoadsAndDrawsTheLevel)
{
    TemporaryFolder folder;
    const std::string bundle = folder.Path() + "/Bundle";
    ASSERT_TRUE(Tarne::TestSupport::CopySampleData(TARNE_EMPTY_SCRIPT_MANAGER_PROJECT_PATH, bundle));
    PlayerShot run;
    ASSERT_NO_FATAL_FAILURE(RunPlayerForScreenshot(bundle, 3, 30, nullptr, folder, run));
    EXPECT_NE(std::string::npos, run.output.find("Loaded level 0 (): 6 game objects")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("MonoManager ReloadAssembly")) << "no script runtime";
    TestSupport::ExpectSampleCameraColours(run.image);
}

// The scripted sample on ES 2.0: the wall of stone bricks (colour (0.75, 0.75, 0.7) over the grey
// checker) faces the sun (colour (1, 0.96, 0.88), intensity 0.6, shining along +z) head on, the
// ground faces up, across the sun's light, under ambient (0.2, 0.2, 0.25).
TEST(PlayerScreenshotScripted, MeshesDrawLitByTheSunAndTheGroundByTheAmbient)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder folder;
    PlayerShot run;
    ASSERT_NO_FATAL_FAILURE(RunPlayerForScreenshot(TARNE_SCRIPT_SAMPLE_PROJECT_PATH, 3, 60, nullptr, folder, run));
    const RGBAImage& image = run.image;
    // The brightest pixel of a region (the image's first row is the frame's top).
    const auto brightest = [&](float u0, float v0, float u1, float v1) {
        int best[3] = {0, 0, 0};
        for (int y = int(v0 * float(image.height)); y < int(v1 * float(image.height)); ++y)
            for (int x = int(u0 * float(image.width)); x < int(u1 * float(image.width)); ++x)
            {
                const size_t at = (size_t(y) * size_t(image.width) + size_t(x)) * 4;
                if (image.pixels[at] > best[0])
                    for (int i = 0; i < 3; ++i)
                        best[i] = image.pixels[at + size_t(i)];
            }
        return std::array<int, 3>{best[0], best[1], best[2]};
    };
    // The sun shines along +z pitched 40 degrees down: at the wall's face with a cosine of 0.766,
    // at the ground with one of 0.643. A white texel of the wall: ambient alone would give at most
    // 0.75 × 0.2 (38); lit it is at least 0.75 × (0.2 + 2 × 0.6 × 0.766) red, 0.75 × (0.2 + 2 ×
    // 0.6 × 0.766 × 0.96) green and 0.7 × (0.25 + 2 × 0.6 × 0.766 × 0.88) blue.
    const std::array<int, 3> wall = brightest(0.36f, 0.51f, 0.52f, 0.60f);
    EXPECT_GE(wall[0], 211);
    EXPECT_GE(wall[1], 204);
    EXPECT_GE(wall[2], 186);
    // A white texel of the ground near the camera: the ambient (0.2, 0.2, 0.25) and the sun's
    // 2 × 0.6 × 0.643 of its colour (1, 0.96, 0.88). Right of the GUI badge, which covers the lower
    // left corner.
    const std::array<int, 3> ground = brightest(0.2f, 0.85f, 0.45f, 0.99f);
    EXPECT_NEAR(ground[0], 248, 3);
    EXPECT_NEAR(ground[1], 240, 3);
    EXPECT_NEAR(ground[2], 237, 3);
}
