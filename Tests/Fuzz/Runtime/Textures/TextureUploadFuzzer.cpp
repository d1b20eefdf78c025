// Feeds an arbitrary texture to the level walk and the software decoders as an upload without
// GL would: format, size, mip count and data size from the first bytes, the rest as the level
// data. Every level the walk hands out must lie inside the data; each compressed level is
// decoded into destinations of exactly the level's size and of the padded upload size (at least
// 4 x 4), where the vector and portable decoders must agree; each uncompressed level is
// converted to RGBA32 through the blitter. Destinations are allocated to their exact size, so
// any write past them is caught (the sanitizers check reads). Each level also goes through the
// upload's preparation as a device without the format would do it (decoded, or converted to a
// format chosen from the input), whose tight rows must lie inside one scratch buffer.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus of small valid textures and exits.

#include "Runtime/Textures/ImageView.h"
#include "Runtime/Textures/TextureDecompression.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Textures/TextureLevels.h"
#include "Runtime/Textures/UploadLevelPixels.h"
#include "Tests/Fuzz/FuzzerSetup.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
// Header: format (int32), width and height (int16 each), mip count (int8), claimed data size
// (uint16, taken up to the bytes that follow); little-endian.
constexpr size_t kHeaderBytes = 11;

std::string Header(int32_t format, int16_t width, int16_t height, int8_t mips, uint16_t dataSize)
{
    std::string header(kHeaderBytes, '\0');
    std::memcpy(&header[0], &format, 4);
    std::memcpy(&header[4], &width, 2);
    std::memcpy(&header[6], &height, 2);
    std::memcpy(&header[8], &mips, 1);
    std::memcpy(&header[9], &dataSize, 2);
    return header;
}

void WriteSeeds(const std::string& folder)
{
    struct Seed
    {
        int32_t format;
        int16_t width, height;
        int8_t mips;
    };
    const Seed seeds[] = {
        {kTexFormatDXT1, 8, 8, 4},     {kTexFormatDXT3, 4, 4, 3},        {kTexFormatDXT5, 6, 6, 3},
        {kTexFormatETC_RGB4, 6, 6, 3}, {kTexFormatPVRTC_RGB2, 16, 8, 5}, {kTexFormatPVRTC_RGBA4, 8, 8, 4},
        {kTexFormatATC_RGB4, 4, 4, 3}, {kTexFormatATC_RGBA8, 8, 4, 4},   {kTexFormatRGB565, 4, 4, 3},
        {kTexFormatARGB4444, 3, 2, 2}, {kTexFormatBGRA32, 2, 2, 2},      {kTexFormatARGBFloat, 1, 1, 1}};
    int index = 0;
    for (const Seed& seed : seeds)
    {
        const int size = CalculateImageMipMapSize(seed.width, seed.height, seed.format);
        std::string data(size_t(size), '\0');
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = char(i * 37 + 11);
        FuzzSupport::WriteSeed(folder, index++,
                               Header(seed.format, seed.width, seed.height, seed.mips, uint16_t(size)) + data);
    }
}

void DecodeLevel(int32_t format, const TextureLevel& level)
{
    // Formats without a decoder (38 to 40) have levels of 0 bytes: their sides are not bounded
    // by the data, so no destination of their size is made.
    if (!CanDecompressTextureFormat(format))
    {
        uint8_t pixel[4];
        Check(!DecompressNativeTextureFormat(format, 1, 1, level.data, level.size, 1, 1, pixel));
        return;
    }
    // The exact level size (clipping inside blocks) and the padded size upload uses.
    const int sizes[2][2] = {{level.width, level.height}, {std::max(level.width, 4), std::max(level.height, 4)}};
    for (const auto& size : sizes)
    {
        std::vector<uint8_t> destination(size_t(size[0]) * size_t(size[1]) * 4);
        const bool decoded = DecompressNativeTextureFormat(format, level.width, level.height, level.data, level.size,
                                                           size[0], size[1], destination.data());
        Check(decoded);
    }
    // The portable forms give the vector forms' bytes.
    {
        const size_t bytes = size_t(sizes[1][0]) * size_t(sizes[1][1]) * 4;
        std::vector<uint8_t> vectorForm(bytes), portableForm(bytes);
        DecompressNativeTextureFormat(format, level.width, level.height, level.data, level.size, sizes[1][0],
                                      sizes[1][1], vectorForm.data());
        SetTextureDecodersUseSIMD(false);
        DecompressNativeTextureFormat(format, level.width, level.height, level.data, level.size, sizes[1][0],
                                      sizes[1][1], portableForm.data());
        SetTextureDecodersUseSIMD(true);
        Check(vectorForm == portableForm);
    }
    // One byte short of the level is refused.
    {
        std::vector<uint8_t> destination(size_t(sizes[1][0]) * size_t(sizes[1][1]) * 4);
        Check(!DecompressNativeTextureFormat(format, level.width, level.height, level.data, level.size - 1, sizes[1][0],
                                             sizes[1][1], destination.data()));
    }
}

void ConvertLevel(int32_t format, const TextureLevel& level)
{
    ImageView source;
    source.Init(level.width, level.height, GetRowBytes(level.width, format), uint32_t(format),
                const_cast<uint8_t*>(level.data));
    std::vector<uint8_t> rgba(size_t(level.width) * size_t(level.height) * 4);
    ImageView destination;
    destination.Init(level.width, level.height, level.width * 4, kTexFormatRGBA32, rgba.data());
    ImageView::BlitImage(destination, source, kBlitNoScale);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeaderBytes)
        return 0;
    int32_t format;
    int16_t width, height;
    int8_t mips;
    uint16_t claimed;
    std::memcpy(&format, data, 4);
    std::memcpy(&width, data + 4, 2);
    std::memcpy(&height, data + 6, 2);
    std::memcpy(&mips, data + 8, 1);
    std::memcpy(&claimed, data + 9, 2);
    // Exactly the level bytes, copied so that the sanitizer sees their end.
    const std::vector<uint8_t> bytes(data + kHeaderBytes,
                                     data + kHeaderBytes + std::min<size_t>(claimed, size - kHeaderBytes));
    const uint8_t* begin = bytes.empty() ? reinterpret_cast<const uint8_t*>("") : bytes.data();

    // The upload format a device without the source format would take: RGBA32 for the compressed
    // ones, one of the pixel formats (from the mip count byte) for the rest.
    static constexpr int32_t kUploadFormats[] = {kTexFormatAlpha8, kTexFormatRGB24,    kTexFormatRGBA32,
                                                 kTexFormatRGB565, kTexFormatRGBA4444, kTexFormatBGRA32};
    const bool decompress = IsCompressedTextureFormat(format);
    UploadLevelPixels upload(format, kUploadFormats[uint8_t(mips) % std::size(kUploadFormats)], decompress);

    size_t walked = 0;
    const int levels = WalkMipLevels(format, width, height, mips, begin, bytes.size(), [&](const TextureLevel& level) {
        Check(level.data >= begin && level.data + level.size <= begin + bytes.size());
        Check(level.data == begin + walked);
        walked += level.size;
        if (IsCompressedTextureFormat(format))
            DecodeLevel(format, level);
        else if (IsValidTextureFormat(format))
            ConvertLevel(format, level);
        if (const uint8_t* pixels = upload.Prepare(level); pixels != nullptr && pixels != level.data)
        {
            // Touch every byte GL would read, so that the sanitizer sees any row outside the buffer.
            const size_t bytes = size_t(GetRowBytes(level.width, upload.GetUploadFormat())) * size_t(level.height);
            uint32_t sum = 0;
            for (size_t i = 0; i < bytes; ++i)
                sum += pixels[i];
            (void)sum;
        }
        else
            Check(pixels == nullptr || upload.GetUploadFormat() == format);
    });
    Check(levels >= 0 && levels <= kMaxMipLevels && walked <= bytes.size());
    return 0;
}
