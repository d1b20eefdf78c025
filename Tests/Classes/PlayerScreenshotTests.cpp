// The real player, headless, on each device: its --screenshot of the first presented frame shows
// what the sample project's two cameras draw.

#include "Classes/PngImage.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Support/SampleBundle.h"
#include "Tests/Support/SampleCameraColours.h"

#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(
    Devices, PlayerScreenshot,
    ::testing::Values(DeviceProject{"ES20", TARNE_SAMPLE_PROJECT_PATH, "Creating OpenGLES2.0 graphics device"},
                      DeviceProject{"ES11", TARNE_GLES11_SAMPLE_PROJECT_PATH, "Creating OpenGLES1.x graphics device"}),
    [](const ::testing::TestParamInfo<DeviceProject>& info) { return std::string(info.param.name); });
} // namespace
