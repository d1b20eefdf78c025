/*
 * Checks the image class that owns its pixels: when it allocates, how it changes size and format,
 * and that copies are independent. Most tests start from one small picture with known bytes and
 * compare the memory after each operation. An image that can't be allocated ends up empty, so
 * IsEmpty is how the tests recognise a refusal.
 */
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/TextureFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
std::vector<uint8_t> Bytes(const Image& image)
{
    return {image.GetImageData(), image.GetImageData() + image.GetImageDataSize()};
}

// Bytes count from 1 to 16 in memory order, so the four pixels start with 1, 5, 9 and 13 and no
// byte equals a cleared one.
Image TwoByTwo()
{
    Image image(2, 2, kTexFormatRGBA32);
    for (size_t i = 0; i < image.GetImageDataSize(); ++i)
        image.GetImageData()[i] = uint8_t(i + 1);
    return image;
}

TEST(ImageTest, InvalidSizesAndFormatsAllocateNothing)
{
    EXPECT_TRUE(Image(0, 4, kTexFormatRGBA32).IsEmpty());
    EXPECT_TRUE(Image(4, 4, kTexFormatDXT1).IsEmpty());
    EXPECT_TRUE(Image(4, 4, kTexFormatAlphaLum16).IsEmpty());
    // One such row needs 2^32 bytes, which no longer fits in 32 bits, so a size computed there
    // would wrap to 0.
    EXPECT_TRUE(Image(1 << 30, 1 << 30, kTexFormatRGBA32).IsEmpty());

    const Image image(3, 5, kTexFormatRGB24);
    ASSERT_FALSE(image.IsEmpty());
    // Three pixels of 3 bytes make 9: rows aren't padded, though the start of the buffer is
    // aligned to 16 bytes.
    EXPECT_EQ(9, image.GetRowBytes());
    EXPECT_EQ(45u, image.GetImageDataSize());
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(image.GetImageData()) % 16);
}

TEST(ImageTest, ReformatConvertsAndScalesAndKeepsAMatchingImageInPlace)
{
    Image same = TwoByTwo();
    const uint8_t* before = same.GetImageData();
    same.ReformatIfNeeded(2, 2, kTexFormatRGBA32, kBlitBilinearScale);
    // The same address shows that a matching image is neither reallocated nor copied, even when a
    // scaling mode is passed.
    EXPECT_EQ(before, same.GetImageData());

    Image rgb = TwoByTwo();
    rgb.ReformatIfNeeded(2, 2, kTexFormatRGB24, kBlitNoScale);
    EXPECT_EQ(kTexFormatRGB24, rgb.GetFormat());
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15}), Bytes(rgb));

    Image large = TwoByTwo();
    large.ReformatImage(4, 4, kTexFormatRGBA32, kBlitPointScale);
    ASSERT_EQ(16, large.GetRowBytes());
    // Each source pixel covers a 2x2 square. At (3, 3) the expected red is 1 + 8 + 4 = 13, the
    // first byte of source pixel (1, 1).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(uint8_t(1 + (y / 2) * 8 + (x / 2) * 4), large.GetImageData()[y * 16 + x * 4]) << x << "," << y;

    Image gone = TwoByTwo();
    gone.ReformatImage(4, 4, kTexFormatDXT5, kBlitNoScale);
    EXPECT_TRUE(gone.IsEmpty());
    // The old pixels are gone, yet the refused format is still recorded.
    EXPECT_EQ(kTexFormatDXT5, gone.GetFormat());
}

TEST(ImageTest, CopiesOwnTheirPixels)
{
    Image original = TwoByTwo();
    Image copy = original;
    ASSERT_NE(original.GetImageData(), copy.GetImageData());
    copy.GetImageData()[0] = 99;
    EXPECT_EQ(1, original.GetImageData()[0]);

    // The 99 written into the copy travels with the move and marks which pixels arrive.
    Image moved = std::move(copy);
    EXPECT_EQ(99, moved.GetImageData()[0]);
    original = moved;
    EXPECT_EQ(Bytes(moved), Bytes(original));
}
} // namespace
} // namespace Tarne
