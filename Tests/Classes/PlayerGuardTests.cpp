// The real player, headless, on the scripted sample project and its OpenGL ES 1.1 variant: the
// teal "Guard" has a humanoid Animator whose controller blends "Idle" and "Walk" at the default
// "Speed" 0.7, so built-in root motion walks him on a ring of 2.8 m round the pedestal, striding
// across the view: he passes the point nearest the camera, (0, -2.8), at 4 s. The "Gate" leaf,
// centred at (6, 1, 1), swings on its generic Animator. The camera looks along +z from (0, 1.5, -8)
// with a 60 degree vertical view until frame 90, then backs away 0.1 m a frame; 30 frames a second.

#include "Tests/Classes/PlayerScreenshot.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace
{
using namespace Tarne;
using Tarne::TestSupport::DeviceProject;
using Tarne::TestSupport::PlayerShot;
using Tarne::TestSupport::TemporaryFolder;

const float kTanHalf = std::tan(30.0f * 3.14159265f / 180.0f);

float CameraZ(int frame)
{
    return frame > 90 ? -8.0f - 0.1f * float(frame - 90) : -8.0f;
}

const uint8_t* Pixel(const RGBAImage& image, int x, int y)
{
    return &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
}

// The guard's lit teal cloth, which nothing else in the scene shows: green and blue alike, red
// far below both.
bool IsGuard(const uint8_t* p)
{
    const int r = p[0], g = p[1], b = p[2];
    return g > 90 && b > 90 && 2 * r < std::min(g, b) && std::abs(g - b) * 3 < std::max(g, b);
}

struct Silhouette
{
    int pixels = 0;
    float centreColumn = 0.0f;
    int top = 0, bottom = 0; // rows, bottom the feet
    float legSpread = 0.0f;  // columns covered by the lowest quarter, over the silhouette's height
};

// His pixels within 0.07 of the width of their median column (a stray pixel of blended colour
// elsewhere does not count), boxed from the first to the last row holding two of them.
Silhouette FindGuard(const RGBAImage& image)
{
    std::vector<int> columns;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (IsGuard(Pixel(image, x, y)))
                columns.push_back(x);
    Silhouette s;
    if (columns.empty())
        return s;
    std::nth_element(columns.begin(), columns.begin() + columns.size() / 2, columns.end());
    const int median = columns[columns.size() / 2], reach = image.width * 7 / 100;
    const int left = std::max(0, median - reach), right = std::min(image.width - 1, median + reach);
    auto guard = [&](int x, int y) { return IsGuard(Pixel(image, x, y)); };
    s.top = image.height;
    s.bottom = -1;
    for (int y = 0; y < image.height; ++y)
    {
        int count = 0;
        for (int x = left; x <= right; ++x)
            count += guard(x, y) ? 1 : 0;
        if (count >= 2)
        {
            s.top = std::min(s.top, y);
            s.bottom = y;
        }
    }
    if (s.bottom < s.top)
        return s;
    double sum = 0.0;
    int legLeft = image.width, legRight = -1;
    const int legTop = s.bottom - (s.bottom - s.top) / 4;
    for (int y = s.top; y <= s.bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            if (!guard(x, y))
                continue;
            sum += x;
            ++s.pixels;
            if (y >= legTop)
            {
                legLeft = std::min(legLeft, x);
                legRight = std::max(legRight, x);
            }
        }
    s.centreColumn = float(sum / std::max(1, s.pixels));
    s.legSpread = legRight >= legLeft ? float(legRight - legLeft + 1) / float(s.bottom - s.top + 1) : 0.0f;
    return s;
}

// Where on the ground the guard stands: the depth from the row of his feet, then x from his
// centre column at that depth.
void GroundPoint(const RGBAImage& image, const Silhouette& s, int frame, float& x, float& z)
{
    const float below = 2.0f * float(s.bottom) / float(image.height) - 1.0f;
    const float depth = 1.5f / (below * kTanHalf);
    const float aspect = float(image.width) / float(image.height);
    x = (2.0f * s.centreColumn / float(image.width) - 1.0f) * depth * kTanHalf * aspect;
    z = CameraZ(frame) + depth;
}

// The brightest tenth of the gate leaf's pixels within 0.25 m of its centre: the light its front
// face catches from the sun, whatever squares of its checker the patch holds.
float LeafBrightness(const RGBAImage& image, int frame)
{
    const float depth = 1.0f - CameraZ(frame);
    const float aspect = float(image.width) / float(image.height);
    const float cx = 0.5f * float(image.width) * (1.0f + 6.0f / (depth * kTanHalf * aspect));
    const float cy = 0.5f * float(image.height) * (1.0f - (1.0f - 1.5f) / (depth * kTanHalf));
    const float reach = 0.25f / (depth * kTanHalf) * 0.5f * float(image.height);
    std::vector<int> levels;
    for (int y = int(cy - reach); y <= int(cy + reach); ++y)
        for (int x = int(cx - reach); x <= int(cx + reach); ++x)
        {
            const uint8_t* p = Pixel(image, x, y);
            levels.push_back(int(p[0]) + int(p[1]) + int(p[2]));
        }
    std::sort(levels.begin(), levels.end());
    return levels.empty() ? 0.0f : float(levels[levels.size() * 9 / 10]) / 3.0f;
}

class PlayerGuard : public ::testing::TestWithParam<DeviceProject>
{
protected:
    TemporaryFolder m_EarlyHome;
    TemporaryFolder m_LateHome;
};

TEST_P(PlayerGuard, WalksRoundThePedestalSwingingHisLegsWhileTheGateSwings)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the script runtime does not run under AddressSanitizer";
#endif
    PlayerShot early, late;
    ASSERT_NO_FATAL_FAILURE(
        TestSupport::RunPlayerForScreenshot(GetParam().project, 62, 90, GetParam().deviceLine, m_EarlyHome, early, 60));
    ASSERT_NO_FATAL_FAILURE(
        TestSupport::RunPlayerForScreenshot(GetParam().project, 182, 120, GetParam().deviceLine, m_LateHome, late, 180));

    // Every 60 frames a distance from his starting point, growing while he walks.
    const std::regex line("GuardWatcher: ([0-9]+\\.[0-9]) m from start");
    std::vector<float> distances;
    for (std::sregex_iterator it(late.output.begin(), late.output.end(), line), end; it != end; ++it)
        distances.push_back(std::stof((*it)[1].str()));
    ASSERT_EQ(3u, distances.size()) << late.output;
    EXPECT_GT(distances[0], 0.5f) << late.output;
    EXPECT_GT(distances[1], distances[0] + 0.5f) << late.output;
    EXPECT_GT(distances[2], distances[1] + 0.5f) << late.output;
    EXPECT_NE(std::string::npos, late.output.find("GuardWatcher: Walk hashes to 765711723")) << late.output;
    EXPECT_EQ(std::string::npos, late.output.find("Exception")) << late.output;
    EXPECT_EQ(std::string::npos, late.output.find("[velkado]")) << late.output;

    const Silhouette a = FindGuard(early.image), b = FindGuard(late.image);
    ASSERT_GT(a.pixels, 500) << "the guard is in view at frame 60";
    ASSERT_GT(b.pixels, 100) << "the guard is in view at frame 180";
    float ax, az, bx, bz;
    GroundPoint(early.image, a, 60, ax, az);
    GroundPoint(late.image, b, 180, bx, bz);
    // At 2 s and 6 s he stands either side of the ring's nearest point, about (∓1.5, -2.3).
    EXPECT_LT(ax, -0.8f) << ax << " " << az;
    EXPECT_GT(bx, 0.8f) << bx << " " << bz;
    EXPECT_GT(std::hypot(bx - ax, bz - az), 2.0f) << ax << " " << az << " / " << bx << " " << bz;
    EXPECT_NEAR(2.8f, std::hypot(ax, az), 0.5f) << ax << " " << az;
    // A row of the far shot spans about 0.25 m of depth.
    EXPECT_NEAR(2.8f, std::hypot(bx, bz), 0.8f) << bx << " " << bz;
    // Seen from the side: in mid-stride at 2 s (the cycle of 1.2 s two thirds through) his feet
    // are far apart; at 6 s (a whole number of cycles) his legs pass each other.
    EXPECT_GT(a.legSpread, 1.5f * b.legSpread) << a.legSpread << " " << b.legSpread;

    // The leaf's front face turns towards or away from the sun between the two frames.
    const float leafEarly = LeafBrightness(early.image, 60), leafLate = LeafBrightness(late.image, 180);
    EXPECT_GT(std::fabs(leafEarly - leafLate), 40.0f) << leafEarly << " " << leafLate;
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayerGuard, ::testing::ValuesIn(TestSupport::kScriptSampleDevices),
                         TestSupport::DeviceProjectName);
} // namespace
