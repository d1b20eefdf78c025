// The real player, headless, on the scripted sample project and its OpenGL ES 1.1 variant: the
// hero's Animation waves its right forearm in a 1.5 s loop whose event at 0.5 s the Performer
// script reports, bows at frame 90 and waves again behind the bow. The camera at (0, 1.5, -8)
// looks along +z with a 60 degree vertical view; the headless run advances a second every 30
// frames.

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

class PlayerAnimation : public ::testing::TestWithParam<DeviceProject>
{
protected:
    static int Count(const std::string& text, const std::string& line)
    {
        int count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    }
    // The screen position of a world point at the origin's depth.
    static int Column(const RGBAImage& image, float x)
    {
        const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
        return int(0.5f * float(image.width) * (1.0f + x / (8.0f * tanHalf * float(image.width) / float(image.height))));
    }
    static int Row(const RGBAImage& image, float y)
    {
        const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
        return int(0.5f * float(image.height) * (1.0f - (y - 1.5f) / (8.0f * tanHalf)));
    }

    TemporaryFolder m_EarlyHome;
    TemporaryFolder m_LateHome;
};

TEST_P(PlayerAnimation, TheHeroWavesBowsAndWavesAgain)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    PlayerShot early, late;
    ASSERT_NO_FATAL_FAILURE(
        TestSupport::RunPlayerForScreenshot(GetParam().project, 32, 90, GetParam().deviceLine, m_EarlyHome, early, 30));
    ASSERT_NO_FATAL_FAILURE(
        TestSupport::RunPlayerForScreenshot(GetParam().project, 150, 120, GetParam().deviceLine, m_LateHome, late, 120));
    // Five seconds: the wave's event at 0.5 and 2 s, the bow from 3 s, the queued wave's at 4.5 s.
    EXPECT_EQ(3, Count(late.output, "Performer: wave at 0.5 s")) << late.output;
    EXPECT_EQ(1, Count(late.output, "Performer: bow, then wave again")) << late.output;
    EXPECT_NE(std::string::npos, late.output.find("Signpost: tilted 20 degrees")) << late.output;
    EXPECT_EQ(std::string::npos, late.output.find("Exception")) << late.output;

    // Around the right hand (x = -2.28 m at rest, 1.5 m high): the forearm is raised two thirds of
    // the way at frame 30 (1 s into the wave) and lowered as the second wave starts at frame 120.
    ASSERT_EQ(early.image.width, late.image.width);
    ASSERT_EQ(early.image.height, late.image.height);
    int changed = 0;
    for (int y = Row(early.image, 2.0f); y < Row(early.image, 1.2f); ++y)
        for (int x = Column(early.image, -2.7f); x < Column(early.image, -2.0f); ++x)
        {
            const uint8_t* a = &early.image.pixels[(size_t(y) * size_t(early.image.width) + size_t(x)) * 4];
            const uint8_t* b = &late.image.pixels[(size_t(y) * size_t(late.image.width) + size_t(x)) * 4];
            changed += std::abs(int(a[0]) - int(b[0])) + std::abs(int(a[1]) - int(b[1])) +
                           std::abs(int(a[2]) - int(b[2])) >
                       60;
        }
    EXPECT_GT(changed, 20) << "the hand moved between frames 30 and 120";
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayerAnimation, ::testing::ValuesIn(TestSupport::kScriptSampleDevices),
                         TestSupport::DeviceProjectName);
} // namespace
