// libpng reports a fatal error by jumping back to the png_jmpbuf of its read or write structure.
// The functions that set that jump point keep no object with a destructor of their own: what must
// be released after a jump lives in the caller's frame.

#include "Runtime/Textures/ImageCodec.h"

#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/File.h"

#include <png.h>

#include <cstdint>
#include <cstring>

namespace Tarne
{
namespace
{
struct PngMemoryInput
{
    const uint8_t* next;
    size_t left;
};

// Data that ends before libpng is done is a damaged file: an error, never a short read that leaves
// libpng working on bytes nobody wrote.
void ReadFromMemory(png_structp png, png_bytep destination, png_size_t length)
{
    PngMemoryInput& input = *static_cast<PngMemoryInput*>(png_get_io_ptr(png));
    if (length > input.left)
        png_error(png, "PNG data ends early");
    memcpy(destination, input.next, length);
    input.next += length;
    input.left -= length;
}

void IgnoreWarning(png_structp, png_const_charp) {}

// What DecodeRows needs beyond the jump point; released by the caller after a jump.
struct PngReadState
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
};

bool DecodeRows(PngReadState& state, ImageDecodeTarget& target)
{
    png_structp png = state.png;
    png_infop info = state.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);

    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_expand(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0 && bitDepth < 8)
        png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_swap_alpha(png);
    png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.0, fileGamma);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The transformations above always end in 8-bit ARGB.
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "PNG transformations did not give ARGB32");

    ImageView view;
    if (!target.Prepare(int(width), int(height), kTexFormatARGB32, view) || !view.HasPixels() ||
        view.m_Width != int(width) || view.m_Height != int(height) || view.m_Format != kTexFormatARGB32)
        return false;
    // Bottom row first in memory: the file's first row is the view's last.
    state.rows.resize(height);
    for (png_uint_32 k = 0; k < height; ++k)
        state.rows[k] = view.m_Image + size_t(view.m_RowBytes) * (height - 1 - k);
    png_read_image(png, state.rows.data());
    png_read_end(png, nullptr);
    return true;
}

void AppendToOutput(png_structp png, png_bytep data, png_size_t length)
{
    auto& output = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    // insert grows the capacity geometrically: thousands of small writes stay linear.
    output.insert(output.end(), data, data + length);
}

void FlushNothing(png_structp) {}

bool EncodeRows(png_structp png, png_infop info, const ImageView& image, std::vector<uint8_t>& output)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &output, &AppendToOutput, &FlushNothing);
    png_set_compression_level(png, 1);
    const int colorType = image.m_Format == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_IHDR(png, info, png_uint_32(image.m_Width), png_uint_32(image.m_Height), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int k = 0; k < image.m_Height; ++k)
        png_write_row(png, image.m_Image + size_t(image.m_RowBytes) * size_t(image.m_Height - 1 - k));
    png_write_end(png, info);
    return true;
}
} // namespace

bool DecodePNGImage(ImageDecodeTarget& target, const void* data, size_t size)
{
    if (data == nullptr || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0)
        return false;
    PngReadState state;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &IgnoreWarning);
    if (state.png == nullptr)
        return false;
    state.info = png_create_info_struct(state.png);
    bool decoded = false;
    if (state.info != nullptr)
    {
        PngMemoryInput input{static_cast<const uint8_t*>(data), size};
        png_set_read_fn(state.png, &input, &ReadFromMemory);
        png_set_user_limits(state.png, kMaxDecodedImageSide, kMaxDecodedImageSide);
        decoded = DecodeRows(state, target);
    }
    png_destroy_read_struct(&state.png, state.info != nullptr ? &state.info : nullptr, nullptr);
    return decoded;
}

bool ImageDecodeIntoImage::Prepare(int width, int height, int32_t format, ImageView& view)
{
    if (m_Image.GetWidth() != width || m_Image.GetHeight() != height || m_Image.GetFormat() != format ||
        m_Image.IsEmpty())
        m_Image.Create(width, height, format);
    view = m_Image.GetView();
    return !m_Image.IsEmpty();
}

bool EncodeImageToPNG(const ImageView& image, std::vector<uint8_t>& output)
{
    if (!image.HasPixels())
        return false;
    // The formats without alpha go out as RGB, the rest as RGBA; others are converted first.
    const bool opaque = image.m_Format == kTexFormatRGB24 || image.m_Format == kTexFormatRGB565;
    const int32_t format = opaque ? kTexFormatRGB24 : kTexFormatRGBA32;
    Image converted;
    const ImageView* rows = &image;
    if (int32_t(image.m_Format) != format)
    {
        converted.Create(image.m_Width, image.m_Height, format);
        if (converted.IsEmpty())
            return false;
        ImageView::BlitImage(converted.GetView(), image, kBlitNoScale);
        rows = &converted.GetView();
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    output.reserve(output.size() + 4096);
    const size_t before = output.size();
    const bool encoded = EncodeRows(png, info, *rows, output);
    png_destroy_write_struct(&png, &info);
    if (!encoded)
        output.resize(before);
    return encoded && output.size() > before;
}

bool SaveImageToPNGFile(const ImageView& image, const std::string& path)
{
    std::vector<uint8_t> bytes;
    return EncodeImageToPNG(image, bytes) && WriteBytesToFile(bytes.data(), bytes.size(), path);
}

bool WriteScreenshotPNGFile(const std::string& path, int width, int height, const uint8_t* rgb24, std::string& error)
{
    ImageView view;
    if (width > 0 && height > 0 && size_t(width) * 3 <= size_t(INT32_MAX))
        view.Init(width, height, width * 3, kTexFormatRGB24, const_cast<uint8_t*>(rgb24));
    if (!view.HasPixels())
    {
        error = "no image to write";
        return false;
    }
    if (SaveImageToPNGFile(view, path))
        return true;
    error = "the PNG file could not be written";
    return false;
}
} // namespace Tarne
