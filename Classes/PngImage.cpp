/*
 * Reads and writes RGBA images through libpng's simplified API, reporting failure as false plus a
 * text that starts with the path.
 */
#include "Classes/PngImage.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace Tarne
{
namespace
{
// Runs on every return path once the file is open; unique_ptr does not call it for null.
struct FileCloser
{
    void operator()(FILE* f) const { fclose(f); }
};
} // namespace

bool ReadPngFile(const std::string& path, RGBAImage& image, std::string& error)
{
    std::unique_ptr<FILE, FileCloser> file(fopen(path.c_str(), "rb"));
    if (!file)
    {
        error = path + ": cannot be opened";
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, file.get()))
    {
        error = path + ": " + png.message;
        return false;
    }
    // Checked before the pixel buffer is sized from the header, which caps it at 8192 * 8192 * 4 =
    // 268435456 bytes.
    if (png.width == 0 || png.height == 0 || png.width > kMaxPngSide || png.height > kMaxPngSide)
    {
        png_image_free(&png);
        error = path + ": image size out of range";
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    // A row stride of 0 means tightly packed rows. When this fails, image already has its new
    // size, so callers must go by the return value.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
    {
        error = path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

bool WritePngFile(const std::string& path, const RGBAImage& image, std::string& error)
{
    // libpng is not told the buffer's length, so a short one would be read past its end: 2 by 3
    // pixels need exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    {
        error = path + ": no image to write";
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr))
    {
        error = path + ": " + png.message;
        return false;
    }
    return true;
}
} // namespace Tarne
