/*
 * Packs and unpacks the parts of a remote call: the header, strings and byte arrays. Each writer
 * has a reader that takes the same fields in the same order, so the two must change together.
 * Strings go through the shared StringCompressor under one common limit.
 */
#include "Runtime/Networking/RPCPayload.h"

#include "Runtime/Networking/PeerKit/StringCompressor.h"

namespace Tarne
{
using PeerKit::BitStream;

void WriteRPCHeader(BitStream& stream, const RPCHeader& header)
{
    NetworkViewID::Pack(header.viewID, stream);
    const uint8_t mode = static_cast<uint8_t>(header.mode & 7);
    stream.WriteBits(&mode, 3);
    // Masking with 3 drops the buffered bit, so mode 7 (3 with 4) still carries the relay bit.
    if ((mode & 3) == kRPCSpecificPlayer)
    {
        stream.Write(header.relay);
        if (header.relay)
            stream.Write<int32_t>(header.player);
    }
}

bool ReadRPCHeader(BitStream& stream, RPCHeader& header)
{
    // Resetting first means a short read leaves defaults, not values from an earlier call.
    header = RPCHeader();
    uint8_t mode = 0;
    if (!NetworkViewID::Unpack(stream, header.viewID) || !stream.ReadBits(&mode, 3))
        return false;
    header.mode = mode & 7;
    if ((header.mode & 3) != kRPCSpecificPlayer)
        return true;
    if (!stream.Read(header.relay))
        return false;
    return !header.relay || stream.Read(header.player);
}

size_t WholeCharacterPrefix(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    // Back up over continuation bytes to the lead byte of the character the limit splits.
    size_t end = limit;
    // For bytes 61 C3 A9 and limit 2, text[2] is a continuation byte, so end drops to 1 and the
    // split character goes entirely.
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

bool WriteRPCString(BitStream& stream, std::string_view utf8)
{
    // This is the encoder's own limit, so it cuts nothing further.
    const size_t kept = WholeCharacterPrefix(utf8, kMaxRPCStringCharacters - 1);
    PeerKit::StringCompressor::Instance().EncodeString(utf8.substr(0, kept), kMaxRPCStringCharacters, stream);
    return kept == utf8.size();
}

bool ReadRPCString(BitStream& stream, std::string& utf8)
{
    return PeerKit::StringCompressor::Instance().DecodeString(utf8, kMaxRPCStringCharacters, stream);
}

void WriteRPCByteArray(BitStream& stream, const uint8_t* bytes, uint32_t count)
{
    stream.Write<int32_t>(static_cast<int32_t>(count));
    stream.WriteBytes(bytes, count);
}

bool ReadRPCByteArray(BitStream& stream, std::vector<uint8_t>& bytes)
{
    int32_t count = 0;
    // Bounding the count before the resize keeps a forged one from forcing a huge allocation.
    if (!stream.Read(count) || count < 0 || static_cast<uint32_t>(count) > stream.GetNumberOfUnreadBits() / 8)
        return false;
    bytes.resize(static_cast<size_t>(count));
    return stream.ReadBytes(bytes.data(), static_cast<uint32_t>(count));
}
} // namespace Tarne
