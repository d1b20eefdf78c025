#pragma once
// The network layer's bit stream: bits packed most significant first within each byte, multi-byte
// values in network order (most significant byte first), nothing aligned unless asked. Its size
// is bounded: a write that would pass kMaxBytes writes nothing and marks the stream overflowed,
// and every read checks the bits left, so bytes from the network are never read past their end.

#include <array>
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
        // One bit with room in the storage, behind the written high bits of its byte.
        const uint32_t used = m_BitsUsed;
        if (used / 8 < m_Room)
        {
            uint8_t& byte = m_Data[used / 8];
            const uint32_t shift = used % 8;
            byte = static_cast<uint8_t>((byte & (0xFF00u >> shift)) | static_cast<uint32_t>(value) << (7 - shift));
            m_BitsUsed = used + 1;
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
        WriteValues(value);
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
    // Bytes as they are, at the current bit position (not aligned). State packing lives on this
    // call, so the common case (storage has room) stays inline and touches the members once.
    void WriteBytes(const void* data, uint32_t count)
    {
        if (!AppendBytesInRoom(static_cast<const uint8_t*>(data), count))
            WriteBytesSlow(static_cast<const uint8_t*>(data), count);
    }
    // Values in network order, one after another: the wire form of vectors and rotations. Taken
    // as arguments so they stay in registers. With room for them and a spare word, aligned values
    // are stored whole; unaligned ones of up to four bytes each go out as one 8-byte store merged
    // with the partial byte before them, which stays in a register instead of being read back
    // from the store just made.
    template <class... T>
    void WriteValues(T... values)
    {
        static_assert(((std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) && ...));
        constexpr uint32_t total = (sizeof(T) + ...);
        const uint32_t used = m_BitsUsed;
        const size_t at = used / 8;
        if constexpr (((sizeof(T) <= 4) && ...))
        {
            if (at + total + 8 <= m_Room) [[likely]]
            {
                uint8_t* out = m_Data.data() + at;
                if (const uint32_t shift = used % 8)
                    StoreShifted(out, shift, values...);
                else
                    ((StoreNetworkOrder(out, values), out += sizeof(T)), ...);
                m_BitsUsed = used + total * 8;
                return;
            }
        }
        uint8_t bytes[total];
        uint8_t* out = bytes;
        ((StoreNetworkOrder(out, values), out += sizeof(T)), ...);
        WriteBytesSlow(bytes, total);
    }
    // The floats of each object (a vector, a rotation: trivially copyable runs of floats) in
    // network order, object after object: the same bytes as WriteValues of every component. On
    // a byte boundary with room, one bound check covers them all and two adjacent floats of an
    // object move as one word; else they go through WriteBytes.
    template <class... T>
    void WriteFloatRuns(const T&... objects)
    {
        static_assert(((std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0) && ...));
        constexpr std::array<uint32_t, sizeof...(T)> sizes{static_cast<uint32_t>(sizeof(T))...};
        constexpr uint32_t total = RunBytes(sizes);
        const uint32_t used = m_BitsUsed;
        const size_t at = used / 8;
        if (used % 8 == 0 && at + total <= m_Room) [[likely]]
        {
            const uint8_t* const sources[] = {reinterpret_cast<const uint8_t*>(&objects)...};
            StoreFloatObjects<sizes>(m_Data.data() + at, sources, std::index_sequence_for<T...>());
            m_BitsUsed = used + total * 8;
            return;
        }
        WriteFloatRunsSlow(objects...);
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
    // Out of line so that the aligned path stays small where it is inlined.
    template <class... T>
    [[gnu::noinline]] static void StoreShifted(uint8_t* out, uint32_t shift, T... values)
    {
        // The bits after the end of the partial byte are 0.
        uint64_t partial = out[0];
        ((partial = StoreMerged(out, values, shift, partial), out += sizeof(T)), ...);
    }
    // Stores value behind the `shift` high bits of partial as one big-endian word; returns the
    // partial byte that follows it.
    template <class T>
    static uint64_t StoreMerged(uint8_t* out, T value, uint32_t shift, uint64_t partial)
    {
        constexpr uint32_t size = sizeof(T);
        UnsignedOfSize<size> bits;
        std::memcpy(&bits, &value, size);
        const uint64_t word = partial << 56 | static_cast<uint64_t>(bits) << (64 - 8 * size - shift);
        StoreBigEndian64(out, word);
        return (word >> (56 - 8 * size)) & 0xFF;
    }
    template <size_t N>
    static constexpr uint32_t RunBytes(const std::array<uint32_t, N>& sizes, size_t count = N)
    {
        uint32_t sum = 0;
        for (size_t i = 0; i < count; ++i)
            sum += sizes[i];
        return sum;
    }
    template <auto Sizes, size_t... Object>
    static void StoreFloatObjects(uint8_t* out, const uint8_t* const* sources, std::index_sequence<Object...>)
    {
        (StoreFloatObject<Sizes[Object], RunBytes(Sizes, Object)>(out, sources[Object],
                                                                  std::make_index_sequence<(Sizes[Object] + 7) / 8>()),
         ...);
    }
    // One object's floats in pairs, its odd last float alone: a word that straddled two objects
    // would take two loads and a merge.
    template <uint32_t Size, uint32_t At, size_t... Part>
    static void StoreFloatObject(uint8_t* out, const uint8_t* source, std::index_sequence<Part...>)
    {
        (StoreFloatPart<Size, static_cast<uint32_t>(Part) * 8>(out + At, source), ...);
    }
    // Bytes [Offset, Offset + 8) of the object, or its last four when only they are left.
    template <uint32_t Size, uint32_t Offset>
    static void StoreFloatPart(uint8_t* out, const uint8_t* source)
    {
        if constexpr (Offset + 4 == Size)
        {
            uint32_t value;
            std::memcpy(&value, source + Offset, 4);
            StoreNetworkOrder(out + Offset, value);
        }
        else
        {
            // Little-endian load: the first float is the low half; it goes out first.
            uint64_t word;
            std::memcpy(&word, source + Offset, 8);
            if constexpr (std::endian::native == std::endian::little)
                word = std::rotl(word, 32);
            StoreBigEndian64(out + Offset, word);
        }
    }
    template <class... T>
    [[gnu::noinline]] void WriteFloatRunsSlow(const T&... objects)
    {
        constexpr std::array<uint32_t, sizeof...(T)> sizes{static_cast<uint32_t>(sizeof(T))...};
        const uint8_t* const sources[] = {reinterpret_cast<const uint8_t*>(&objects)...};
        uint8_t bytes[RunBytes(sizes)];
        StoreFloatObjects<sizes>(bytes, sources, std::index_sequence_for<T...>());
        WriteBytesSlow(bytes, sizeof(bytes));
    }
    template <uint32_t Size>
    using UnsignedOfSize = std::conditional_t<Size == 1, uint8_t,
                                              std::conditional_t<Size == 2, uint16_t, std::conditional_t<Size == 4, uint32_t, uint64_t>>>;
    static void StoreBigEndian64(uint8_t* out, uint64_t word)
    {
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        std::memcpy(out, &word, 8);
    }
    // WriteBytes out of line: appends in room, else grows the storage when that keeps it within
    // kMaxBytes, else leaves the bytes to WriteBits (which marks the overflow).
    void WriteBytesSlow(const uint8_t* bytes, uint32_t count);
    // Whole bytes at any bit position when the storage has room (one spare byte for the bits
    // shifted out of the last one); false, with nothing written, leaves the work to the caller.
    bool AppendBytesInRoom(const uint8_t* bytes, uint32_t count)
    {
        if (count == 0)
            return true; // an empty write may come with no buffer at all
        const uint32_t used = m_BitsUsed;
        const size_t at = used / 8;
        if (at + count + 1 > m_Room)
            return false;
        uint8_t* out = m_Data.data() + at;
        if (const uint32_t shift = used % 8)
            CopyShifted(out, bytes, count, shift);
        else
            std::memcpy(out, bytes, count);
        m_BitsUsed = used + count * 8;
        return true;
    }
    // out[0] holds `shift` valid high bits; writes count bytes behind them and the bits shifted
    // out of the last one into out[count]. Eight bytes move as one big-endian word.
    static void CopyShifted(uint8_t* out, const uint8_t* bytes, uint32_t count, uint32_t shift)
    {
        uint8_t carry = out[0];
        uint32_t i = 0;
        for (; i + 8 <= count; i += 8)
        {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            if constexpr (std::endian::native == std::endian::little)
                word = __builtin_bswap64(word);
            StoreBigEndian64(out + i, static_cast<uint64_t>(carry) << 56 | word >> shift);
            carry = static_cast<uint8_t>(word << (8 - shift));
        }
        for (; i < count; ++i)
        {
            out[i] = static_cast<uint8_t>(carry | bytes[i] >> shift);
            carry = static_cast<uint8_t>(bytes[i] << (8 - shift));
        }
        out[count] = carry;
    }
    template <class T>
    static void StoreNetworkOrder(uint8_t* out, T value)
    {
        if constexpr (sizeof(T) == 1)
            std::memcpy(out, &value, 1);
        else
        {
            UnsignedOfSize<sizeof(T)> word;
            std::memcpy(&word, &value, sizeof(T));
            if constexpr (std::endian::native == std::endian::little)
            {
                if constexpr (sizeof(T) == 2)
                    word = __builtin_bswap16(word);
                else if constexpr (sizeof(T) == 4)
                    word = __builtin_bswap32(word);
                else
                    word = __builtin_bswap64(word);
            }
            std::memcpy(out, &word, sizeof(T));
        }
    }
    static void ReverseIfLittleEndian(uint8_t* bytes, size_t count)
    {
        if constexpr (std::endian::native == std::endian::little)
            for (size_t i = 0; i < count / 2; ++i)
                std::swap(bytes[i], bytes[count - 1 - i]);
    }
    void WriteBitRun(const uint8_t* source, uint32_t numBits); // high bits of each byte first
    bool ReadBitRun(uint8_t* destination, uint32_t numBits);

    void Resize(size_t bytes)
    {
        m_Data.resize(bytes, 0);
        m_Room = m_Overflowed ? 0 : static_cast<uint32_t>(m_Data.size());
    }

    // Storage, at most kMaxBytes: m_BitsUsed bits are valid and the bits after them in the last
    // partial byte are 0, so a write can OR into it; the bytes after it are stale and every
    // writer stores them whole. Reset keeps the storage for the next message.
    std::vector<uint8_t> m_Data;
    // m_Data.size(), or 0 once overflowed: the one bound the inline writers check.
    uint32_t m_Room = 0;
    uint32_t m_BitsUsed = 0;
    uint32_t m_ReadOffset = 0;
    bool m_Overflowed = false;
};
} // namespace Tarne::PeerKit
