// Reading the current target into CPU images on the OpenGL ES 2.0 device.

#include "Runtime/Textures/Image.h"
#include "Tests/Runtime/GfxDevice/opengles20/DeviceGLES20Test.h"

#include <string>
#include <vector>

namespace Tarne
{
namespace
{
class ReadbackGLES20 : public DeviceGLES20Test
{
protected:
    // The whole 8 x 8 target one colour.
    void Fill(float r, float g, float b, float a)
    {
        m_Device->Clear(kGfxClearColor, ColorRGBAf(r, g, b, a), 1.0f, 0);
    }

    static std::vector<uint8_t> Pixels(const Image& image)
    {
        return {image.GetImageData(), image.GetImageData() + image.GetImageDataSize()};
    }
};

TEST_F(ReadbackGLES20, ReadsIntoEachReadableFormat)
{
    // Red and blue at 255 with green and alpha at 0 keep the channel orders apart: RGBA32 stores
    // 255, 0, 255, 0 while ARGB32 stores 0, 255, 0, 255.
    Fill(1.0f, 0.0f, 1.0f, 0.0f);
    struct Case
    {
        int32_t format;
        std::vector<uint8_t> pixel; // the first pixel as stored
    };
    // The 565 pixel is the 16-bit value 0xF81F, five red bits and five blue bits set and the six
    // green bits clear, stored low byte first as 0x1F, 0xF8.
    const Case cases[] = {
        {kTexFormatAlpha8, {0}},
        {kTexFormatRGB24, {255, 0, 255}},
        {kTexFormatRGBA32, {255, 0, 255, 0}},
        {kTexFormatARGB32, {0, 255, 0, 255}},
        {kTexFormatRGB565, {0x1F, 0xF8}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        Image image(kSize, kSize, c.format);
        ASSERT_TRUE(m_Device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
        const std::vector<uint8_t> pixels = Pixels(image);
        // The expected pixel repeats over the whole buffer, which works because the rows carry no
        // padding: an RGB24 row is 8 * 3 = 24 bytes.
        for (size_t i = 0; i < pixels.size(); ++i)
            ASSERT_EQ(c.pixel[i % c.pixel.size()], pixels[i]) << "byte " << i;
    }
}

TEST_F(ReadbackGLES20, ARectangleNarrowerThanTheImageLandsAtItsOffset)
{
    Fill(0.0f, 1.0f, 0.0f, 1.0f);
    Image image(6, 4, kTexFormatRGBA32);
    // A 2 x 2 rectangle placed at (3, 1) covers x 3 to 4 and y 1 to 2 of the 6 x 4 image.
    ASSERT_TRUE(m_Device->ReadbackImage(image, 0, 0, 2, 2, 3, 1));
    const std::vector<uint8_t> pixels = Pixels(image);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
        {
            const bool inside = x >= 3 && x < 5 && y >= 1 && y < 3;
            const uint8_t* p = &pixels[size_t(y * 6 + x) * 4];
            // The zeros rely on a new image starting zero-filled; a wrong row stride or offset
            // would put green outside the rectangle.
            const std::vector<uint8_t> expected =
                inside ? std::vector<uint8_t>{0, 255, 0, 255} : std::vector<uint8_t>{0, 0, 0, 0};
            EXPECT_EQ(expected, std::vector<uint8_t>(p, p + 4)) << x << "," << y;
        }
}

TEST_F(ReadbackGLES20, RefusesOtherFormatsAndRectanglesOutsideTheImage)
{
    Fill(1.0f, 1.0f, 1.0f, 1.0f);
    struct Case
    {
        int32_t format;
        int width, height, destX, destY;
    };
    // The first two cases fail on the format and the rest on the rectangle. At x = 3 a width of 2
    // ends at 5, past the width of 4. INT32_MAX + 2 does not fit in 32 bits, so a bounds check
    // that simply adds the two could wrap and let it through.
    const Case cases[] = {
        {kTexFormatRGBA4444, 2, 2, 0, 0}, {kTexFormatBGRA32, 2, 2, 0, 0}, {kTexFormatRGBA32, 2, 2, -1, 0},
        {kTexFormatRGBA32, 2, 2, 0, -1},  {kTexFormatRGBA32, 2, 2, 3, 0}, {kTexFormatRGBA32, 2, 2, 0, 3},
        {kTexFormatRGBA32, 5, 1, 0, 0},   {kTexFormatRGBA32, 0, 2, 0, 0}, {kTexFormatRGBA32, 2, -2, 0, 0},
        {kTexFormatRGB24, 2, 2, INT32_MAX, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.format) + " " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                     " at " + std::to_string(c.destX) + "," + std::to_string(c.destY));
        Image image(4, 4, c.format);
        EXPECT_FALSE(m_Device->ReadbackImage(image, 0, 0, c.width, c.height, c.destX, c.destY));
        // A refusal must come before anything is written, so the image still holds its initial
        // zeros.
        for (uint8_t byte : Pixels(image))
            ASSERT_EQ(0, byte);
    }
    // A default-constructed image has no pixels to receive even a 1 x 1 rectangle.
    Image empty;
    EXPECT_FALSE(m_Device->ReadbackImage(empty, 0, 0, 1, 1, 0, 0));
}
} // namespace
} // namespace Tarne
