/*
 * Checks how views over caller-owned pixel memory are set up, clipped and copied into one another.
 * Init decides whether a view can be addressed, ClipRect derives a smaller view on the same
 * memory, and BlitImage moves pixels between two views, converting the format on the way. The
 * tests wrap plain vectors as views, and destinations are filled with a marker byte beforehand so
 * that bytes a blit must not touch can be told apart. The blits here all run with kBlitNoScale, so
 * no pixel is resampled.
 */
#include "Runtime/Textures/ImageView.h"
#include "Runtime/Textures/TextureFormat.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{

// The view points straight into the vector, so the vector must outlive it and must not be resized
// meanwhile. Rows are as long as GetRowBytes says for the width, while tests that need padded rows
// call Init themselves.
ImageView View(std::vector<uint8_t>& pixels, int width, int height, uint32_t format)
{
    ImageView view;
    view.Init(width, height, GetRowBytes(width, int32_t(format)), format, pixels.data());
    return view;
}

// One pixel of source format and bytes converted at the same size.
std::vector<uint8_t> ConvertPixel(uint32_t sourceFormat, std::vector<uint8_t> source, uint32_t destinationFormat)
{
    // The 0xAB filling is what a caller gets back when the blit refuses to write, which the float
    // test relies on.
    std::vector<uint8_t> destination(size_t(GetBytesPerPixel(int32_t(destinationFormat))), 0xAB);
    ImageView::BlitImage(View(destination, 1, 1, destinationFormat), View(source, 1, 1, sourceFormat), kBlitNoScale);
    return destination;
}

// A view that can't be addressed still reports the format, width and row bytes it was given; only
// the pixel pointer is dropped. A compressed format, a zero side, AlphaLum16 or a null pointer is
// each enough for that.
TEST(ImageBlit, InitKeepsFormatAndSizeButDropsPixelsOfUnaddressableViews)
{
    uint8_t pixels[64] = {};
    struct Case
    {
        int width, height;
        uint32_t format;
        void* pixels;
        bool addressable;
    };
    const Case cases[] = {
        {4, 4, kTexFormatRGBA32, pixels, true},
        {4, 4, kTexFormatDXT1, pixels, false},
        {0, 4, kTexFormatRGBA32, pixels, false},
        {4, 0, kTexFormatRGBA32, pixels, false},
        {4, 4, kTexFormatAlphaLum16, pixels, false},
        {4, 4, kTexFormatRGBA32, nullptr, false},
        {4, 4, kTexFormatBGRA32, pixels, true},
        {2, 2, kTexFormatARGBFloat, pixels, true},
        {4, 4, 41, pixels, false},
    };
    for (const Case& c : cases)
    {
        ImageView view;
        // The row length is 16 for every case, whatever the format and width, which shows that
        // Init stores the value it is given.
        view.Init(c.width, c.height, 16, c.format, c.pixels);
        EXPECT_EQ(c.format, view.m_Format);
        EXPECT_EQ(c.width, view.m_Width);
        EXPECT_EQ(16, view.m_RowBytes);
        EXPECT_EQ(c.addressable, view.HasPixels()) << c.width << "x" << c.height << " format " << c.format;
    }
}

TEST(ImageBlit, ClipRectClampsIntoTheSource)
{
    std::vector<uint8_t> pixels(16 * 16 * 4);
    const ImageView source = View(pixels, 16, 16, kTexFormatRGBA32);

    // Columns 12 to 19 are asked for but the source ends at 15, so 4 remain, and likewise for
    // rows. The clip keeps the source's 64-byte rows, since it shares that memory and has to step
    // over whole source rows.
    const ImageView corner = ImageView::ClipRect(source, 12, 12, 8, 8);
    EXPECT_EQ(4, corner.m_Width);
    EXPECT_EQ(4, corner.m_Height);
    EXPECT_EQ(64, corner.m_RowBytes);
    EXPECT_EQ(pixels.data() + 12 * 4 + 12 * 64, corner.m_Image);

    // An origin beyond the right edge leaves no columns, and a view without width has no pixels.
    const ImageView outside = ImageView::ClipRect(source, 20, 0, 4, 4);
    EXPECT_EQ(0, outside.m_Width);
    EXPECT_FALSE(outside.HasPixels());

    // The origin is clamped first; the extent is measured from the clamped origin.
    const ImageView negative = ImageView::ClipRect(source, -3, -3, 5, INT32_MAX);
    EXPECT_EQ(pixels.data(), negative.m_Image);
    // The width stays 5 and isn't cut to the 2 columns that -3 + 5 would leave. The height of
    // INT32_MAX is cut to the 16 rows there are.
    EXPECT_EQ(5, negative.m_Width);
    EXPECT_EQ(16, negative.m_Height);

    ImageView empty;
    // Init drops the pixels of a DXT5 view, so the clip has nothing to address: it passes on the
    // format with zero width and row bytes.
    empty.Init(4, 4, 16, kTexFormatDXT5, pixels.data());
    const ImageView fromEmpty = ImageView::ClipRect(empty, 0, 0, 4, 4);
    EXPECT_EQ(uint32_t(kTexFormatDXT5), fromEmpty.m_Format);
    EXPECT_EQ(0, fromEmpty.m_Width);
    EXPECT_EQ(0, fromEmpty.m_RowBytes);
    EXPECT_FALSE(fromEmpty.HasPixels());
}

TEST(ImageBlit, ConvertsBetweenLayoutsByMovingTopAlignedBits)
{
    struct Case
    {
        const char* what;
        uint32_t from;
        std::vector<uint8_t> source;
        uint32_t to;
        std::vector<uint8_t> expected;
    };
    // 16-bit pixels are listed low byte first: {0x4C, 0xF8} is 0xF84C, so A=F, R=8, G=4, B=C.
    // Colour bits move to the top of the wider field with zeros below, so 8 becomes 0x80. Alpha
    // isn't repeated for every pair: F becomes 0xFF from ARGB4444 to BGRA32, but 8 from RGBA4444
    // to RGBA32 gives 0x80, not 0x88.
    const Case cases[] = {
        {"RGB24 gains an opaque alpha", kTexFormatRGB24, {10, 20, 30}, kTexFormatRGBA32, {10, 20, 30, 255}},
        // 200 = 0b11001000: 25 in the 5-bit red field (bits 11-15) of 0xC800.
        {"RGBA32 red narrows by truncation", kTexFormatRGBA32, {200, 0, 0, 77}, kTexFormatRGB565, {0x00, 0xC8}},
        {"RGB565 red 31 widens with low bits zero", kTexFormatRGB565, {0x00, 0xF8}, kTexFormatRGBA32, {248, 0, 0, 255}},
        {"ARGB4444 to BGRA32 repeats the alpha nibble",
         kTexFormatARGB4444,
         {0x4C, 0xF8},
         kTexFormatBGRA32,
         {0xC0, 0x40, 0x80, 0xFF}},
        {"RGB24 white into Alpha8 is the alpha fill", kTexFormatRGB24, {255, 255, 255}, kTexFormatAlpha8, {255}},
        {"Alpha8 into RGBA32 carries alpha only", kTexFormatAlpha8, {77}, kTexFormatRGBA32, {0, 0, 0, 77}},
        {"ARGB32 reorders bytes", kTexFormatARGB32, {1, 2, 3, 4}, kTexFormatRGBA32, {2, 3, 4, 1}},
        {"RGBA4444 to RGBA32", kTexFormatRGBA4444, {0x78, 0x56}, kTexFormatRGBA32, {0x50, 0x60, 0x70, 0x80}},
        {"RGBA32 into Alpha8 keeps alpha", kTexFormatRGBA32, {1, 2, 3, 99}, kTexFormatAlpha8, {99}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ConvertPixel(c.from, c.source, c.to)) << c.what;
}

TEST(ImageBlit, CopiesOnlyTheOverlapAndLeavesTheRestOfTheDestination)
{
    // 3x2 RGBA32 source into a 2x3 RGBA32 destination with padded rows: two rows of two pixels.
    std::vector<uint8_t> source(3 * 2 * 4);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i + 1);
    // Each 12-byte row holds two 4-byte pixels and 4 bytes of padding, which must keep the marker
    // just like the third row.
    std::vector<uint8_t> destination(3 * 12, 0xEE);
    ImageView target;
    target.Init(2, 3, 12, kTexFormatRGBA32, destination.data());
    ImageView::BlitImage(target, View(source, 3, 2, kTexFormatRGBA32), kBlitNoScale);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 4; ++c)
            {
                // Source rows are 12 bytes long too, three pixels without padding, so one index
                // serves both buffers. At x = 2 it reads the destination's padding.
                const uint8_t expected = (y < 2 && x < 2) ? source[size_t(y * 12 + x * 4 + c)] : 0xEE;
                EXPECT_EQ(expected, destination[size_t(y * 12 + x * 4 + c)]) << x << "," << y;
            }
}

TEST(ImageBlit, EqualLayoutsCopyAndFloatOnlyCopies)
{
    // The bytes arrive in their old order, so this pair counts as one layout and no channels are
    // swapped.
    EXPECT_EQ((std::vector<uint8_t>{5, 6, 7}), ConvertPixel(kTexFormatRGB24, {5, 6, 7}, kTexFormatBGR24));

    std::vector<uint8_t> floats(16);
    for (size_t i = 0; i < floats.size(); ++i)
        floats[i] = uint8_t(i);
    EXPECT_EQ(floats, ConvertPixel(kTexFormatARGBFloat, floats, kTexFormatARGBFloat));

    // The capture has to exist before the refused blit for its message to be seen.
    TestSupport::LogCapture log;
    EXPECT_EQ((std::vector<uint8_t>{0xAB, 0xAB, 0xAB, 0xAB}),
              ConvertPixel(kTexFormatARGBFloat, floats, kTexFormatRGBA32));
    EXPECT_TRUE(log.Contains("Float blitting is not supported in the standalone player"));
}

TEST(ImageBlit, ViewsWithoutPixelsAreLeftAlone)
{
    std::vector<uint8_t> source = {1, 2, 3, 4};
    std::vector<uint8_t> destination(4, 0xAB);
    ImageView compressed;
    // Although it is given a pointer, the DXT1 view holds no pixels after Init. The first blit
    // therefore lacks a destination and the second a source, and one look at the shared buffer
    // covers both.
    compressed.Init(1, 1, 4, kTexFormatDXT1, destination.data());
    ImageView::BlitImage(compressed, View(source, 1, 1, kTexFormatRGBA32), kBlitNoScale);
    ImageView::BlitImage(View(destination, 1, 1, kTexFormatRGBA32), ImageView{}, kBlitNoScale);
    EXPECT_EQ((std::vector<uint8_t>(4, 0xAB)), destination);
}
} // namespace
} // namespace Tarne
