#include "Runtime/Textures/ImageCodec.h"

#include "Runtime/Textures/Image.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/ImageFileWriter/ImageFileWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace Tarne
{
namespace
{
using Pixel = std::array<uint8_t, 4>;

// Pixel (x, y) of a decoded image, y counted from the top of the picture as the file has it:
// images keep their bottom row first.
Pixel ScreenPixel(const Image& image, int x, int y)
{
    const int bytes = GetBytesPerPixel(image.GetFormat());
    const uint8_t* p = image.GetImageData() + size_t(image.GetRowBytes()) * size_t(image.GetHeight() - 1 - y) +
                       size_t(x) * size_t(bytes);
    Pixel pixel{};
    memcpy(pixel.data(), p, size_t(bytes));
    return pixel;
}

bool DecodePng(const std::vector<uint8_t>& bytes, Image& image)
{
    ImageDecodeIntoImage target(image);
    return DecodePNGImage(target, bytes.data(), bytes.size());
}

bool DecodeJpeg(const std::vector<uint8_t>& bytes, Image& image)
{
    ImageDecodeIntoImage target(image);
    return DecodeJPEGImage(target, bytes.data(), bytes.size());
}

// A 5 x 3 RGBA picture whose every channel differs per pixel, as 8-bit file rows top first.
PngFileDescription Rgba8(int width = 5, int height = 3)
{
    PngFileDescription d;
    d.width = width;
    d.height = height;
    d.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            d.rows.insert(d.rows.end(), {uint8_t(10 * x), uint8_t(40 * y), uint8_t(x * y + 7), uint8_t(200 + x + y)});
    return d;
}

TEST(ImageCodecTest, PngOfEveryKindDecodesToARGB32BottomRowFirst)
{
    // 1-bit gray, 4 x 2: 1010 / 0110.
    PngFileDescription gray;
    gray.width = 4;
    gray.height = 2;
    gray.colorType = PNG_COLOR_TYPE_GRAY;
    gray.bitDepth = 1;
    gray.rows = {0xA0, 0x60};
    // Palette of three entries, the second half transparent, the third without a tRNS entry.
    PngFileDescription palette;
    palette.width = 3;
    palette.height = 1;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.paletteRGB = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    palette.transparency = {255, 128};
    palette.rows = {0, 1, 2};
    // 16-bit RGBA, 2 x 1: the high bytes survive.
    PngFileDescription deep;
    deep.width = 2;
    deep.height = 1;
    deep.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    deep.bitDepth = 16;
    deep.rows = {0x12, 0xff, 0x34, 0x00, 0x56, 0x80, 0x78, 0x01, 0xff, 0xff, 0x00, 0x00, 0x80, 0x00, 0x01, 0x02};

    struct Case
    {
        const char* name;
        PngFileDescription file;
        std::vector<std::pair<std::array<int, 2>, Pixel>> expected; // (x, y from the top) -> A, R, G, B
    } cases[] = {
        {"1-bit gray", gray,
         {{{0, 0}, {255, 255, 255, 255}}, {{1, 0}, {255, 0, 0, 0}}, {{2, 0}, {255, 255, 255, 255}},
          {{0, 1}, {255, 0, 0, 0}}, {{1, 1}, {255, 255, 255, 255}}, {{3, 1}, {255, 0, 0, 0}}}},
        {"palette with transparency", palette,
         {{{0, 0}, {255, 255, 0, 0}}, {{1, 0}, {128, 0, 255, 0}}, {{2, 0}, {255, 0, 0, 255}}}},
        {"16-bit RGBA", deep, {{{0, 0}, {0x78, 0x12, 0x34, 0x56}}, {{1, 0}, {0x01, 0xff, 0x00, 0x80}}}},
        {"8-bit RGBA", Rgba8(), {{{0, 0}, {200, 0, 0, 7}}, {{4, 2}, {206, 40, 80, 15}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Image image;
        ASSERT_TRUE(DecodePng(WritePngBytes(c.file), image));
        EXPECT_EQ(kTexFormatARGB32, image.GetFormat());
        EXPECT_EQ(c.file.width, image.GetWidth());
        EXPECT_EQ(c.file.height, image.GetHeight());
        for (const auto& [at, pixel] : c.expected)
            EXPECT_EQ(pixel, ScreenPixel(image, at[0], at[1])) << at[0] << ", " << at[1];
    }
}

TEST(ImageCodecTest, InterlacedPngDecodesLikeItsTwin)
{
    PngFileDescription plain = Rgba8(13, 11);
    PngFileDescription interlaced = plain;
    interlaced.interlaced = true;
    Image a, b;
    ASSERT_TRUE(DecodePng(WritePngBytes(plain), a));
    ASSERT_TRUE(DecodePng(WritePngBytes(interlaced), b));
    ASSERT_EQ(a.GetImageDataSize(), b.GetImageDataSize());
    EXPECT_EQ(0, memcmp(a.GetImageData(), b.GetImageData(), a.GetImageDataSize()));
}

TEST(ImageCodecTest, DamagedPngIsRefused)
{
    const std::vector<uint8_t> file = WritePngBytes(Rgba8(64, 64));
    ASSERT_GT(file.size(), 100u);
    // Every cut of the file, the header included, fails, and past the signature it fails because
    // the data ended (not on whatever libpng made of bytes it was never given); the sanitizers see
    // any read past the copy, which holds exactly the bytes that are left.
    for (size_t keep : {size_t(7), size_t(8), size_t(20), size_t(40), file.size() / 2, file.size() - 13,
                        file.size() - 2})
    {
        SCOPED_TRACE(keep);
        const std::vector<uint8_t> cut(file.begin(), file.begin() + std::ptrdiff_t(keep));
        Image image;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(DecodePng(cut, image));
        const std::string printed = testing::internal::GetCapturedStderr();
        if (keep > 8)
        {
            EXPECT_NE(std::string::npos, printed.find("PNG data ends early")) << printed;
        }
    }
    // Not a PNG at all, and nothing.
    Image image;
    const std::vector<uint8_t> noise = {0x13, 0x77, 0x01, 0xfe, 0x42, 0x42, 0x00, 0x9a, 0x11, 0x22, 0x33, 0x44};
    EXPECT_FALSE(DecodePng(noise, image));
    ImageDecodeIntoImage target(image);
    EXPECT_FALSE(DecodePNGImage(target, nullptr, 0));
    EXPECT_FALSE(DecodeJPEGImage(target, nullptr, 0));
    EXPECT_FALSE(DecodeJpeg(noise, image));
    // A PNG tried as JPEG first (as loading an image does) is refused without a word.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DecodeJpeg(file, image));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST(ImageCodecTest, ImagesAboveTheSideLimitAreRefusedBeforeAllocating)
{
    // The header says 10001 x 1; no row data follows.
    PngFileDescription wide;
    wide.width = kMaxDecodedImageSide + 1;
    wide.height = 1;
    wide.colorType = PNG_COLOR_TYPE_GRAY;
    wide.rows.assign(size_t(wide.width), 0);
    Image image;
    EXPECT_FALSE(DecodePng(WritePngBytes(wide), image));
    EXPECT_TRUE(image.IsEmpty());

    std::vector<uint8_t> row(size_t(kMaxDecodedImageSide + 8), 0);
    const std::vector<uint8_t> jpeg = WriteJpegBytes(kMaxDecodedImageSide + 8, 1, 1, row.data(), 50);
    ASSERT_FALSE(jpeg.empty());
    EXPECT_FALSE(DecodeJpeg(jpeg, image));
    EXPECT_TRUE(image.IsEmpty());
}

TEST(ImageCodecTest, JpegDecodesToRGB24RedFirstAndGrayReplicated)
{
    // 16 x 16 of flat quadrants, so that quantisation barely moves the colours.
    std::vector<uint8_t> rgb, gray;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const bool top = y < 8, left = x < 8;
            rgb.insert(rgb.end(), {uint8_t(top ? 250 : 0), uint8_t(left ? 0 : 250), uint8_t(top && left ? 0 : 120)});
            gray.push_back(uint8_t(top ? 30 : 220));
        }
    Image colour;
    ASSERT_TRUE(DecodeJpeg(WriteJpegBytes(16, 16, 3, rgb.data(), 95), colour));
    EXPECT_EQ(kTexFormatRGB24, colour.GetFormat());
    const auto near = [](Pixel got, Pixel want) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[i] - want[i]) > 8)
                return false;
        return true;
    };
    EXPECT_TRUE(near(ScreenPixel(colour, 2, 2), {250, 0, 0, 0}));    // top left: red
    EXPECT_TRUE(near(ScreenPixel(colour, 13, 2), {250, 250, 120, 0})); // top right
    EXPECT_TRUE(near(ScreenPixel(colour, 2, 13), {0, 0, 120, 0}));     // bottom left

    Image mono;
    ASSERT_TRUE(DecodeJpeg(WriteJpegBytes(16, 16, 1, gray.data(), 95), mono));
    EXPECT_EQ(kTexFormatRGB24, mono.GetFormat());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const Pixel p = ScreenPixel(mono, x, y);
            ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << ", " << y;
            EXPECT_NEAR(y < 8 ? 30 : 220, p[0], 8);
        }
}

TEST(ImageCodecTest, TruncatedJpegDecodesAsFarAsItGoes)
{
    std::vector<uint8_t> rgb(64 * 64 * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint8_t(i * 7);
    const std::vector<uint8_t> file = WriteJpegBytes(64, 64, 3, rgb.data(), 90);
    const std::vector<uint8_t> cut(file.begin(), file.begin() + std::ptrdiff_t(file.size() / 2));
    Image image;
    ASSERT_TRUE(DecodeJpeg(cut, image));
    EXPECT_EQ(64, image.GetWidth());
    EXPECT_EQ(64, image.GetHeight());
}

// Reads a PNG back through libpng's own simplified reader, top row first.
bool ReadPngWithLibpng(const std::vector<uint8_t>& bytes, png_uint_32 format, int& colorType,
                       std::vector<uint8_t>& pixels, int& width, int& height)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return false;
    colorType = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    width = int(png.width);
    height = int(png.height);
    png.format = format;
    pixels.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) != 0;
}

TEST(ImageCodecTest, EncodedPngKeepsAlphaOnlyWhereTheFormatHasItTopRowFirst)
{
    // ARGB32, 3 x 2, the bottom row (first in memory) darker than the top.
    Image argb(3, 2, kTexFormatARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
        {
            uint8_t* p = argb.GetImageData() + size_t(argb.GetRowBytes()) * size_t(y) + size_t(x) * 4;
            const uint8_t pixel[4] = {uint8_t(100 + x), uint8_t(y * 200), uint8_t(x * 50), 9};
            memcpy(p, pixel, 4);
        }
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodeImageToPNG(argb.GetView(), file));
    int colorType = 0, width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadPngWithLibpng(file, PNG_FORMAT_RGBA, colorType, rgba, width, height));
    EXPECT_EQ(PNG_COLOR_TYPE_RGB_ALPHA, colorType);
    ASSERT_EQ(3, width);
    ASSERT_EQ(2, height);
    // File row 0 is the image's top row: memory row 1.
    EXPECT_EQ((std::vector<uint8_t>{200, 0, 9, 100}), std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4));
    EXPECT_EQ((std::vector<uint8_t>{0, 100, 9, 102}), std::vector<uint8_t>(rgba.begin() + 20, rgba.begin() + 24));

    // RGB565 pure red and pure blue: an RGB file.
    Image rgb565(2, 1, kTexFormatRGB565);
    const uint16_t red = 0xF800, blue = 0x001F;
    memcpy(rgb565.GetImageData(), &red, 2);
    memcpy(rgb565.GetImageData() + 2, &blue, 2);
    file.clear();
    ASSERT_TRUE(EncodeImageToPNG(rgb565.GetView(), file));
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(ReadPngWithLibpng(file, PNG_FORMAT_RGB, colorType, rgb, width, height));
    EXPECT_EQ(PNG_COLOR_TYPE_RGB, colorType);
    ASSERT_EQ(6u, rgb.size());
    EXPECT_GE(rgb[0], 248);
    EXPECT_GE(rgb[5], 248);
    EXPECT_EQ(0, rgb[1] | rgb[2] | rgb[3] | rgb[4]);

    // Our own decoder reads the encoder's file back to the same pixels.
    Image back;
    file.clear();
    ASSERT_TRUE(EncodeImageToPNG(argb.GetView(), file));
    ASSERT_TRUE(DecodePng(file, back));
    ASSERT_EQ(argb.GetImageDataSize(), back.GetImageDataSize());
    EXPECT_EQ(0, memcmp(argb.GetImageData(), back.GetImageData(), argb.GetImageDataSize()));

    EXPECT_FALSE(EncodeImageToPNG(ImageView(), file));
}

TEST(ImageCodecTest, SavedPngFileHoldsTheEncodedBytes)
{
    TestSupport::TemporaryFolder folder;
    const std::string path = folder.Path() + "/shot.png";
    Image image(4, 4, kTexFormatRGB24);
    memset(image.GetImageData(), 0x5a, image.GetImageDataSize());
    ASSERT_TRUE(SaveImageToPNGFile(image.GetView(), path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> saved{std::istreambuf_iterator<char>(in), {}};
    std::vector<uint8_t> encoded;
    ASSERT_TRUE(EncodeImageToPNG(image.GetView(), encoded));
    EXPECT_EQ(encoded, saved);

    EXPECT_FALSE(SaveImageToPNGFile(image.GetView(), folder.Path() + "/missing/shot.png"));
    EXPECT_FALSE(SaveImageToPNGFile(ImageView(), folder.Path() + "/empty.png"));
}
} // namespace
} // namespace Tarne

namespace Tarne
{
namespace
{
// A script texture as the web request and the shell make them: fresh, readable, with or without
// mips (InitTexture decides; the decoders keep the choice).
struct ScriptTexture
{
    explicit ScriptTexture(bool mipMaps)
    {
        texture = CreateObject<Texture2D>();
        texture->Reset();
        texture->InitTexture(2, 2, kTexFormatARGB32, mipMaps ? uint32_t(Texture2D::kInitMipMaps) : 0u, 1);
    }
    ~ScriptTexture() { Object::DestroyAndUnregister(texture); }
    // Pixel (x, y) of mip 0, y from the top of the picture.
    Pixel ScreenPixel(int x, int y) const
    {
        ImageView view;
        EXPECT_TRUE(texture->GetImageReference(&view, 0, 0));
        const int bytes = GetBytesPerPixel(int32_t(view.m_Format));
        Pixel pixel{};
        memcpy(pixel.data(), view.m_Image + size_t(view.m_RowBytes) * size_t(view.m_Height - 1 - y) + size_t(x * bytes),
               size_t(bytes));
        return pixel;
    }
    Texture2D* texture = nullptr;
};

void ExpectPlaceholder(const ScriptTexture& t)
{
    ASSERT_EQ(8, t.texture->GetDataWidth());
    ASSERT_EQ(8, t.texture->GetDataHeight());
    ASSERT_EQ(kTexFormatRGB24, t.texture->GetTextureFormat());
    EXPECT_FALSE(t.texture->HasMipMap());
    const Pixel red{255, 0, 0, 0}, white{255, 255, 255, 0};
    EXPECT_EQ(white, t.ScreenPixel(0, 0));
    EXPECT_EQ(red, t.ScreenPixel(2, 0)); // top row ..####..
    EXPECT_EQ(red, t.ScreenPixel(1, 1)); // .##..##.
    EXPECT_EQ(white, t.ScreenPixel(3, 1));
    EXPECT_EQ(white, t.ScreenPixel(0, 5)); // ........
    EXPECT_EQ(red, t.ScreenPixel(4, 7));   // bottom row ...##...
    EXPECT_EQ(white, t.ScreenPixel(7, 7));
}

TEST(ImageCodecTest, BytesNoDecoderTakesGiveThePlaceholderAndSuccess)
{
    const std::vector<uint8_t> png = WritePngBytes(Rgba8(32, 32));
    const std::vector<uint8_t> truncated(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2));
    const std::vector<uint8_t> noise = {0x13, 0x77, 0x01, 0xfe, 0x42, 0x42, 0x00, 0x9a, 0x11, 0x22, 0x33, 0x44};
    for (const std::vector<uint8_t>* bytes : {&noise, &truncated, static_cast<const std::vector<uint8_t>*>(nullptr)})
    {
        SCOPED_TRACE(bytes == nullptr ? "no data" : bytes == &noise ? "noise" : "truncated PNG");
        ScriptTexture t(true);
        EXPECT_TRUE(LoadImageIntoTexture(*t.texture, bytes != nullptr ? bytes->data() : nullptr,
                                         bytes != nullptr ? bytes->size() : 0, false, false));
        ExpectPlaceholder(t);
    }
}

TEST(ImageCodecTest, LoadedTextureKeepsItsMipChoiceAndCanGiveUpItsCopy)
{
    // A flat colour, so that every mip level holds the same pixels.
    PngFileDescription flat = Rgba8(16, 8);
    for (size_t i = 0; i < flat.rows.size(); i += 4)
        memcpy(&flat.rows[i], "\x20\x40\x60\x80", 4);
    const std::vector<uint8_t> png = WritePngBytes(flat);

    ScriptTexture mipped(true);
    ASSERT_TRUE(LoadImageIntoTexture(*mipped.texture, png.data(), png.size(), false, false));
    EXPECT_EQ(16, mipped.texture->GetDataWidth());
    EXPECT_EQ(8, mipped.texture->GetDataHeight());
    EXPECT_EQ(kTexFormatARGB32, mipped.texture->GetTextureFormat());
    EXPECT_TRUE(mipped.texture->HasMipMap());
    EXPECT_TRUE(mipped.texture->GetIsReadable());
    ImageView mip;
    ASSERT_TRUE(mipped.texture->GetImageReference(&mip, 0, 2));
    ASSERT_EQ(4, mip.m_Width);
    EXPECT_EQ(0, memcmp(mip.m_Image, "\x80\x20\x40\x60", 4)); // A, R, G, B rebuilt from level 0

    ScriptTexture single(false);
    ASSERT_TRUE(LoadImageIntoTexture(*single.texture, png.data(), png.size(), false, true));
    EXPECT_FALSE(single.texture->HasMipMap());
    EXPECT_FALSE(single.texture->GetIsReadable());
    EXPECT_TRUE(single.texture->IsUnreloadable());
    EXPECT_EQ(nullptr, single.texture->GetRawImageData()); // the CPU copy went with the upload
    EXPECT_EQ(16, single.texture->GetDataWidth());

    // JPEG, tried first, into RGB24.
    std::vector<uint8_t> rgb(24 * 8 * 3, 0x80);
    const std::vector<uint8_t> jpeg = WriteJpegBytes(24, 8, 3, rgb.data(), 90);
    ScriptTexture photo(false);
    ASSERT_TRUE(LoadImageIntoTexture(*photo.texture, jpeg.data(), jpeg.size(), false, false));
    EXPECT_EQ(24, photo.texture->GetDataWidth());
    EXPECT_EQ(kTexFormatRGB24, photo.texture->GetTextureFormat());
}
} // namespace
} // namespace Tarne
