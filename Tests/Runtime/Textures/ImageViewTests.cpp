/*
 * Checks the functions that write colours or compressed blocks into memory the caller owns.
 * SetPixel and SetImagePixels turn float colours into bytes for a few formats and log an error for
 * the others. PadImageEdges and CopyBlockRows fill the area around a smaller picture, by repeating
 * its edge or by optional clearing. Buffers are sized exactly and filled with a known value first,
 * so the tests can compare every byte, the untouched ones included. Refusals are checked through
 * captured log text as well as through unchanged pixels.
 */
#include "Runtime/Textures/ImageView.h"
#include "Runtime/Textures/TextureFormat.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
// SetPixel and SetImagePixels log the same text, so both refusal tests share it.
constexpr const char* kUnsupported = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";

ImageView View(std::vector<uint8_t>& pixels, int width, int height, uint32_t format)
{
    ImageView view;
    view.Init(width, height, GetRowBytes(width, int32_t(format)), format, pixels.data());
    return view;
}

// The (x, y) of the one Alpha8 pixel that is not 0 in an exactly sized buffer.
std::pair<int, int> WrittenPixel(const std::vector<uint8_t>& pixels, int width)
{
    // The search stops at the first byte that isn't 0, so the buffer must start out cleared. The
    // result (-1, -1) means nothing was written and can't match an expected position.
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != 0)
            return {int(i) % width, int(i) / width};
    return {-1, -1};
}

TEST(ImageViewTest, SetPixelBringsOutsideCoordinatesInsideByClampOrWrap)
{
    struct Case
    {
        int width, height, x, y;
        bool clamp;
        int expectedX, expectedY;
    };
    // Wrapping has to give a result that isn't negative: -1 on a side of 8 becomes 7 and -8
    // becomes 0, where the plain % operator would leave -1 for the first. With the extremes
    // exchanged, (2^31 - 1) mod 7 = 1 and -2^31 mod 5 = 2.
    const Case cases[] = {
        {8, 8, -1, 3, true, 0, 3},
        {8, 8, -1, 3, false, 7, 3},
        {8, 8, 8, 9, true, 7, 7},
        {8, 8, 8, 9, false, 0, 1},
        {8, 8, 3, -8, false, 3, 0},
        {8, 8, 2, 5, false, 2, 5},
        // Extreme coordinates wrap without overflowing: -2^31 mod 7 = 5, (2^31 - 1) mod 5 = 2.
        {7, 5, INT_MIN, INT_MAX, false, 5, 2},
        {7, 5, INT_MAX, INT_MIN, false, 1, 2},
        {7, 5, INT_MIN, INT_MAX, true, 0, 4},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> pixels(size_t(c.width * c.height), 0);
        // Alpha8 stores alpha alone, so the colour needs alpha 1 to leave a mark; its red, green
        // and blue play no part.
        ImageView::SetPixel(View(pixels, c.width, c.height, kTexFormatAlpha8), c.x, c.y, c.clamp,
                            ColorRGBAf(0, 0, 0, 1));
        EXPECT_EQ(std::make_pair(c.expectedX, c.expectedY), WrittenPixel(pixels, c.width))
            << c.x << "," << c.y << (c.clamp ? " clamped" : " wrapped");
    }
}

TEST(ImageViewTest, ColorComponentsRoundIntoBytesAndNaNGivesZero)
{
    // One value for each path: 0.5 * 255 + 0.5 = 128, 1.5 is held at 255, -0.1 at 0, and NaN
    // becomes 0. As NaN sits in alpha, it comes first in ARGB32, last in RGBA32 and is absent from
    // RGB24.
    const ColorRGBAf color(0.5f, 1.5f, -0.1f, std::nanf(""));
    struct Case
    {
        uint32_t format;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {kTexFormatRGBA32, {128, 255, 0, 0}},
        {kTexFormatARGB32, {0, 128, 255, 0}},
        {kTexFormatRGB24, {128, 255, 0}},
        {kTexFormatAlpha8, {0}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> pixels(c.expected.size(), 0xEE);
        ImageView::SetPixel(View(pixels, 1, 1, c.format), 0, 0, true, color);
        EXPECT_EQ(c.expected, pixels) << "format " << c.format;
    }
    std::vector<uint8_t> alpha(1, 0);
    ImageView::SetPixel(View(alpha, 1, 1, kTexFormatAlpha8), 0, 0, true, ColorRGBAf(0, 0, 0, 0.2f));
    EXPECT_EQ(51, alpha[0]); // 0.2 * 255 + 0.5 = 51.5
}

TEST(ImageViewTest, SetPixelRefusesOtherFormats)
{
    // The refusal shows in two ways: the message is logged and both bytes of the RGB565 pixel keep
    // their marker.
    TestSupport::LogCapture log;
    std::vector<uint8_t> pixels(2, 0xEE);
    ImageView::SetPixel(View(pixels, 1, 1, kTexFormatRGB565), 0, 0, true, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ((std::vector<uint8_t>{0xEE, 0xEE}), pixels);
    EXPECT_TRUE(log.Contains(kUnsupported));
}

TEST(ImageViewTest, SetImagePixelsChecksInOrderAndLeavesTheImageOnRefusal)
{
    const std::vector<ColorRGBAf> colors(16, ColorRGBAf(1, 1, 1, 1));
    struct Case
    {
        const char* what;
        uint32_t format;
        // colorCount is the count passed to the function, not the real length of the array, which
        // always has 16 entries. That lets a case claim too few colours.
        int x, y, blockWidth, blockHeight, colorCount;
        const char* error;
    };
    // Several cases break more than one rule, so the message shows which check comes first. The
    // DXT5 case also has a negative origin, an empty block and no colours, yet the format is
    // reported. ARGB4444 passes the size and bounds checks before it is refused, so formats are
    // judged at two points.
    const Case cases[] = {
        {"compressed before anything", kTexFormatDXT5, -1, 0, 0, 0, 0, kUnsupported},
        {"empty block before the array", kTexFormatRGBA32, 0, 0, 0, 5, 0, "Width and height must be positive"},
        {"array too small", kTexFormatRGBA32, 0, 0, 2, 2, 3, "Array size must be at least width*height"},
        {"negative origin", kTexFormatRGBA32, -1, 0, 1, 1, 1, "Texture rectangle is out of bounds"},
        {"past the right edge", kTexFormatRGBA32, 3, 0, 2, 1, 2, "Texture rectangle is out of bounds"},
        {"sum overflows", kTexFormatRGBA32, INT_MAX - 1, 0, 4, 1, 4, "Texture rectangle is out of bounds"},
        {"packed format after the size checks", kTexFormatARGB4444, 0, 0, 2, 2, 4, kUnsupported},
        {"BGRA32 is not writable", kTexFormatBGRA32, 0, 0, 1, 1, 1, kUnsupported},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> pixels(4 * 4 * 4, 0);
        // A new capture for each case keeps the count of entries below at exactly one, which shows
        // that checking stops at the first failure.
        TestSupport::LogCapture log;
        EXPECT_FALSE(SetImagePixels(pixels.data(), 4, 4, c.format, c.x, c.y, c.blockWidth, c.blockHeight,
                                    c.colorCount, colors.data()))
            << c.what;
        ASSERT_EQ(1u, log.Entries().size()) << c.what;
        EXPECT_TRUE(log.Contains(c.error)) << c.what << ": " << log.Text();
        EXPECT_EQ(std::vector<uint8_t>(pixels.size(), 0), pixels) << c.what;
    }
}

TEST(ImageViewTest, SetImagePixelsWritesTheBlockRowMajorIntoItsRectangle)
{
    // A 3x2 block at (1, 2) of a 4x4 RGB24 image; colour i has red i/10.
    std::vector<ColorRGBAf> colors;
    for (int i = 0; i < 6; ++i)
        colors.emplace_back(float(i) / 10.0f, 1.0f, 0.0f, 1.0f);
    std::vector<uint8_t> pixels(4 * 4 * 3, 0xEE);
    ASSERT_TRUE(SetImagePixels(pixels.data(), 4, 4, kTexFormatRGB24, 1, 2, 3, 2, 6, colors.data()));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const uint8_t* p = &pixels[size_t((y * 4 + x) * 3)];
            // Only the lower bounds need testing, because the block reaches the image's right edge
            // and last row.
            const bool inside = x >= 1 && y >= 2;
            // Pixel (2, 3) has index 1 * 3 + 1 = 4, so its red is 0.4 * 255 + 0.5, cut to 102.
            // Outside the block the index can be negative, but it isn't used there.
            const int index = (y - 2) * 3 + (x - 1);
            const uint8_t red = inside ? uint8_t(int(float(index) / 10.0f * 255.0f + 0.5f)) : 0xEE;
            EXPECT_EQ(red, p[0]) << x << "," << y;
            EXPECT_EQ(inside ? 255 : 0xEE, p[1]) << x << "," << y;
        }
}

TEST(ImageViewTest, PadImageEdgesReplicatesTheLastUsedColumnThenTheLastUsedRow)
{
    // 4x4 RGBA32, used 2x3; pixel (x, y) of the used part holds bytes 10y + x + channel.
    std::vector<uint8_t> pixels(4 * 4 * 4, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            for (int c = 0; c < 4; ++c)
                pixels[size_t(y * 16 + x * 4 + c)] = uint8_t(10 * y + x + 100 * c);
    // The corner outside both used ranges depends on the order: the last used row is repeated
    // after its columns were extended, so (3, 3) ends up equal to (1, 2). Its last channel is 21 +
    // 300 = 321, which wraps to 65 in a byte on both sides of the comparison.
    PadImageEdges(View(pixels, 4, 4, kTexFormatRGBA32), 2, 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(uint8_t(10 * std::min(y, 2) + std::min(x, 1) + 100 * c), pixels[size_t(y * 16 + x * 4 + c)])
                    << x << "," << y;

    // With the whole image in use there is nothing to pad, and no byte may change.
    std::vector<uint8_t> full = pixels;
    PadImageEdges(View(full, 4, 4, kTexFormatRGBA32), 4, 4);
    EXPECT_EQ(pixels, full);
}

TEST(ImageViewTest, CopyBlockRowsPlacesBlockRowsAndClearsTheRest)
{
    struct Case
    {
        uint32_t format;
        int width, height, destinationWidth, destinationHeight;
        size_t blockBytes;
    };
    const Case cases[] = {
        {kTexFormatDXT1, 4, 4, 8, 8, 8},
        {kTexFormatETC_RGB4, 6, 5, 12, 8, 8},
        {kTexFormatDXT5, 8, 4, 12, 8, 16},
    };
    for (const Case& c : cases)
    {
        // Sizes are rounded up to whole 4x4 blocks. The 6x5 ETC picture takes 2 blocks by 2, so 16
        // bytes a row, while its 12x8 destination has rows of 3 blocks, 24 bytes.
        const size_t sourceRow = c.blockBytes * size_t((c.width + 3) / 4);
        const size_t sourceRows = size_t((c.height + 3) / 4);
        const size_t destinationRow = c.blockBytes * size_t((c.destinationWidth + 3) / 4);
        const size_t destinationRows = size_t((c.destinationHeight + 3) / 4);
        std::vector<uint8_t> source(sourceRow * sourceRows);
        // The largest source here has 32 bytes, so the values run from 1 to 32 at most and can't
        // be mistaken for a cleared byte or the 0xEE marker.
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = uint8_t(i + 1);
        for (bool clearRest : {true, false})
        {
            std::vector<uint8_t> destination(destinationRow * destinationRows, 0xEE);
            CopyBlockRows(c.format, source.data(), c.width, c.height, destination.data(), c.destinationWidth,
                          c.destinationHeight, clearRest);
            for (size_t row = 0; row < destinationRows; ++row)
                for (size_t i = 0; i < destinationRow; ++i)
                {
                    // Bytes to the right of the copied blocks and whole rows below them follow one
                    // rule: 0 when clearing is asked for, otherwise the marker stays.
                    const bool copied = row < sourceRows && i < sourceRow;
                    const uint8_t expected = copied ? source[row * sourceRow + i] : clearRest ? 0 : 0xEE;
                    ASSERT_EQ(expected, destination[row * destinationRow + i])
                        << "format " << c.format << " row " << row << " byte " << i << " clear " << clearRest;
                }
        }
    }
}
} // namespace
} // namespace Tarne
