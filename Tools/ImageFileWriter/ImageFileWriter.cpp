/*
 * Encodes pixels as PNG or JPEG bytes in memory. Fatal library errors come back by longjmp, so
 * each public function owns the library structures and buffers, and an inner one sets the jump
 * target and makes the encoding calls. A jump makes the inner function return false; the outer one
 * then cleans up and returns an empty vector.
 */
#include "Tools/ImageFileWriter/ImageFileWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

namespace Tarne
{
namespace
{
// libpng hands over the output piece by piece; the io pointer is the vector given to
// png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t length)
{
    auto& bytes = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes.insert(bytes.end(), data, data + length);
}

// Given in place of null, for which libpng would install its stdio flush and treat the vector as a
// FILE.
void FlushNothing(png_structp) {}

// Rounds up to whole bytes: 9 gray pixels at depth 1 take (9 + 7) / 8 = 2. A type outside the PNG
// set counts 0 channels, and png_set_IHDR then refuses it.
size_t PngRowBytes(const PngFileDescription& d)
{
    static const int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    const int channels = d.colorType >= 0 && d.colorType <= 6 ? kChannels[d.colorType] : 0;
    return (size_t(d.width) * size_t(channels) * size_t(d.bitDepth) + 7) / 8;
}

bool WritePng(png_structp png, png_infop info, const PngFileDescription& d, std::vector<uint8_t>& bytes)
{
    // libpng errors below land here. Keep locals with destructors out of this function, since a
    // longjmp would skip them.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &bytes, &Append, &FlushNothing);
    png_set_IHDR(png, info, png_uint_32(d.width), png_uint_32(d.height), d.bitDepth, d.colorType,
                 d.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!d.paletteRGB.empty())
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(d.paletteRGB.data()), int(d.paletteRGB.size() / 3));
    if (!d.transparency.empty())
    {
        // Palette images give one alpha per entry; gray and RGB one 16-bit key colour.
        if (d.colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, d.transparency.data(), int(d.transparency.size()), nullptr);
        else
        {
            png_color_16 key{};
            // Samples are big-endian: bytes 1 and 44 give 1 * 256 + 44 = 300. The first one serves
            // as gray or as red.
            key.gray = key.red = png_uint_16(d.transparency[0] << 8 | d.transparency[1]);
            if (d.transparency.size() >= 6)
            {
                key.green = png_uint_16(d.transparency[2] << 8 | d.transparency[3]);
                key.blue = png_uint_16(d.transparency[4] << 8 | d.transparency[5]);
            }
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    if (d.gamma > 0.0)
        png_set_gAMA(png, info, d.gamma);
    // Writes the header chunks, so the palette, transparency and gamma must be set before it.
    png_write_info(png, info);
    // Seven passes for Adam7, otherwise one. Every pass gets all the full rows, and libpng picks
    // out the pixels it needs.
    const int passes = png_set_interlace_handling(png);
    const size_t rowBytes = PngRowBytes(d);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < d.height; ++y)
            png_write_row(png, d.rows.data() + rowBytes * size_t(y));
    png_write_end(png, info);
    return true;
}

struct JpegErrors
{
    // Must stay the first member: ExitByJump casts the pointer to it back to the whole structure.
    jpeg_error_mgr library;
    jmp_buf jump;
};

// Replaces the library's default handler, which ends the process. An error_exit handler must not
// return.
void ExitByJump(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

bool WriteJpeg(jpeg_compress_struct& compressor, JpegErrors& errors, int width, int height, int components,
               const uint8_t* pixels, int quality, unsigned char*& buffer, unsigned long& size)
{
    // Set before jpeg_create_compress, which can itself raise an error.
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&compressor);
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = JDIMENSION(width);
    compressor.image_height = JDIMENSION(height);
    compressor.input_components = components;
    compressor.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // Picks its defaults from in_color_space, so that must be set first.
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, quality, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    // jpeg_write_scanlines advances next_scanline, which also selects the source row.
    while (compressor.next_scanline < compressor.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + size_t(compressor.next_scanline) * size_t(width * components));
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    return true;
}
} // namespace

std::vector<uint8_t> WritePngBytes(const PngFileDescription& description)
{
    std::vector<uint8_t> bytes;
    // libpng gets bare row pointers and can't see the vector's end. A 4 x 2 RGBA image at depth 8
    // needs 16 * 2 = 32 bytes.
    if (description.rows.size() < PngRowBytes(description) * size_t(description.height))
        return bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // A failure midway leaves chunks already appended, hence the clear.
    if (info == nullptr || !WritePng(png, info, description, bytes))
        bytes.clear();
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return bytes;
}

std::vector<uint8_t> WriteJpegBytes(int width, int height, int components, const uint8_t* pixels, int quality)
{
    jpeg_compress_struct compressor{};
    JpegErrors errors;
    compressor.err = jpeg_std_error(&errors.library);
    // Must follow jpeg_std_error, which fills in every handler.
    errors.library.error_exit = &ExitByJump;
    // Null makes jpeg_mem_dest allocate the output itself, with malloc.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> bytes;
    if (WriteJpeg(compressor, errors, width, height, components, pixels, quality, buffer, size))
        bytes.assign(buffer, buffer + size);
    jpeg_destroy_compress(&compressor);
    free(buffer);
    return bytes;
}
} // namespace Tarne
