#pragma once
// The network layer's bit stream: bits packed most significant first within each byte, multi-byte
// values in network order (most significant byte first), nothing aligned unless asked. Its size
// is bounded: a write that would pass kMaxBytes writes nothing and marks the stream overflowed,
// and every read checks the bits left, so bytes from the network are never read past their end.

#include <bit>
#include <cstdint>
#include <utility>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace Tarne::PeerKit
{
class BitStream
{
public:
    // Largest stream the layer builds or accepts (a packet is far smaller).
    static constexpr uint32_t kMaxBytes = 1u << 20;

    BitStream() = default;
    // A copy of the bytes to read; length is cut to kMaxBytes.
    BitStream(const uint8_t* data, uint32_t length) { SetData(data, length); }

    // Empties the stream and rewinds the reader; the storage is kept for reuse.
    void Reset();
    // Replaces the content with a copy of the bytes, reader at the start.
    void SetData(const uint8_t* data, uint32_t length);
    void ResetReadPointer() { m_ReadOffset = 0; }

    // Writes numBits from input. Whole bytes go out in order, 8 bits each; a last partial byte
    // gives its numBits % 8 low bits when rightAligned, else its high bits.
    void WriteBits(const uint8_t* input, uint32_t numBits, bool rightAligned = true);
    // The mirror of WriteBits; false (nothing consumed) when fewer bits are left.
    bool ReadBits(uint8_t* output, uint32_t numBits, bool rightAligned = true);

    void Write(bool value)
    {
        // One bit with room in the storage: the bits after the end are already 0.
        if (m_BitsUsed / 8 < m_Data.size() && !m_Overflowed)
        {
            if (value)
                m_Data[m_BitsUsed / 8] |= static_cast<uint8_t>(0x80u >> (m_BitsUsed % 8));
            ++m_BitsUsed;
            return;
        }
        WriteBoolSlow(value);
    }
    bool Read(bool& value);
    // Integers, floats and doubles in network order.
    template <class T>
    void Write(T value)
    {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        ReverseIfLittleEndian(bytes, sizeof(T));
        if (!AppendWholeBytesFast(bytes, sizeof(T)))
            WriteBits(bytes, sizeof(T) * 8);
    }
    template <class T>
    bool Read(T& value)
    {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        uint8_t bytes[sizeof(T)];
        if (!ReadBits(bytes, sizeof(T) * 8))
            return false;
        ReverseIfLittleEndian(bytes, sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
        return true;
    }
    // Bytes as they are, at the current bit position (not aligned).
    void WriteBytes(const void* data, uint32_t count)
    {
        if (!AppendWholeBytesFast(static_cast<const uint8_t*>(data), count))
            WriteBits(static_cast<const uint8_t*>(data), count * 8);
    }
    // Floats in network order, one after another: the wire form of vectors and rotations.
    template <uint32_t N>
    void WriteFloats(const float* values)
    {
        uint8_t bytes[N * 4];
        for (uint32_t i = 0; i < N; ++i)
        {
            uint32_t bits;
            std::memcpy(&bits, &values[i], 4);
            if constexpr (std::endian::native == std::endian::little)
                bits = __builtin_bswap32(bits);
            std::memcpy(bytes + 4 * i, &bits, 4);
        }
        WriteBytes(bytes, N * 4);
    }
    bool ReadBytes(void* data, uint32_t count) { return ReadBits(static_cast<uint8_t*>(data), count * 8); }
    // The bits of another stream from its read position to its end; the other stream is not moved.
    void WriteUnreadBitsOf(const BitStream& other);

    // An unsigned value in the layer's compact form: leading zero bytes cost one bit each.
    void WriteCompressed(uint32_t value);
    bool ReadCompressed(uint32_t& value);

    // False when fewer bits are left; the position is unchanged then.
    bool IgnoreBits(uint32_t count);
    bool IgnoreBytes(uint32_t count) { return IgnoreBits(count * 8); }
    bool SetReadOffset(uint32_t bitOffset);
    uint32_t GetReadOffset() const { return m_ReadOffset; }
    void AlignWriteToByteBoundary();

    uint32_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    uint32_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    uint32_t GetNumberOfUnreadBits() const { return m_BitsUsed - m_ReadOffset; }
    const uint8_t* GetData() const { return m_Data.data(); }
    // A write was refused because the stream would pass kMaxBytes.
    bool Overflowed() const { return m_Overflowed; }

private:
    void WriteBoolSlow(bool value);
    // Whole bytes at any bit position when the storage has room (one spare byte for the shift);
    // false leaves the work to WriteBits.
    bool AppendWholeBytesFast(const uint8_t* bytes, uint32_t count)
    {
        const size_t at = m_BitsUsed / 8;
        if (m_Overflowed || at + count + 1 > m_Data.size())
            return false;
        uint8_t* out = m_Data.data() + at;
        if (const uint32_t shift = m_BitsUsed % 8)
        {
            for (uint32_t i = 0; i < count; ++i)
            {
                out[i] |= static_cast<uint8_t>(bytes[i] >> shift);
                out[i + 1] = static_cast<uint8_t>(bytes[i] << (8 - shift));
            }
        }
        else
            std::memcpy(out, bytes, count);
        m_BitsUsed += count * 8;
        return true;
    }
    static void ReverseIfLittleEndian(uint8_t* bytes, size_t count)
    {
        if constexpr (std::endian::native == std::endian::little)
            for (size_t i = 0; i < count / 2; ++i)
                std::swap(bytes[i], bytes[count - 1 - i]);
    }
    void WriteBitRun(const uint8_t* source, uint32_t numBits); // high bits of each byte first
    bool ReadBitRun(uint8_t* destination, uint32_t numBits);

    // Storage, at most kMaxBytes: m_BitsUsed bits are valid and every bit after them is 0, so a
    // write can OR into the last byte. Reset keeps the storage for the next message.
    std::vector<uint8_t> m_Data;
    uint32_t m_BitsUsed = 0;
    uint32_t m_ReadOffset = 0;
    bool m_Overflowed = false;
};
} // namespace Tarne::PeerKit
