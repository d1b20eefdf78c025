// Feeds arbitrary bytes to each decoder alone, then to LoadImageIntoTexture as a download or the
// shell would hand them over. The texture is created afresh for every input, so every write lands
// in a buffer of exactly the size the decoder asked for (the sanitizers see any write past a row
// or the last row, and any read past the input, which is copied to a buffer of its exact size).
// The load always succeeds, with the decoded image or the 8 x 8 placeholder; a decoder that
// answers true must have filled a texture of its own format.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus from our encoders and exits: gray, palette
// with transparency, 16-bit, interlaced and gamma PNGs, the PNG encoder's own RGB and RGBA files,
// a colour and a gray JPEG.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/ImageCodec.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tests/Support/ObjectModelStartup.h"
#include "Tools/ImageFileWriter/ImageFileWriter.h"

#include <png.h>

#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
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

constexpr int64_t kMaxUploadedPixels = 2048 * 2048;

// A fresh texture with mips, as a script's download makes one.
Texture2D* NewTexture()
{
    Texture2D* texture = CreateObject<Texture2D>();
    texture->Reset();
    texture->InitTexture(1, 1, kTexFormatARGB32, Texture2D::kInitMipMaps, 1);
    return texture;
}

void CheckFilled(const Texture2D& texture, int32_t format)
{
    ImageView view;
    Check(texture.GetTextureFormat() == format && texture.GetImageReference(&view, 0, 0));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!TestSupport::StartObjectModel(&RegisterTextureClasses))
        return 1;
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    // A few header bytes may rightly ask for an image of up to the decoders' largest side, and the
    // upload's power-of-two copies of one that large pass the fuzzer's memory limit: such an image
    // is decoded, but not loaded and uploaded.
    bool withinUploadBudget = true;
    auto decodeAlone = [&](bool (*decode)(Texture2D&, const void*, size_t), int32_t format) {
        Texture2D* texture = NewTexture();
        if (decode(*texture, bytes.data(), bytes.size()))
        {
            CheckFilled(*texture, format);
            withinUploadBudget = withinUploadBudget &&
                                 int64_t(texture->GetDataWidth()) * texture->GetDataHeight() <= kMaxUploadedPixels;
        }
        Object::DestroyAndUnregister(texture);
    };
    decodeAlone(&DecodeJPEGIntoTexture, kTexFormatRGB24);
    decodeAlone(&DecodePNGIntoTexture, kTexFormatARGB32);
    if (!withinUploadBudget)
        return 0;

    Texture2D* texture = NewTexture();
    Check(LoadImageIntoTexture(*texture, bytes.data(), bytes.size(), false, false));
    Check(texture->GetDataWidth() > 0 && texture->GetDataHeight() > 0);
    Object::DestroyAndUnregister(texture);
    return 0;
}
