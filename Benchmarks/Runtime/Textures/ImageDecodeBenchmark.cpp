// The PNG and JPEG decoders on one 1024 x 1024 picture beside the libraries themselves decoding
// the same file into a buffer of that size (libpng's own reader to ARGB, libjpeg to RGB): the glue's whole cost is the difference. Target: each decoder within 1.1 times its
// library.

#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tools/ImageFileWriter/ImageFileWriter.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <vector>

namespace Tarne
{
namespace
{
constexpr int kSide = 1024;

// Smooth gradients with a little noise: neither flat nor incompressible.
std::vector<uint8_t> Picture(int channels)
{
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * size_t(channels));
    uint32_t seed = 99;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < channels; ++c)
            {
                seed = seed * 1664525u + 1013904223u;
                pixels[(size_t(y) * kSide + size_t(x)) * size_t(channels) + size_t(c)] =
                    uint8_t((x * (c + 1) + y * (3 - c)) / 8 + int(seed >> 29));
            }
    return pixels;
}

const std::vector<uint8_t>& PngFile()
{
    static const std::vector<uint8_t> file = [] {
        PngFileDescription d;
        d.width = d.height = kSide;
        d.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        d.rows = Picture(4);
        return WritePngBytes(d);
    }();
    return file;
}

const std::vector<uint8_t>& JpegFile()
{
    static const std::vector<uint8_t> file = WriteJpegBytes(kSide, kSide, 3, Picture(3).data(), 85);
    return file;
}

void DecodePngThroughEngine(benchmark::State& state)
{
    PngFile(); // written outside the timing
    Image image;
    ImageDecodeIntoImage target(image);
    for (auto _ : state)
    {
        if (!DecodePNGImage(target, PngFile().data(), PngFile().size()))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.GetImageData());
    }
}

void DecodePngThroughLibpng(benchmark::State& state)
{
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    for (auto _ : state)
    {
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&png, PngFile().data(), PngFile().size()))
        {
            state.SkipWithError("libpng failed");
            break;
        }
        png.format = PNG_FORMAT_ARGB;
        // A negative stride: the buffer's first row is the picture's last, as textures keep it.
        if (!png_image_finish_read(&png, nullptr, pixels.data(), -png_int_32(kSide * 4), nullptr))
        {
            state.SkipWithError("libpng failed");
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}

void DecodeJpegThroughEngine(benchmark::State& state)
{
    JpegFile();
    Image image;
    ImageDecodeIntoImage target(image);
    for (auto _ : state)
    {
        if (!DecodeJPEGImage(target, JpegFile().data(), JpegFile().size()))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.GetImageData());
    }
}

void DecodeJpegThroughLibjpeg(benchmark::State& state)
{
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 3);
    for (auto _ : state)
    {
        jpeg_decompress_struct decompressor{};
        jpeg_error_mgr errors;
        decompressor.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&decompressor);
        jpeg_mem_src(&decompressor, JpegFile().data(), static_cast<unsigned long>(JpegFile().size()));
        jpeg_read_header(&decompressor, TRUE);
        jpeg_start_decompress(&decompressor);
        JSAMPROW rows[16];
        while (decompressor.output_scanline < decompressor.output_height)
        {
            const JDIMENSION first = decompressor.output_scanline;
            const JDIMENSION count = std::min<JDIMENSION>(16, decompressor.output_height - first);
            for (JDIMENSION i = 0; i < count; ++i)
                rows[i] = pixels.data() + size_t(kSide - 1 - first - i) * kSide * 3;
            jpeg_read_scanlines(&decompressor, rows, count);
        }
        jpeg_finish_decompress(&decompressor);
        jpeg_destroy_decompress(&decompressor);
        benchmark::DoNotOptimize(pixels.data());
    }
}

BENCHMARK(DecodePngThroughEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePngThroughLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeJpegThroughEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeJpegThroughLibjpeg)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace Tarne
