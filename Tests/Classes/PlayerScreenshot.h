#pragma once
// The steps of a test on the real player's screenshot: run it headless on a project until it has
// written its --screenshot, then read the shot.

#include "TarneTestPaths.h"
#include "Classes/PngImage.h"
#include "Tests/Classes/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
// A sample project built for one device, and the line the player logs creating that device.
struct DeviceProject
{
    const char* name;
    const char* project;
    const char* deviceLine;
};

inline const DeviceProject kScriptSampleDevices[] = {
    {"ES20", TARNE_SCRIPT_SAMPLE_PROJECT_PATH, "Creating OpenGLES2.0 graphics device"},
    {"ES11", TARNE_GLES11_SCRIPT_SAMPLE_PROJECT_PATH, "Creating OpenGLES1.x graphics device"},
};

inline std::string DeviceProjectName(const ::testing::TestParamInfo<DeviceProject>& info)
{
    return info.param.name;
}

struct PlayerShot
{
    RGBAImage image;
    std::string output; // the player's
};

// Runs the player on `project` for `frames` frames with `home` as its home, expecting a clean exit
// within `seconds` and, unless null, `deviceLine` in its output; the shot is of the first presented
// frame, or of display frame `screenshotFrame` when that is not 0. Its failures are fatal: call it
// through ASSERT_NO_FATAL_FAILURE.
inline void RunPlayerForScreenshot(const std::string& project, int frames, int seconds, const char* deviceLine,
                                   const TemporaryFolder& home, PlayerShot& shot, uint64_t screenshotFrame = 0)
{
    const std::string path = home.Path() + "/shot" + std::to_string(screenshotFrame) + ".png";
    std::vector<std::string> arguments{TARNE_PLAYER_PATH, "--host=headless", "--frames=" + std::to_string(frames),
                                       "--screenshot=" + path};
    if (screenshotFrame != 0)
        arguments.push_back("--screenshot-frame=" + std::to_string(screenshotFrame));
    arguments.push_back(project);
    ChildProcess player(arguments, PlayerEnvironment(home));
    ASSERT_TRUE(player.Started());
    ASSERT_EQ(0, player.Finish(seconds)) << player.Output();
    shot.output = player.Output();
    if (deviceLine != nullptr)
    {
        EXPECT_NE(std::string::npos, shot.output.find(deviceLine)) << shot.output;
    }
    std::string error;
    ASSERT_TRUE(ReadPngFile(path, shot.image, error)) << error << "\n" << shot.output;
}
} // namespace Tarne::TestSupport
