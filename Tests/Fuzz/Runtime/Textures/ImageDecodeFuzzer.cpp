// Feeds arbitrary bytes to the PNG and JPEG decoders as a download or the shell would hand them
// over. Each decoder writes into an image of exactly the size it asks for, so any write past a
// row or the last row is caught (the sanitizers check the reads of the input, which is copied to
// a buffer of its exact size). A decoder that answers true must have filled an image of its own
// format.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus from our encoders and exits: gray, palette
// with transparency, 16-bit, interlaced and gamma PNGs, the PNG encoder's own RGB and RGBA files,
// a colour and a gray JPEG.

#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tools/ImageFileWriter/ImageFileWriter.h"

#include <png.h>

#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
// Larger images are refused by the target alone, so that a run spends its time in the decoders
// rather than in zeroing huge images (the decoders' own limit is the texture's, 10000 a side).
constexpr int64_t kMaxFuzzPixels = 2048 * 2048;

class BoundedImage final : public ImageDecodeTarget
{
public:
    bool Prepare(int width, int height, int32_t format, ImageView& view) override
    {
        Check(width > 0 && height > 0 && width <= kMaxDecodedImageSide && height <= kMaxDecodedImageSide);
        if (int64_t(width) * height > kMaxFuzzPixels)
            return false;
        image.Create(width, height, format);
        view = image.GetView();
        return true;
    }
    Image image;
};

void WriteSeed(const std::string& folder, int& index, const std::vector<uint8_t>& bytes)
{
    Check(!bytes.empty());
    FuzzSupport::WriteSeed(folder, index++, std::string(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> Ramp(size_t count, int step)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = uint8_t(i * size_t(step) + 3);
    return bytes;
}

PngFileDescription Png(int width, int height, int colorType, int bitDepth, size_t rowBytes, int step)
{
    PngFileDescription d;
    d.width = width;
    d.height = height;
    d.colorType = colorType;
    d.bitDepth = bitDepth;
    d.rows = Ramp(rowBytes * size_t(height), step);
    return d;
}

void WriteSeeds(const std::string& folder)
{
    int index = 0;
    WriteSeed(folder, index, WritePngBytes(Png(9, 5, PNG_COLOR_TYPE_GRAY, 2, 3, 29)));
    PngFileDescription palette = Png(6, 4, PNG_COLOR_TYPE_PALETTE, 2, 2, 37);
    palette.paletteRGB = Ramp(4 * 3, 61);
    palette.transparency = {0, 90, 255};
    WriteSeed(folder, index, WritePngBytes(palette));
    WriteSeed(folder, index, WritePngBytes(Png(4, 3, PNG_COLOR_TYPE_RGB_ALPHA, 16, 4 * 8, 17)));
    PngFileDescription interlaced = Png(11, 9, PNG_COLOR_TYPE_RGB, 8, 11 * 3, 5);
    interlaced.interlaced = true;
    WriteSeed(folder, index, WritePngBytes(interlaced));
    PngFileDescription grayAlpha = Png(5, 5, PNG_COLOR_TYPE_GRAY_ALPHA, 8, 5 * 2, 13);
    grayAlpha.gamma = 0.45455;
    WriteSeed(folder, index, WritePngBytes(grayAlpha));

    for (int32_t format : {kTexFormatRGB24, kTexFormatARGB32})
    {
        Image image(7, 6, format);
        const std::vector<uint8_t> pixels = Ramp(image.GetImageDataSize(), 11);
        std::copy(pixels.begin(), pixels.end(), image.GetImageData());
        std::vector<uint8_t> png;
        Check(EncodeImageToPNG(image.GetView(), png));
        WriteSeed(folder, index, png);
    }

    const std::vector<uint8_t> rgb = Ramp(24 * 16 * 3, 7);
    WriteSeed(folder, index, WriteJpegBytes(24, 16, 3, rgb.data(), 75));
    WriteSeed(folder, index, WriteJpegBytes(16, 16, 1, rgb.data(), 60));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    BoundedImage jpeg;
    if (DecodeJPEGImage(jpeg, bytes.data(), bytes.size()))
        Check(jpeg.image.GetFormat() == kTexFormatRGB24 && !jpeg.image.IsEmpty());
    BoundedImage png;
    if (DecodePNGImage(png, bytes.data(), bytes.size()))
        Check(png.image.GetFormat() == kTexFormatARGB32 && !png.image.IsEmpty());
    return 0;
}
