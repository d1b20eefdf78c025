#pragma once
// PNG and JPEG bytes into CPU images, and images out as PNG, over libpng and libjpeg-turbo. The
// bytes come from downloads and the shell: every size is bounded and every library error ends in
// a false result, never in a half-checked buffer. Each call owns its library structures.

#include "Runtime/Textures/ImageView.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tarne
{
class Image;
class Texture2D;

// Decoded images larger than this a side are refused (the texture's own limit).
constexpr int kMaxDecodedImageSide = 10000;

// Where a decoder puts its pixels (an image, a texture): once the header is read it asks for the image's size in the
// decoder's format (RGB24 from JPEG, ARGB32 from PNG) and writes rows bottom first into the view
// it gets. False refuses the image.
class ImageDecodeTarget
{
public:
    virtual bool Prepare(int width, int height, int32_t format, ImageView& view) = 0;

protected:
    ~ImageDecodeTarget() = default;
};

// JPEG to RGB24, red first; gray is replicated into the three channels. A truncated stream decodes
// as far as it goes.
bool DecodeJPEGImage(ImageDecodeTarget& target, const void* data, size_t size);
// PNG of any colour type and depth to ARGB32 (alpha 255 where the file has none, a transparency
// chunk turned into alpha, 16-bit channels stripped to 8). Data that ends early is an error.
bool DecodePNGImage(ImageDecodeTarget& target, const void* data, size_t size);

// An owned image that takes the decoder's size and format.
class ImageDecodeIntoImage final : public ImageDecodeTarget
{
public:
    explicit ImageDecodeIntoImage(Image& image) : m_Image(image) {}
    bool Prepare(int width, int height, int32_t format, ImageView& view) override;

private:
    Image& m_Image;
};

// Fills a texture from JPEG or PNG bytes, JPEG tried first (there is no signature test); bytes
// neither decoder takes give the 8 x 8 RGB24 placeholder (a red question mark on white), which
// still counts as success. With markNonReadable the texture's CPU copy goes after the upload, for
// good. Then the mips are rebuilt and the texture uploaded. compress asks for a compressed
// texture, which no device of this build offers: the texture is always uncompressed.
bool LoadImageIntoTexture(Texture2D& texture, const void* data, size_t size, bool compress, bool markNonReadable);
// Into the texture's own pixels: re-created (mips kept as the texture had them, one image) unless
// it has data of the image's size in the decoder's format already.
bool DecodeJPEGIntoTexture(Texture2D& texture, const void* data, size_t size);
bool DecodePNGIntoTexture(Texture2D& texture, const void* data, size_t size);

// Any image view with pixels: RGB24 and RGB565 as an RGB PNG, everything else as RGBA, the top row
// first. Appends to output; true when at least one byte was written.
bool EncodeImageToPNG(const ImageView& image, std::vector<uint8_t>& output);
bool SaveImageToPNGFile(const ImageView& image, const std::string& path);
// The screenshot store's writer (Runtime/Misc/Screenshots.h): RGB24 rows, bottom row first, as an
// RGB PNG; false with the reason.
bool WriteScreenshotPNGFile(const std::string& path, int width, int height, const uint8_t* rgb24, std::string& error);
} // namespace Tarne
