// libjpeg-turbo reports a fatal error through the error manager's exit handler, which jumps back
// to the decoder. The function that sets the jump point keeps no object with a destructor; the
// decompressor itself is destroyed by its caller, after a jump or not.

#include "Runtime/Textures/ImageCodec.h"

#include "Runtime/Textures/TextureFormat.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

namespace Tarne
{
namespace
{
// Above this the library's working memory (a progressive image's coefficients, mostly) is
// refused: a few header bytes could otherwise ask for gigabytes.
constexpr long kMaxJpegWorkingMemory = 256L << 20;
// Scanlines asked of the library per call.
constexpr int kRowsPerRead = 16;

struct JpegErrorManager
{
    jpeg_error_mgr library;
    jmp_buf jump;
};

// The library prints its message through its standard output handler, then the decoder gives up.
void ExitByJump(j_common_ptr info)
{
    (*info->err->output_message)(info);
    longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

bool DecodeScanlines(jpeg_decompress_struct& decompressor, JpegErrorManager& errors, ImageDecodeTarget& target,
                     const void* data, size_t size)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&decompressor);
    decompressor.mem->max_memory_to_use = kMaxJpegWorkingMemory;
    // The library's memory source ends truncated data with an end-of-image marker after its
    // premature-end warning, so such data decodes as far as it goes.
    jpeg_mem_src(&decompressor, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&decompressor, TRUE);
    if (decompressor.image_width > unsigned(kMaxDecodedImageSide) ||
        decompressor.image_height > unsigned(kMaxDecodedImageSide))
        return false;
    jpeg_start_decompress(&decompressor);
    const int components = decompressor.output_components;
    if (components != 1 && components != 3)
        return false;
    const int width = int(decompressor.output_width);
    const int height = int(decompressor.output_height);
    ImageView view;
    if (!target.Prepare(width, height, kTexFormatRGB24, view) || !view.HasPixels() || view.m_Width != width ||
        view.m_Height != height || view.m_Format != kTexFormatRGB24)
        return false;

    // Scanline k lands in row height - 1 - k (bottom row first). The library writes red first; a
    // gray scanline fills the front of its row and is spread over the three channels in place.
    JSAMPROW rows[kRowsPerRead];
    while (decompressor.output_scanline < decompressor.output_height)
    {
        const int first = int(decompressor.output_scanline);
        const int count = std::min(kRowsPerRead, height - first);
        for (int i = 0; i < count; ++i)
            rows[i] = view.m_Image + size_t(view.m_RowBytes) * size_t(height - 1 - first - i);
        const int read = int(jpeg_read_scanlines(&decompressor, rows, JDIMENSION(count)));
        if (read <= 0)
            return false;
        if (components == 1)
        {
            for (int i = 0; i < read; ++i)
            {
                uint8_t* row = rows[i];
                for (int x = width - 1; x >= 0; --x)
                    row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = row[x];
            }
        }
    }
    jpeg_finish_decompress(&decompressor);
    return true;
}
} // namespace

bool DecodeJPEGImage(ImageDecodeTarget& target, const void* data, size_t size)
{
    // Callers try JPEG before PNG: bytes without the start-of-image marker are not offered to the
    // library, which would print its complaint for every PNG.
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (bytes == nullptr || size < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return false;
    jpeg_decompress_struct decompressor{};
    JpegErrorManager errors;
    decompressor.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = &ExitByJump;
    const bool decoded = DecodeScanlines(decompressor, errors, target, data, size);
    jpeg_destroy_decompress(&decompressor);
    return decoded;
}
} // namespace Tarne
