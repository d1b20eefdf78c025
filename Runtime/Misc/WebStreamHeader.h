#pragma once
// The header of a web stream: the container of asset bundles and streamed scenes. All integers
// are unsigned 32-bit big-endian; strings end with one zero byte.
//
//   signature        "TarneWeb" (payload LZMA-compressed) or "TarneRaw" (payload stored)
//   streamVersion
//   two version strings, a reserved value
//   headerSize       the payload begins at this offset
//   levelsBeforeReady, levelCount, levelCount x (first value, levelEnd)
//   completeFileSize (streamVersion >= 2), one reserved value (streamVersion >= 3)
//
// levelEnd counts payload bytes after decompression, from the payload start.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
struct WebStreamHeader
{
    enum ParseResult
    {
        kParsed = 0,
        kNeedMoreData = 1,
        kNotAWebStream = 2,
    };

    uint32_t streamVersion = 0;
    std::string versionString1; // carried, not interpreted
    std::string versionString2;
    uint32_t reserved = 0;
    uint32_t headerSize = 0;
    uint32_t completeFileSize = 0; // 0 for stream versions below 2
    uint32_t levelsBeforeReady = 0;
    std::vector<std::pair<uint32_t, uint32_t>> levels; // (first value, levelEnd)
    bool parsed = false;
    bool compressed = false;

    // Parses the header from [data, end). The whole header (headerSize bytes) must be present
    // before anything is sized from it, so a level count is bounded by the bytes at hand.
    ParseResult Parse(const uint8_t* data, const uint8_t* end);
};
} // namespace Tarne
