/*
 * Holds the stream's slower paths: growing the storage, partial bytes, the size limit and the
 * compact integers. Writes that miss the inline paths end in WriteBits or WriteBytesSlow, and
 * reads pass the bound check in ReadBits before ReadBitRun copies. Both sides rely on the bits
 * after the end of the last partial byte being 0. On overflow m_Room becomes 0, which steers the
 * inline writers back here to be refused.
 */
#include "Runtime/Networking/PeerKit/BitStream.h"

#include <algorithm>
#include <bit>

namespace Tarne::PeerKit
{
void BitStream::Reset()
{
    // The old bytes stay: writers store bytes past the end whole, so nothing is cleared here.
    m_BitsUsed = 0;
    m_ReadOffset = 0;
    m_Overflowed = false;
    // An overflow had set the room to 0; this reopens the inline paths.
    m_Room = static_cast<uint32_t>(m_Data.size());
}

void BitStream::SetData(const uint8_t* data, uint32_t length)
{
    // Cutting the length first also keeps length * 8 within 32 bits.
    length = std::min(length, kMaxBytes);
    if (!data)
        length = 0;
    m_Data.assign(data, data + length);
    m_BitsUsed = length * 8;
    m_ReadOffset = 0;
    m_Overflowed = false;
    m_Room = static_cast<uint32_t>(m_Data.size());
}

// The caller has already checked the size limit; this only grows the storage.
void BitStream::WriteBitRun(const uint8_t* source, uint32_t numBits)
{
    if (numBits == 0)
        return;
    const uint32_t shift = m_BitsUsed % 8;
    const uint32_t needed = (m_BitsUsed + numBits + 7) / 8;
    if (needed > m_Data.size())
        Resize(std::min<size_t>(kMaxBytes, std::max<size_t>(needed, m_Data.size() * 2 + 32)));
    // Taken after Resize, which may move the storage.
    uint8_t* out = m_Data.data() + m_BitsUsed / 8;
    const uint32_t bytes = (numBits + 7) / 8;
    if (shift == 0)
        std::memcpy(out, source, bytes);
    else
    {
        for (uint32_t i = 0; i < bytes; ++i)
        {
            out[i] |= static_cast<uint8_t>(source[i] >> shift);
            // The spilled bits are stored whole, replacing a stale byte, and only if the run
            // reaches it. With 12 bits used, 8 more touch a third byte, while 3 more end in the
            // second and must not write past it.
            if (m_BitsUsed / 8 + i + 1 < needed)
                out[i + 1] = static_cast<uint8_t>(source[i] << (8 - shift));
        }
    }
    m_BitsUsed += numBits;
    // Bits past the end stay zero, so the next write can OR into the last byte.
    if (const uint32_t tail = m_BitsUsed % 8)
        m_Data[m_BitsUsed / 8] &= static_cast<uint8_t>(0xFF00u >> tail);
}

void BitStream::WriteBytesSlow(const uint8_t* bytes, uint32_t count)
{
    // WriteValues and WriteFloatRuns come here without having tried this append, so it may still
    // succeed.
    if (AppendBytesInRoom(bytes, count))
        return;
    const size_t needed = static_cast<size_t>(m_BitsUsed / 8) + count + 1;
    if (!m_Overflowed && needed <= kMaxBytes)
    {
        Resize(std::min<size_t>(kMaxBytes, std::max<size_t>(needed, m_Data.size() * 2 + 32)));
        if (AppendBytesInRoom(bytes, count))
            return;
    }
    // The append wants a spare byte, so a stream ending exactly at kMaxBytes fails it yet still
    // fits. WriteBits settles that case and marks a real overflow.
    WriteBits(bytes, count * 8);
}

void BitStream::WriteBits(const uint8_t* input, uint32_t numBits, bool rightAligned)
{
    if (numBits == 0)
        return;
    // Subtracting from the limit cannot wrap, as adding to m_BitsUsed could. Once overflowed, the
    // stream refuses later writes too, even small ones, until Reset or SetData, so no message
    // continues after a gap.
    if (m_Overflowed || numBits > kMaxBytes * 8 - m_BitsUsed)
    {
        m_Overflowed = true;
        m_Room = 0;
        return;
    }
    const uint32_t whole = numBits / 8;
    WriteBitRun(input, whole * 8);
    if (const uint32_t rest = numBits % 8)
    {
        // WriteBitRun takes high bits first, so a right-aligned rest moves up: six bits of 0x01
        // become 0x04.
        const uint8_t last = rightAligned ? static_cast<uint8_t>(input[whole] << (8 - rest)) : input[whole];
        WriteBitRun(&last, rest);
    }
}

bool BitStream::ReadBitRun(uint8_t* destination, uint32_t numBits)
{
    if (numBits == 0)
        return true;
    const uint32_t shift = m_ReadOffset % 8;
    const uint8_t* in = m_Data.data() + m_ReadOffset / 8;
    const uint32_t bytes = (numBits + 7) / 8;
    const uint32_t available = GetNumberOfBytesUsed() - m_ReadOffset / 8;
    if (shift == 0)
        std::memcpy(destination, in, bytes);
    else
    {
        for (uint32_t i = 0; i < bytes; ++i)
        {
            uint8_t value = static_cast<uint8_t>(in[i] << shift);
            // The last byte in use has no successor to borrow bits from.
            if (i + 1 < available)
                value |= static_cast<uint8_t>(in[i + 1] >> (8 - shift));
            destination[i] = value;
        }
    }
    // Clears what was copied beyond the run: for a tail of 3, 0xFF00 >> 3 is 0x1FE0, whose low
    // byte 0xE0 keeps the top three bits.
    if (const uint32_t tail = numBits % 8)
        destination[bytes - 1] &= static_cast<uint8_t>(0xFF00u >> tail);
    m_ReadOffset += numBits;
    return true;
}

bool BitStream::ReadBits(uint8_t* output, uint32_t numBits, bool rightAligned)
{
    // Checked before anything moves, so a failed read leaves output and position alone, and the
    // runs below need no check of their own.
    if (numBits > GetNumberOfUnreadBits())
        return false;
    if (numBits == 0)
        return true;
    std::memset(output, 0, (numBits + 7) / 8);
    const uint32_t whole = numBits / 8;
    ReadBitRun(output, whole * 8);
    if (const uint32_t rest = numBits % 8)
    {
        uint8_t last = 0;
        ReadBitRun(&last, rest);
        output[whole] = rightAligned ? static_cast<uint8_t>(last >> (8 - rest)) : last;
    }
    return true;
}

void BitStream::WriteBoolSlow(bool value)
{
    const uint8_t bit = value ? 0x80 : 0;
    WriteBits(&bit, 1, false);
}

bool BitStream::Read(bool& value)
{
    uint8_t bit = 0;
    if (!ReadBits(&bit, 1, false))
        return false;
    value = bit != 0;
    return true;
}

void BitStream::WriteUnreadBitsOf(const BitStream& other)
{
    // Reading from a copy leaves the other stream's position alone and lets a stream be appended
    // to itself.
    BitStream copy = other;
    uint8_t chunk[256];
    while (copy.GetNumberOfUnreadBits() > 0)
    {
        const uint32_t bits = std::min<uint32_t>(copy.GetNumberOfUnreadBits(), sizeof(chunk) * 8);
        copy.ReadBits(chunk, bits, false);
        WriteBits(chunk, bits, false);
    }
}

void BitStream::WriteCompressed(uint32_t value)
{
    // Little-endian bytes, from the most significant down: a zero byte is one bit 1; the first
    // non-zero byte writes bit 0 and then it and every byte below it in full. The lowest byte
    // writes bit 1 and its low nibble when its high nibble is 0.
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    // 5 takes 8 bits (1 1 1, then 1 and a nibble), 200 takes 12, and 300 takes 19 (1 1 0, then two
    // bytes). A value with a non-zero top byte costs 33.
    for (int i = 3; i > 0; --i)
    {
        if (bytes[i] == 0)
        {
            Write(true);
            continue;
        }
        Write(false);
        WriteBits(bytes, static_cast<uint32_t>(i + 1) * 8);
        return;
    }
    if ((bytes[0] & 0xF0) == 0)
    {
        Write(true);
        WriteBits(bytes, 4);
    }
    else
    {
        Write(false);
        WriteBits(bytes, 8);
    }
}

bool BitStream::ReadCompressed(uint32_t& value)
{
    // Each failure below rewinds to this point and leaves value untouched, so the caller never
    // stands inside a half-read number.
    const uint32_t start = m_ReadOffset;
    uint8_t bytes[4] = {0, 0, 0, 0};
    for (int i = 3; i > 0; --i)
    {
        bool zero = false;
        if (!Read(zero))
            return m_ReadOffset = start, false;
        if (zero)
            continue;
        if (!ReadBits(bytes, static_cast<uint32_t>(i + 1) * 8))
            return m_ReadOffset = start, false;
        value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
        return true;
    }
    bool nibble = false;
    if (!Read(nibble) || !ReadBits(bytes, nibble ? 4 : 8))
        return m_ReadOffset = start, false;
    value = bytes[0];
    return true;
}

bool BitStream::IgnoreBits(uint32_t count)
{
    if (count > GetNumberOfUnreadBits())
        return false;
    m_ReadOffset += count;
    return true;
}

bool BitStream::SetReadOffset(uint32_t bitOffset)
{
    // The end itself is a valid position; beyond it the unsigned count of unread bits would wrap.
    if (bitOffset > m_BitsUsed)
        return false;
    m_ReadOffset = bitOffset;
    return true;
}

void BitStream::AlignWriteToByteBoundary()
{
    if (const uint32_t rest = m_BitsUsed % 8)
    {
        const uint8_t zero = 0;
        // With 13 bits used, three zero bits bring the end to 16; an aligned stream gets none.
        WriteBits(&zero, 8 - rest);
    }
}
} // namespace Tarne::PeerKit
