/*
 * Tests image copying, scaling and format conversion on small images whose results can be worked
 * out by hand, then compares the specialised loops with the generic ones on pseudo-random images.
 * TestImage owns the bytes and lends them out as an ImageView; Blit runs one conversion into a
 * fresh image and returns its bytes. Pixels are filtered only when both layouts match, a format
 * change is point-sampled, and float layouts can only be copied.
 */
#include "Runtime/Textures/Blitter.h"
#include "Runtime/Textures/TextureFormat.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarne
{
namespace
{
// Buffers are exactly the image's size, so that a sanitizer build catches any read past them.
struct TestImage
{
    // Bytes that are not supplied are filled with 0xEE, so a destination made without bytes shows
    // which of them a blit left untouched.
    TestImage(int width, int height, uint32_t format, std::vector<uint8_t> bytes = {})
        : pixels(std::move(bytes)), width(width), height(height), format(format)
    {
        pixels.resize(size_t(CalculateImageSize(width, height, int32_t(format))), 0xEE);
    }
    // The view points into this image's buffer, so it is valid only while the image lives and its
    // vector is not resized.
    ImageView View()
    {
        ImageView view;
        view.Init(width, height, GetRowBytes(width, int32_t(format)), format, pixels.data());
        return view;
    }
    // The same seed gives the same bytes on every run, so a failure can be repeated.
    void Randomize(uint32_t seed)
    {
        for (uint8_t& b : pixels)
        {
            seed = seed * 1664525u + 1013904223u;
            // The top byte is taken because the low bits of such a generator repeat after short
            // periods.
            b = uint8_t(seed >> 24);
        }
    }

    std::vector<uint8_t> pixels;
    int width, height;
    uint32_t format;
};

// The source is taken by value because View is not const and the case tables are; each run thus
// works on its own copy.
std::vector<uint8_t> Blit(uint32_t toFormat, int toWidth, int toHeight, TestImage from, BlitMode mode)
{
    TestImage to(toWidth, toHeight, toFormat);
    ImageView::BlitImage(to.View(), from.View(), mode);
    return to.pixels;
}

TEST(BlitterTest, ScalesAndConvertsAsTheModeAndLayoutsAsk)
{
    // 4x4 RGBA32 whose byte c of pixel (x, y) is 16y + 4x + c: halving averages each 2x2 block.
    std::vector<uint8_t> ramp(64);
    // The value is three times the byte's index, at most 189, so nothing wraps.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint8_t(i * 3);
    // Averages each row's pair first and then the two rows, dividing as integers each time. For
    // the first block's red the rows are (0 + 12) / 2 = 6 and (48 + 60) / 2 = 54, which gives 30.
    const auto block = [&ramp](int x, int y, int c) {
        const auto at = [&](int px, int py) { return int(ramp[size_t(py * 16 + px * 4 + c)]); };
        return ((at(x, y) + at(x + 1, y)) / 2 + (at(x, y + 1) + at(x + 1, y + 1)) / 2) / 2;
    };
    std::vector<uint8_t> halved;
    for (int y = 0; y < 4; y += 2)
        for (int x = 0; x < 4; x += 2)
            for (int c = 0; c < 4; ++c)
                halved.push_back(uint8_t(block(x, y, c)));

    struct Case
    {
        const char* what;
        TestImage from;
        uint32_t toFormat;
        int toWidth, toHeight;
        BlitMode mode;
        std::vector<uint8_t> expected;
    };
    // Point minifying 4 to 2 has a step of 2 and starts half a step in, so it reads pixels 1 and
    // 3. In the RGBA4444 case the pixels are 0x7856 and 0xF000: red is (0x78 + 0xF0) / 2 = 0xB4,
    // green 0x85 / 2 = 0x42, blue 0x56 / 2 = 0x2B and alpha 0x60 / 2 = 0x30. The top nibbles B, 4,
    // 2 and 3 make 0xB423, stored low byte first.
    const Case cases[] = {
        {"bilinear halving takes the truncated mean of two horizontal means",
         TestImage(4, 4, kTexFormatRGBA32, ramp), kTexFormatRGBA32, 2, 2, kBlitBilinearScale, halved},
        {"point magnifying repeats pixels",
         TestImage(2, 1, kTexFormatRGB24, {1, 2, 3, 4, 5, 6}),
         kTexFormatRGB24, 4, 1, kBlitPointScale, {1, 2, 3, 1, 2, 3, 4, 5, 6, 4, 5, 6}},
        {"point minifying samples the middle of each step",
         TestImage(4, 1, kTexFormatAlpha8, {10, 20, 30, 40}), kTexFormatAlpha8, 2, 1, kBlitPointScale, {20, 40}},
        {"a format change with mode 2 point-samples",
         TestImage(4, 1, kTexFormatRGB24, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}),
         kTexFormatRGBA32, 2, 1, kBlitBilinearScale, {2, 2, 2, 255, 4, 4, 4, 255}},
        {"magnifying 2 to 3 samples at 0, 0.5 and 1",
         TestImage(2, 1, kTexFormatRGBA32, {0, 100, 255, 7, 200, 0, 1, 9}),
         kTexFormatRGBA32, 3, 1, kBlitBilinearScale, {0, 100, 255, 7, 100, 50, 128, 8, 200, 0, 1, 9}},
        {"the last row filters against itself",
         TestImage(1, 2, kTexFormatAlpha8, {0, 200}), kTexFormatAlpha8, 1, 3, kBlitBilinearScale, {0, 100, 200}},
        {"equal layouts copy whatever the mode",
         TestImage(1, 1, kTexFormatRGB24, {5, 6, 7}), kTexFormatBGR24, 1, 1, kBlitBilinearScale, {5, 6, 7}},
        // Each channel filters the byte that ends at its top bit: red 0x7:0x8, green 0x8:0x5,
        // blue 0x5:0x6 and alpha 0x6:0; every result keeps its own nibble.
        {"RGBA4444 halving filters the bytes below each channel's top",
         TestImage(2, 1, kTexFormatRGBA4444, {0x56, 0x78, 0x00, 0xF0}),
         kTexFormatRGBA4444, 1, 1, kBlitBilinearScale, {0x23, 0xB4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Blit(c.toFormat, c.toWidth, c.toHeight, c.from, c.mode)) << c.what;
}

TEST(BlitterTest, NarrowWeightFiltersOfThePackedLayoutsAndBGRA32)
{
    // 2 pixels magnified to 4 (samples at 0, 1/3, 2/3, 1) or to 7 (steps of 1/6).
    struct Case
    {
        const char* what;
        TestImage from;
        int toWidth;
        std::vector<uint8_t> expected;
    };
    // The BGRA32 results are 255 * weight / 256, truncated: weight 42 gives 41 and weight 255
    // gives 254. The last sample therefore falls one short of the source's 255.
    const Case cases[] = {
        // Red 31 to 0 with 5-bit weights 0, 10, 21, 31: 31, 21, 10, 0 (16-bit weights give 20 for 21).
        {"RGB565", TestImage(2, 1, kTexFormatRGB565, {0x00, 0xF8, 0x00, 0x00}), 4,
         {0x00, 0xF8, 0x00, 0xA8, 0x00, 0x50, 0x00, 0x00}},
        // Red 15 to 0 with 4-bit weights 0, 5, 10, 15: 15, 10, 5, 0.
        {"ARGB4444", TestImage(2, 1, kTexFormatARGB4444, {0x00, 0x0F, 0x00, 0x00}), 4,
         {0x00, 0x0F, 0x00, 0x0A, 0x00, 0x05, 0x00, 0x00}},
        // Blue 0 to 255 at steps of 10922/65536, 8-bit weights 0, 42, 85, 127, 170, 213, 255: at the
        // second sample 16-bit weights would give 42.
        {"BGRA32", TestImage(2, 1, kTexFormatBGRA32, {0, 0, 0, 0, 255, 0, 0, 0}), 7,
         {0, 0, 0, 0, 41, 0, 0, 0, 84, 0, 0, 0, 126, 0, 0, 0, 169, 0, 0, 0, 212, 0, 0, 0, 254, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Blit(c.from.format, c.toWidth, 1, c.from, kBlitBilinearScale)) << c.what;
}

TEST(BlitterTest, GrayOfALuminanceDestinationComesFromTheTable)
{
    // No texture format has a luminance channel; a layout of its own shows the rule.
    const PixelLayout luminance = PixelLayout::Make(8 | PixelLayout::kInteger | PixelLayout::kSingleChannel, 0, 0,
                                                    0xFF, 0);
    struct Case
    {
        std::vector<uint8_t> rgb;
        uint8_t gray;
    };
    // The primaries contribute 76, 149 and 29. White is the sum of those whole numbers, 254, so
    // full white does not reach 255.
    const Case cases[] = {{{255, 255, 255}, 254}, {{255, 0, 0}, 76}, {{0, 255, 0}, 149}, {{0, 0, 255}, 29}};
    for (const Case& c : cases)
    {
        TestImage from(1, 1, kTexFormatRGB24, c.rgb);
        // Alpha8 only provides one byte of storage per pixel; the layout passed beside the view
        // decides how that byte is written.
        TestImage to(1, 1, kTexFormatAlpha8);
        Blitter().Blit({to.View(), luminance}, {from.View(), GetPixelLayout(kTexFormatRGB24)}, kBlitNoScale);
        EXPECT_EQ(c.gray, to.pixels[0]) << int(c.rgb[0]) << "," << int(c.rgb[1]) << "," << int(c.rgb[2]);
    }
}

TEST(BlitterTest, FloatLayoutsOnlyCopy)
{
    TestImage floats(2, 1, kTexFormatARGBFloat);
    floats.Randomize(7);
    // With equal sizes and layouts the bytes are copied even in bilinear mode. Random bytes may
    // form NaNs, which is harmless as bytes are compared, not floats.
    EXPECT_EQ(floats.pixels, Blit(kTexFormatARGBFloat, 2, 1, floats, kBlitBilinearScale));
    struct Target
    {
        uint32_t format;
        int width;
    };
    // The first target would need scaling and the second a conversion; either one alone is enough
    // for the blit to be refused.
    for (const Target& target : {Target{kTexFormatARGBFloat, 4}, Target{kTexFormatRGBA32, 2}})
    {
        TestSupport::LogCapture log;
        TestImage to(target.width, 1, target.format);
        ImageView::BlitImage(to.View(), floats.View(), kBlitPointScale);
        // A refused blit must leave the destination alone, so every byte still has its fill value.
        EXPECT_EQ(std::vector<uint8_t>(to.pixels.size(), 0xEE), to.pixels);
        EXPECT_TRUE(log.Contains("Float blitting is not supported in the standalone player"));
    }
}

// Every pair of integer layouts, at the same size and scaled up and down in every mode: the
// dedicated loops give what the generic loops give, the documented differences aside.
TEST(BlitterTest, DedicatedLoopsAgreeWithTheGenericRule)
{
    const uint32_t formats[] = {kTexFormatAlpha8,  kTexFormatARGB4444, kTexFormatRGB24,    kTexFormatRGBA32,
                                kTexFormatARGB32,  kTexFormatRGB565,   kTexFormatBGR24,    kTexFormatRGBA4444,
                                kTexFormatBGRA32};
    struct Size
    {
        int fromWidth, fromHeight, toWidth, toHeight;
    };
    // Equal sizes, enlarging, shrinking, a single source pixel, and widths one above a multiple of
    // 16, which leave a remainder for loops that take several pixels at a time.
    const Size sizes[] = {{37, 3, 37, 3}, {19, 5, 41, 7}, {41, 7, 19, 5}, {1, 1, 5, 2}, {33, 2, 32, 2}, {17, 1, 16, 3}};
    uint32_t seed = 1;
    for (uint32_t fromFormat : formats)
        for (uint32_t toFormat : formats)
            for (BlitMode mode : {kBlitNoScale, kBlitPointScale, kBlitBilinearScale})
                for (const Size& size : sizes)
                {
                    // Filtering happens only between equal formats, so a format change in bilinear
                    // mode is still compared. The three formats skipped here filter with narrower
                    // weights than the generic loops; their results are pinned in the test of
                    // narrow weights above.
                    const bool filters = fromFormat == toFormat && mode == kBlitBilinearScale;
                    if (filters && (fromFormat == kTexFormatRGB565 || fromFormat == kTexFormatARGB4444 ||
                                    fromFormat == kTexFormatBGRA32))
                        continue;
                    TestImage from(size.fromWidth, size.fromHeight, fromFormat);
                    // Every combination gets new bytes, but the sequence is fixed as long as the
                    // order of the loops is.
                    from.Randomize(seed++);
                    const BlitView source{from.View(), GetPixelLayout(fromFormat)};
                    TestImage generic(size.toWidth, size.toHeight, toFormat);
                    Blitter(Blitter::kGenericLoops).Blit({generic.View(), GetPixelLayout(toFormat)}, source, mode);
                    for (Blitter::LoopChoice loops : {Blitter::kPortableLoops, Blitter::kFastestLoops})
                    {
                        TestImage dedicated(size.toWidth, size.toHeight, toFormat);
                        Blitter(loops).Blit({dedicated.View(), GetPixelLayout(toFormat)}, source, mode);
                        // For alpha nibble 0xA the generic loops give 0xA0 and the dedicated one
                        // 0xAA, which is 0xA0 | 0xA0 >> 4. Once that is checked, the generic byte
                        // is put in its place so that the comparison below can still cover the
                        // whole image.
                        if (fromFormat == kTexFormatARGB4444 && toFormat == kTexFormatBGRA32)
                            for (size_t i = 3; i < generic.pixels.size(); i += 4)
                            {
                                // Alpha repeats its nibble instead of leaving the low bits zero.
                                ASSERT_EQ(generic.pixels[i] | generic.pixels[i] >> 4, dedicated.pixels[i]);
                                dedicated.pixels[i] = generic.pixels[i];
                            }
                        ASSERT_EQ(generic.pixels, dedicated.pixels)
                            << fromFormat << " -> " << toFormat << " mode " << mode << " loops " << loops << " "
                            << size.fromWidth << "x" << size.fromHeight << " -> " << size.toWidth << "x"
                            << size.toHeight;
                    }
                }
}
} // namespace
} // namespace Tarne
