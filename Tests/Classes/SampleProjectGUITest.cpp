// The real player on the scripted sample project, driven by an input file: the Hud script's
// button in the built-in skin takes a tap, and the screenshot shows the skin's normal button image.

#include "TarneTestPaths.h"
#include "Tests/Classes/PlayerScreenshot.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
using namespace Tarne;
using namespace Tarne::TestSupport;

// The Hud's start button (20, 80, 200 x 80 in GUI points from the top left) and the inner colour
// of the built-in skin's "GameSkin/button.png".
constexpr int kButtonCentreX = 120;
constexpr int kButtonCentreY = 120;
constexpr int kButtonColour[3] = {43, 216, 56};
// The Hud's "Tarne" label sits at (20, 20) in the size its style measures, which the Hud prints
// ("Hud: label W x H"); it is drawn in the skin's light grey over the orange sky.
constexpr int kLabelLeft = 20, kLabelTop = 20;

size_t Count(const std::string& text, const std::string& line)
{
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++count;
    return count;
}

class SampleProjectGUITest : public ::testing::TestWithParam<DeviceProject>
{
};

TEST_P(SampleProjectGUITest, TheHudButtonTakesATapAndShowsTheSkinsButton)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder home;
    const std::string input = home.Path() + "/input.txt";
    std::ofstream(input) << "frame 30 touch-down 0 " << kButtonCentreX << " " << kButtonCentreY << "\n"
                         << "frame 31 touch-up 0 " << kButtonCentreX << " " << kButtonCentreY << "\n";
    const std::string shot = home.Path() + "/shot.png";
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=40", "--input=" + input,
                         "--screenshot=" + shot, GetParam().project},
                        PlayerEnvironment(home));
    ASSERT_TRUE(player.Started());
    ASSERT_EQ(0, player.Finish(180)) << player.Output();
    const std::string& output = player.Output();
    EXPECT_NE(std::string::npos, output.find(GetParam().deviceLine)) << output;
    EXPECT_EQ(1u, Count(output, "Hud: Start pressed\n")) << output;
    EXPECT_EQ(std::string::npos, output.find("could not be loaded from the resource file")) << output;

    RGBAImage image;
    std::string error;
    ASSERT_TRUE(ReadPngFile(shot, image, error)) << error;
    ASSERT_GT(image.width, kButtonCentreX);
    ASSERT_GT(image.height, kButtonCentreY);
    const uint8_t* pixel = &image.pixels[(size_t(kButtonCentreY) * size_t(image.width) + size_t(kButtonCentreX)) * 4];
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(kButtonColour[c], pixel[c], 3) << "channel " << c;

    float labelWidth = 0.0f, labelHeight = 0.0f;
    const size_t measured = output.find("Hud: label ");
    ASSERT_NE(std::string::npos, measured) << output;
    ASSERT_EQ(2, std::sscanf(output.c_str() + measured, "Hud: label %f x %f", &labelWidth, &labelHeight)) << output;
    EXPECT_EQ(1u, Count(output, "Hud: label ")) << "measured once: " << output;
    ASSERT_GT(labelWidth, 0.0f);
    ASSERT_GT(labelHeight, 0.0f);
    const int labelRight = kLabelLeft + int(std::ceil(labelWidth));
    const int labelBottom = kLabelTop + int(std::ceil(labelHeight));
    ASSERT_LT(labelRight, 300) << output;
    ASSERT_LT(labelBottom, 76) << output;

    // Glyph pixels (light in every channel; the sky has little blue) around the label lie inside it.
    int inside = 0, outside = 0;
    for (int y = 0; y < 76; ++y)
        for (int x = 0; x < 300; ++x)
        {
            const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            if (p[0] < 150 || p[1] < 150 || p[2] < 150)
                continue;
            const bool in = x >= kLabelLeft && x < labelRight && y >= kLabelTop && y < labelBottom;
            ++(in ? inside : outside);
        }
    EXPECT_GT(inside, 20) << "the label's glyphs";
    EXPECT_EQ(0, outside) << "glyph pixels outside the label's rectangle";
}

INSTANTIATE_TEST_SUITE_P(Devices, SampleProjectGUITest, ::testing::ValuesIn(kScriptSampleDevices), DeviceProjectName);
} // namespace
