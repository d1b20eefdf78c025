/*
 * Turns a view id into text and into the bit form used in messages, and back. Pack picks the
 * shorter form that holds the fields, and the leading bits name it: 0 for 16 bits, 1 0 for 32,
 * then one bit that is 1 for an allocated id and 0 for a scene id. Unpack reads them in the same
 * order, so field widths must change on both sides together.
 */
#include "Runtime/Networking/NetworkViewID.h"

#include <cstdio>

namespace Tarne
{
namespace
{
// Low `bits` bits of value, little-endian bytes right-aligned (the compact form's fields).
void WriteField(PeerKit::BitStream& stream, uint32_t value, uint32_t bits)
{
    // For 300 (0x012C) in 14 bits, 0x2C goes out whole, then the low six bits of 0x01.
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    stream.WriteBits(bytes, bits, true);
}

uint32_t ReadField(PeerKit::BitStream& stream, uint32_t bits)
{
    uint8_t bytes[4] = {0, 0, 0, 0};
    stream.ReadBits(bytes, bits, true);
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
} // namespace

std::string NetworkViewID::ToString() const
{
    char text[64];
    if (m_Type == kSceneType)
        std::snprintf(text, sizeof(text), "SceneID: %lu Level Prefix: %lu", static_cast<unsigned long>(m_ID),
                      static_cast<unsigned long>(m_LevelPrefix));
    else
        std::snprintf(text, sizeof(text), "AllocatedID: %ld", static_cast<long>(m_ID));
    return text;
}

void NetworkViewID::Pack(const NetworkViewID& id, PeerKit::BitStream& stream)
{
    if (id.m_Type == 0)
    {
        // Markers and field fill the form exactly: 2 + 14 bits here, 3 + 29 below. Id 16383 still
        // takes the short one.
        if (id.m_ID < 16384)
        {
            stream.Write(false);
            stream.Write(true);
            WriteField(stream, id.m_ID, 14);
        }
        else if (id.m_ID < 536870912)
        {
            stream.Write(true);
            stream.Write(false);
            stream.Write(true);
            WriteField(stream, id.m_ID, 29);
        }
        return;
    }
    // Both fields must fit: id 500 with prefix 16 goes to the 32-bit form, as 16 needs five bits.
    if (id.m_ID < 1024 && id.m_LevelPrefix <= 15)
    {
        stream.Write(false);
        stream.Write(false);
        WriteField(stream, id.m_LevelPrefix, 4);
        WriteField(stream, id.m_ID, 10);
    }
    else if (id.m_ID < 16384 && id.m_LevelPrefix < 32768)
    {
        stream.Write(true);
        stream.Write(false);
        stream.Write(false);
        WriteField(stream, id.m_LevelPrefix, 15);
        WriteField(stream, id.m_ID, 14);
    }
}

bool NetworkViewID::Unpack(PeerKit::BitStream& stream, NetworkViewID& id)
{
    // Cleared first, so a short stream leaves the unassigned id and an allocated id keeps type 0.
    id = NetworkViewID();
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    uint32_t size = 16;
    bool bit = false;
    stream.Read(bit);
    if (bit)
    {
        stream.Read(bit);
        size = bit ? 64 : 32;
        // Two bits are consumed by now, so a 32-bit id needs 30 more.
        if (stream.GetNumberOfUnreadBits() < size - 2)
            return false;
    }
    bool allocated = false;
    stream.Read(allocated);
    if (size == 64)
        return true; // the reserved wide form: nothing more is read
    if (allocated)
    {
        id.m_ID = ReadField(stream, size == 32 ? 29 : 14);
        return true;
    }
    id.m_Type = kSceneType;
    id.m_LevelPrefix = ReadField(stream, size == 32 ? 15 : 4);
    id.m_ID = ReadField(stream, size == 32 ? 14 : 10);
    return true;
}
} // namespace Tarne
