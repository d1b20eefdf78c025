#include "Runtime/Misc/WebStreamHeader.h"

#include "Runtime/Utilities/BigEndianReader.h"

#include <cstring>

namespace Tarne
{
WebStreamHeader::ParseResult WebStreamHeader::Parse(const uint8_t* data, const uint8_t* end)
{
    BigEndianReader reader(data, end);
    std::string signature;
    if (!reader.ReadString(signature))
    {
        // A signature without its zero may still be one once more bytes arrive, unless the bytes
        // so far already differ from both signatures.
        const size_t have = reader.Available();
        const bool prefix = have <= 8 && (std::memcmp(data, "TarneWeb", have) == 0 || std::memcmp(data, "TarneRaw", have) == 0);
        return prefix ? kNeedMoreData : kNotAWebStream;
    }
    if (signature != "TarneWeb" && signature != "TarneRaw")
        return kNotAWebStream;
    compressed = signature == "TarneWeb";

    if (!reader.ReadU32(streamVersion) || !reader.ReadString(versionString1) || !reader.ReadString(versionString2) ||
        !reader.ReadU32(reserved) || !reader.ReadU32(headerSize))
        return kNeedMoreData;
    if (headerSize > reader.Available())
        return kNeedMoreData;
    // The fields read so far already lie inside the header; a header that claims to be shorter
    // is damaged.
    if (headerSize < reader.Consumed())
        return kNotAWebStream;
    reader.LimitTo(headerSize);

    uint32_t levelCount = 0;
    if (!reader.ReadU32(levelsBeforeReady) || !reader.ReadU32(levelCount))
        return kNotAWebStream;
    if (levelsBeforeReady > levelCount)
        return kNotAWebStream;
    // Each level takes 8 header bytes: a count the header cannot hold is refused before sizing.
    if (uint64_t(levelCount) * 8 > headerSize - reader.Consumed())
        return kNotAWebStream;
    levels.resize(levelCount);
    for (auto& level : levels)
    {
        reader.ReadU32(level.first);
        reader.ReadU32(level.second);
    }
    completeFileSize = 0;
    if (streamVersion >= 2)
    {
        uint32_t skipped = 0;
        if (!reader.ReadU32(completeFileSize) || (streamVersion >= 3 && !reader.ReadU32(skipped)))
            return kNotAWebStream;
    }
    parsed = true;
    return kParsed;
}
} // namespace Tarne
