// The real player on the scripted sample project, driven by an input file: the Hud script's
// button in the built-in skin takes a tap, and the screenshot shows the skin's normal button image;
// its name field takes typed text through the on-screen keyboard, and the "Status" window the
// button opens moves when dragged by its title and its toolbar takes a press.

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

// The Hud's name field (20, 180, 200 x 30) and the "Status" window "Start" opens (300, 20, 240 x 160; the
// skin's window padding is 8 at the sides and bottom, and the 40 point high toolbar of three cells
// sits at its bottom) with the inner colour of the skin's "GameSkin/window.png".
constexpr int kFieldLeft = 20, kFieldTop = 180, kFieldRight = 220, kFieldBottom = 210;
constexpr int kWindowLeft = 300, kWindowTop = 20, kWindowWidth = 240, kWindowHeight = 160;
constexpr int kWindowColour[3] = {216, 43, 123};
constexpr int kDragX = 200, kDragY = 150;

// Glyph pixels are light in every channel; the sky, the skin's images and the field's
// backgrounds each have one dark channel.
bool IsGlyph(const RGBAImage& image, int x, int y)
{
    const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return p[0] >= 150 && p[1] >= 150 && p[2] >= 150;
}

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

    // Glyph pixels around the label lie inside it.
    int inside = 0, outside = 0;
    for (int y = 0; y < 76; ++y)
        for (int x = 0; x < 300; ++x)
            if (IsGlyph(image, x, y))
                ++(x >= kLabelLeft && x < labelRight && y >= kLabelTop && y < labelBottom ? inside : outside);
    EXPECT_GT(inside, 20) << "the label's glyphs";
    EXPECT_EQ(0, outside) << "glyph pixels outside the label's rectangle";
}

// A second tap whose press comes before the frame that shows the first one's release: both
// reach the button as a press and a release.
TEST_P(SampleProjectGUITest, TwoQuickTapsOnTheHudButtonAreTwoPresses)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder home;
    const std::string input = home.Path() + "/input.txt";
    std::ofstream file(input);
    for (const int frame : {30, 33})
        file << "frame " << frame << " touch-down 0 " << kButtonCentreX << " " << kButtonCentreY << "\n"
             << "frame " << frame + 1 << " touch-up 0 " << kButtonCentreX << " " << kButtonCentreY << "\n";
    file.close();
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=40", "--input=" + input, GetParam().project},
                        PlayerEnvironment(home));
    ASSERT_TRUE(player.Started());
    ASSERT_EQ(0, player.Finish(180)) << player.Output();
    EXPECT_EQ(2u, Count(player.Output(), "Hud: Start pressed\n")) << player.Output();
}

// A press on the name field, host text and Enter type the name; once "Start" has opened the window,
// a drag of its title moves it and a press on the third cell of its toolbar selects it. The screenshot, some frames
// later, shows the name left of the field's cursor and the window at its new place.
TEST_P(SampleProjectGUITest, TheHudTakesANameAndItsWindowMovesAndTakesAToolbarPress)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    TemporaryFolder home;
    const std::string input = home.Path() + "/input.txt";
    const int titleX = kWindowLeft + kWindowWidth / 2, titleY = kWindowTop + 9;
    const int movedLeft = kWindowLeft + kDragX, movedTop = kWindowTop + kDragY;
    // The third toolbar cell's centre: five sixths across the padded width, 20 above the padding.
    const int cellX = movedLeft + 8 + (kWindowWidth - 16) * 5 / 6;
    const int cellY = movedTop + kWindowHeight - 8 - 20;
    std::ofstream(input) << "frame 30 touch-down 0 " << kButtonCentreX << " " << kButtonCentreY << "\n"
                         << "frame 31 touch-up 0 " << kButtonCentreX << " " << kButtonCentreY << "\n"
                         << "frame 40 touch-down 0 " << titleX << " " << titleY << "\n"
                         << "frame 42 touch-move 0 " << titleX + kDragX / 3 << " " << titleY + kDragY / 3 << "\n"
                         << "frame 44 touch-move 0 " << titleX + kDragX * 2 / 3 << " " << titleY + kDragY * 2 / 3 << "\n"
                         << "frame 46 touch-move 0 " << titleX + kDragX << " " << titleY + kDragY << "\n"
                         << "frame 48 touch-up 0 " << titleX + kDragX << " " << titleY + kDragY << "\n"
                         << "frame 55 touch-down 0 " << cellX << " " << cellY << "\n"
                         << "frame 56 touch-up 0 " << cellX << " " << cellY << "\n"
                         << "frame 62 touch-down 0 100 195\n"
                         << "frame 63 touch-up 0 100 195\n"
                         << "frame 66 text Tarne\n"
                         << "frame 70 key-down 13\n"
                         << "frame 71 key-up 13\n";
    const std::string shot = home.Path() + "/shot.png";
    ChildProcess player({TARNE_PLAYER_PATH, "--host=headless", "--frames=90", "--input=" + input,
                         "--screenshot=" + shot, "--screenshot-frame=85", GetParam().project},
                        PlayerEnvironment(home));
    ASSERT_TRUE(player.Started());
    ASSERT_EQ(0, player.Finish(180)) << player.Output();
    const std::string& output = player.Output();
    EXPECT_NE(std::string::npos, output.find(GetParam().deviceLine)) << output;
    EXPECT_EQ(1u, Count(output, "Hud: name Tarne\n")) << output;
    EXPECT_EQ(1u, Count(output, "Hud: name ")) << "only when the keyboard is done: " << output;
    EXPECT_EQ(1u, Count(output, "Hud: window moved to " + std::to_string(movedLeft) + " " + std::to_string(movedTop) + "\n"))
        << output;
    EXPECT_EQ(1u, Count(output, "Hud: toolbar 2\n")) << output;
    EXPECT_EQ(1u, Count(output, "Hud: toolbar ")) << "the third cell only: " << output;

    float cursor = 0.0f;
    const size_t printed = output.find("Hud: cursor at ");
    ASSERT_NE(std::string::npos, printed) << output;
    ASSERT_EQ(1, std::sscanf(output.c_str() + printed, "Hud: cursor at %f", &cursor)) << output;
    ASSERT_GT(cursor, float(kFieldLeft));
    ASSERT_LT(cursor, float(kFieldRight));

    RGBAImage image;
    std::string error;
    ASSERT_TRUE(ReadPngFile(shot, image, error)) << error;
    ASSERT_GT(image.width, movedLeft + kWindowWidth);
    ASSERT_GT(image.height, movedTop + kWindowHeight);
    int left = 0, right = 0;
    for (int y = kFieldTop; y < kFieldBottom; ++y)
        for (int x = kFieldLeft; x < kFieldRight; ++x)
            if (IsGlyph(image, x, y))
                ++(x <= int(std::ceil(cursor)) ? left : right);
    EXPECT_GT(left, 20) << "the name's glyphs in the field";
    EXPECT_EQ(0, right) << "glyph pixels right of the field's cursor";

    const int centreX = movedLeft + kWindowWidth / 2, centreY = movedTop + kWindowHeight / 2;
    const uint8_t* centre = &image.pixels[(size_t(centreY) * size_t(image.width) + size_t(centreX)) * 4];
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(kWindowColour[c], centre[c], 3) << "the window's colour at its new centre, channel " << c;
    const int oldX = kWindowLeft + kWindowWidth / 2, oldY = kWindowTop + kWindowHeight / 2;
    const uint8_t* old = &image.pixels[(size_t(oldY) * size_t(image.width) + size_t(oldX)) * 4];
    EXPECT_GT(std::abs(int(old[0]) - kWindowColour[0]) + std::abs(int(old[1]) - kWindowColour[1]) +
                  std::abs(int(old[2]) - kWindowColour[2]),
              30)
        << "the window left its old centre";
}

INSTANTIATE_TEST_SUITE_P(Devices, SampleProjectGUITest, ::testing::ValuesIn(kScriptSampleDevices), DeviceProjectName);
} // namespace
