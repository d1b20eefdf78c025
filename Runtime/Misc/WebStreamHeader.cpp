#include "Runtime/Misc/WebStreamHeader.h"

#include <cstring>

namespace Tarne
{
namespace
{
class HeaderReader
{
public:
    HeaderReader(const uint8_t* data, const uint8_t* end) : m_Start(data), m_At(data), m_End(end) {}

    bool ReadU32(uint32_t& value)
    {
        if (m_End - m_At < 4)
            return false;
        value = (uint32_t(m_At[0]) << 24) | (uint32_t(m_At[1]) << 16) | (uint32_t(m_At[2]) << 8) | m_At[3];
        m_At += 4;
        return true;
    }
    bool ReadString(std::string& value)
    {
        const auto* zero = static_cast<const uint8_t*>(std::memchr(m_At, 0, m_End - m_At));
        if (zero == nullptr)
            return false;
        value.assign(reinterpret_cast<const char*>(m_At), zero - m_At);
        m_At = zero + 1;
        return true;
    }
    size_t Consumed() const { return static_cast<size_t>(m_At - m_Start); }
    size_t Available() const { return static_cast<size_t>(m_End - m_Start); }
    // From here on nothing past the header is read.
    void LimitTo(size_t length) { m_End = m_Start + length; }

private:
    const uint8_t* m_Start;
    const uint8_t* m_At;
    const uint8_t* m_End;
};
} // namespace

WebStreamHeader::ParseResult WebStreamHeader::Parse(const uint8_t* data, const uint8_t* end)
{
    HeaderReader reader(data, end);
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
