// The real player, headless, on each device: its --screenshot of the first presented frame shows
// what the sample project's two cameras draw, and the scripted sample's lens flare.

#include "Classes/PngImage.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Support/SampleBundle.h"
#include "Tests/Support/SampleCameraColours.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

using namespace Tarne;
using Tarne::TestSupport::ChildProcess;
using Tarne::TestSupport::PlayerEnvironment;
using Tarne::TestSupport::TemporaryFolder;

namespace
{
struct DeviceProject
{
    const char* name;
    const char* project;
    const char* deviceLine;
};

class PlayerScreenshot : public ::testing::TestWithParam<DeviceProject>
{
};

TEST_P(PlayerScreenshot, ShowsTheMainCameraAndTheOverviewInset)
{
    TemporaryFolder folder;
    const std::string bundle = folder.Path() + "/Bundle";
    ASSERT_TRUE(Tarne::TestSupport::CopySampleData(GetParam().project, bundle));
    const std::string shot = folder.Path() + "/shot.png";
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=3", "--screenshot=" + shot, bundle},
                        PlayerEnvironment(folder));
    ASSERT_TRUE(player.Started());
    ASSERT_EQ(0, player.Finish()) << player.Output();
    EXPECT_NE(std::string::npos, player.Output().find(GetParam().deviceLine)) << player.Output();
    EXPECT_EQ(std::string::npos, player.Output().find("OpenGLES error")) << player.Output();

    RGBAImage image;
    std::string error;
    ASSERT_TRUE(ReadPngFile(shot, image, error)) << error << "\n" << player.Output();
    TestSupport::ExpectSampleCameraColours(image);
}

// The scripted sample's lantern at (0, 0.5, 6) ahead of the main camera at the origin (60° of
// vertical field of view) shows its lens flare over the blue clear on the first frame; far from it
// the clear stays as it is.
class PlayerFlareScreenshot : public ::testing::TestWithParam<DeviceProject>
{
};

TEST_P(PlayerFlareScreenshot, ShowsTheLanternsFlareAtItsScreenPosition)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder home;
    const std::string shot = home.Path() + "/shot.png";
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=5", "--screenshot=" + shot, GetParam().project},
                        PlayerEnvironment(home));
    ASSERT_TRUE(player.Started());
    ASSERT_EQ(0, player.Finish(60)) << player.Output();
    EXPECT_NE(std::string::npos, player.Output().find(GetParam().deviceLine)) << player.Output();
    EXPECT_EQ(std::string::npos, player.Output().find("could not be loaded from the resource file")) << player.Output();

    RGBAImage image;
    std::string error;
    ASSERT_TRUE(ReadPngFile(shot, image, error)) << error << "\n" << player.Output();
    ASSERT_GT(image.width, 0);
    const auto at = [&](float u, float v) {
        const size_t x = static_cast<size_t>(u * static_cast<float>(image.width));
        const size_t y = static_cast<size_t>(v * static_cast<float>(image.height));
        const uint8_t* p = &image.pixels[(y * static_cast<size_t>(image.width) + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> blue{26, 77, 153};
    // From the top: half the frame less the lantern's height over its depth, in units of tan 30°.
    const float lanternV = 0.5f - 0.5f * (0.5f / 6.0f) / std::tan(30.0f * 3.14159265f / 180.0f);
    const std::array<int, 3> flare = at(0.5f, lanternV);
    EXPECT_GT(flare[0], blue[0] + 100) << "red added at the lantern";
    EXPECT_GT(flare[1], blue[1] + 60) << "green added at the lantern";
    for (const auto& [u, v] : {std::pair{0.03f, 0.03f}, std::pair{0.97f, 0.03f}})
    {
        const std::array<int, 3> corner = at(u, v);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(corner[i], blue[i], 1) << "the clear at " << u << "," << v << " channel " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PlayerFlareScreenshot,
    ::testing::Values(DeviceProject{"ES20", TARNE_SCRIPT_SAMPLE_PROJECT_PATH, "Creating OpenGLES2.0 graphics device"},
                      DeviceProject{"ES11", TARNE_GLES11_SCRIPT_SAMPLE_PROJECT_PATH,
                                    "Creating OpenGLES1.x graphics device"}),
    [](const ::testing::TestParamInfo<DeviceProject>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Devices, PlayerScreenshot,
    ::testing::Values(DeviceProject{"ES20", TARNE_SAMPLE_PROJECT_PATH, "Creating OpenGLES2.0 graphics device"},
                      DeviceProject{"ES11", TARNE_GLES11_SAMPLE_PROJECT_PATH, "Creating OpenGLES1.x graphics device"}),
    [](const ::testing::TestParamInfo<DeviceProject>& info) { return std::string(info.param.name); });
} // namespace
