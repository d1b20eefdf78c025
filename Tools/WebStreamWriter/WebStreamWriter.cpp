/*
 * Turns a payload into a finished stream: the body is compressed or copied as it is, then wrapped
 * together with the payload's uncompressed size. The checksum is taken separately from the files,
 * so directory bytes do not count in it.
 */
#include "Tools/WebStreamWriter/WebStreamWriter.h"

#include "Runtime/Utilities/CRC32.h"

#include <lzma/LzmaEnc.h>

#include <cstdlib>
#include <stdexcept>

namespace Tarne::WebStreamWriter
{
namespace
{
void* Allocate(void*, size_t size)
{
    return std::malloc(size);
}
void Release(void*, void* address)
{
    std::free(address);
}
ISzAlloc g_Allocator = {&Allocate, &Release};
} // namespace

uint32_t FilesCRC(const std::vector<PayloadFile>& files)
{
    uint32_t crc = CRC32Begin();
    for (const PayloadFile& file : files)
        crc = CRC32Update(crc, file.data.data(), file.data.size());
    return CRC32End(crc);
}

Bytes CompressLzma(const Bytes& data, uint32_t dictionarySize)
{
    CLzmaEncProps properties;
    LzmaEncProps_Init(&properties);
    properties.level = 5;
    properties.dictSize = dictionarySize;
    // Incompressible data can grow, so half the input and 1024 bytes are spare; empty input still
    // gets 1037 bytes.
    Bytes out(13 + data.size() + data.size() / 2 + 1024);
    SizeT propertiesSize = 5;
    SizeT compressedSize = out.size() - 13;
    const SRes result = LzmaEncode(out.data() + 13, &compressedSize, data.data(), data.size(), &properties, out.data(),
                                   &propertiesSize, 0, nullptr, &g_Allocator, &g_Allocator);
    if (result != SZ_OK || propertiesSize != 5)
        throw std::runtime_error("LZMA encoding failed");
    const uint64_t size = data.size();
    // Shifts fix the byte order on any host: size 300 gives 2C 01 and six zeros, in bytes 5 to 12.
    for (int i = 0; i < 8; ++i)
        out[5 + i] = static_cast<uint8_t>(size >> (8 * i));
    // The encoder has replaced the capacity in compressedSize with the length it used.
    out.resize(13 + compressedSize);
    return out;
}

Bytes WriteWebStream(const StreamLayout& layout, const Bytes& payload)
{
    const Bytes body = layout.compressed ? CompressLzma(payload, layout.lzmaDictionarySize) : payload;
    return WrapWebStream(layout, static_cast<uint32_t>(payload.size()), body);
}
} // namespace Tarne::WebStreamWriter
