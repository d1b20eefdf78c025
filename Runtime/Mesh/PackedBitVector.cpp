/*
 * Stores integers, floats and quaternions as a continuous run of bits, lowest bit first, and
 * restores them. Integers and floats use one width for the whole vector, which is kept beside the
 * data; floats also need the start and range they were scaled by. Quaternions have a fixed layout
 * of 32 bits each. All packers write through BitWriter into zeroed bytes, and the unpackers follow
 * the same widths in the same order through BitReader.
 */
#include "Runtime/Mesh/PackedBitVector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace Tarne
{
namespace
{
uint64_t BitMask(uint32_t bits)
{
    // The 64-bit shift keeps a width of 32 valid; 3 bits give 7 and 0 bits give 0.
    return (uint64_t{1} << bits) - 1;
}

size_t PackedBytes(uint64_t items, uint32_t bits)
{
    // Rounds up to whole bytes: 10 items of 3 bits are 30 bits and take 4 bytes. The 64-bit
    // product cannot overflow for a 32-bit count and a width up to 32.
    return size_t((items * bits + 7) / 8);
}

static_assert(std::endian::native == std::endian::little, "the bit stream is read in little-endian words");

// Items never cross the end of the data: an item of b bits at bit p touches bytes p / 8 to
// (p + b - 1) / 8, all inside m_Data once the vector fits.
class BitReader
{
public:
    BitReader(const uint8_t* data, size_t size, uint32_t bits, uint64_t firstBit)
        : m_Data(data), m_Size(size), m_Bit(firstBit), m_Bits(bits)
    {
    }
    uint32_t Read()
    {
        const size_t byte = size_t(m_Bit >> 3);
        const uint32_t shift = uint32_t(m_Bit & 7);
        uint64_t window = 0;
        if (byte + 8 <= m_Size)
        {
            // One unaligned load holds any item of up to 32 bits at any offset (little-endian).
            std::memcpy(&window, m_Data + byte, 8);
        }
        else
        {
            // Near the end, only the bytes the item touches are read. A 10-bit item at bit 13 has
            // shift 5 and needs (5 + 10 + 7) >> 3 = 2 bytes.
            const uint32_t bytes = (shift + m_Bits + 7) >> 3;
            for (uint32_t i = 0; i < bytes; ++i)
                window |= uint64_t(m_Data[byte + i]) << (8 * i);
        }
        m_Bit += m_Bits;
        return uint32_t((window >> shift) & BitMask(m_Bits));
    }
    // Changes the width for the next reads and keeps the position, which lets one reader walk
    // items of mixed widths.
    void SetBits(uint32_t bits) { m_Bits = bits; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    uint64_t m_Bit;
    uint32_t m_Bits;
};

class BitWriter
{
public:
    explicit BitWriter(uint8_t* data) : m_Data(data) {}
    void Write(uint32_t value, uint32_t bits)
    {
        // Excess high bits are cut off, as they would spill into the next item.
        uint64_t v = uint64_t(value) & BitMask(bits);
        size_t byte = size_t(m_Bit >> 3);
        const uint32_t shift = uint32_t(m_Bit & 7);
        v <<= shift;
        const uint32_t bytes = (shift + bits + 7) >> 3;
        // Bytes are OR-ed in because neighbouring items share them, so the target must start
        // zeroed. Writing 5 in 3 bits at bit 6 gives 5 << 6 = 0x140: 0x40 goes into the first byte
        // and 0x01 into the next.
        for (uint32_t i = 0; i < bytes; ++i)
            m_Data[byte + i] |= uint8_t(v >> (8 * i));
        m_Bit += bits;
    }

private:
    uint8_t* m_Data;
    uint64_t m_Bit = 0;
};

template <class T>
void PackIntsOf(PackedBitVector& vector, const T* values, uint32_t count)
{
    uint32_t maximum = 0;
    for (uint32_t i = 0; i < count; ++i)
        maximum = std::max<uint32_t>(maximum, values[i]);
    // The largest value sets the width for all: a maximum of 5 takes 3 bits, 8 takes 4. If all
    // values are 0, or there are none, the width is 0 and only the count is kept.
    const uint32_t bits = uint32_t(std::bit_width(maximum));
    vector.m_NumItems = count;
    vector.m_BitSize = uint8_t(bits);
    vector.m_Data.assign(PackedBytes(count, bits), 0);
    if (bits == 0)
        return;
    BitWriter writer(vector.m_Data.data());
    for (uint32_t i = 0; i < count; ++i)
        writer.Write(values[i], bits);
}

// The destination needs room for m_NumItems values. Width 0 has no data behind it and stands for
// all zeros.
template <class T>
void UnpackIntsOf(const PackedBitVector& vector, T* destination)
{
    const uint32_t bits = vector.m_BitSize;
    if (bits == 0)
    {
        std::fill(destination, destination + vector.m_NumItems, T(0));
        return;
    }
    BitReader reader(vector.m_Data.data(), vector.m_Data.size(), bits, 0);
    for (uint32_t i = 0; i < vector.m_NumItems; ++i)
        destination[i] = T(reader.Read());
}
} // namespace

bool PackedBitVector::Fits() const
{
    // The integer and float unpackers index m_Data without checking its size against the count, so
    // this has to hold before they run.
    return m_BitSize <= 32 && PackedBytes(m_NumItems, m_BitSize) <= m_Data.size();
}

void PackedBitVector::PackFloats(const float* values, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
                                 bool growBitsByRange)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(values);
    // chunkStride counts bytes, not floats: with a stride of 32, item 1 of chunk 2 lies at byte
    // 68. Copying the bytes avoids any need for alignment.
    const auto item = [&](int chunk, int i) {
        float v;
        std::memcpy(&v, bytes + size_t(chunk) * size_t(chunkStride) + sizeof(float) * size_t(i), sizeof(float));
        return v;
    };
    float minimum = std::numeric_limits<float>::infinity();
    float maximum = -std::numeric_limits<float>::infinity();
    for (int c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            minimum = std::min(minimum, item(c, i));
            maximum = std::max(maximum, item(c, i));
        }
    const int count = std::max(0, itemsPerChunk) * std::max(0, chunkCount);
    // With no items the two limits are still infinite, which would leave an infinite range.
    if (count == 0)
        minimum = maximum = 0.0f;
    m_Range = maximum - minimum;
    m_Start = minimum;

    // A range below 1 takes bits away, a range of 0 would take infinitely many: kept in 0..32.
    double bits = bitSize;
    // Keeps the step size about equal over different ranges: with bitSize 10, a range of 8 gives
    // 13 bits and 0.25 gives 8. A range of 0 gives width 0, and m_Start alone holds the value.
    if (growBitsByRange)
        bits += m_Range > 0.0f ? std::ceil(std::log2(double(m_Range))) : -bits;
    bits = std::clamp(std::isnan(bits) ? 0.0 : bits, 0.0, 32.0);
    const uint32_t bitCount = uint32_t(bits);
    m_BitSize = uint8_t(bitCount);
    m_NumItems = uint32_t(count);
    m_Data.assign(PackedBytes(m_NumItems, bitCount), 0);
    if (bitCount == 0)
        return;

    const float scale = 1.0f / m_Range;
    // A double holds the 32-bit mask exactly; a float would round it up to 2^32, which no longer
    // fits the integer cast.
    const double mask = double(BitMask(bitCount));
    BitWriter writer(m_Data.data());
    for (int c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            float x = (item(c, i) - m_Start) * scale;
            // NaN (a range of 0) packs as 0.
            if (!(x > 0.0f))
                x = 0.0f;
            // Rounding in the scale may carry the maximum just past 1, and the writer would then
            // cut off its top bit.
            x = std::min(x, 1.0f);
            // The cast truncates. With 8 bits over -1..1, the value 0 scales to 127.5 and is
            // stored as 127, which unpacks to about -0.004; both ends of the range come back as -1
            // and 1.
            writer.Write(uint32_t(double(x) * mask), bitCount);
        }
}

void PackedBitVector::UnpackFloats(float* destination, int itemsPerChunk, int chunkStride, int firstItem,
                                   int chunkCount) const
{
    // An invalid request returns with the destination untouched.
    if (itemsPerChunk <= 0 || firstItem < 0 || uint32_t(firstItem) > m_NumItems)
        return;
    // Only whole chunks are written. Of 10 items in chunks of 3, starting at item 4 leaves 2
    // chunks; a negative chunkCount asks for 3, and the loops cut that back to 2.
    const uint32_t available = (m_NumItems - uint32_t(firstItem)) / uint32_t(itemsPerChunk);
    const uint32_t chunks = chunkCount < 0 ? m_NumItems / uint32_t(itemsPerChunk)
                                           : std::min(uint32_t(chunkCount), available);
    auto* out = reinterpret_cast<uint8_t*>(destination);
    const uint32_t bits = m_BitSize;
    if (bits == 0)
    {
        for (uint32_t c = 0; c < std::min(chunks, available); ++c)
            for (int i = 0; i < itemsPerChunk; ++i)
                std::memcpy(out + size_t(c) * size_t(chunkStride) + 4 * size_t(i), &m_Start, 4);
        return;
    }
    // A range of 0 with a non-zero width makes this infinite, so each quotient is 0 and the result
    // is m_Start.
    const float divisor = (1.0f / m_Range) * float(BitMask(bits));
    // The fixed width allows starting at any item: item 6 of 10 bits begins at bit 60.
    BitReader reader(m_Data.data(), m_Data.size(), bits, uint64_t(firstItem) * bits);
    for (uint32_t c = 0; c < std::min(chunks, available); ++c)
    {
        float* chunk = reinterpret_cast<float*>(out + size_t(c) * size_t(chunkStride));
        for (int i = 0; i < itemsPerChunk; ++i)
            chunk[i] = float(reader.Read()) / divisor + m_Start;
    }
}

void PackedBitVector::PackInts(const uint32_t* values, uint32_t count)
{
    PackIntsOf(*this, values, count);
}

void PackedBitVector::PackInts(const uint16_t* values, uint32_t count)
{
    PackIntsOf(*this, values, count);
}

void PackedBitVector::UnpackInts(uint32_t* destination) const
{
    UnpackIntsOf(*this, destination);
}

void PackedBitVector::UnpackInts(uint16_t* destination) const
{
    UnpackIntsOf(*this, destination);
}

// Drops the component of largest magnitude and stores its index, its sign and the other three: 3 +
// 9 + 10 + 10 = 32 bits, hence 4 bytes each. The input must have unit length, since the dropped
// component is rebuilt from that.
void PackedBitVector::PackQuats(const Quaternionf* quaternions, uint32_t count)
{
    m_NumItems = count;
    m_Data.assign(size_t(count) * 4, 0);
    BitWriter writer(m_Data.data());
    for (uint32_t q = 0; q < count; ++q)
    {
        const float c[4] = {quaternions[q].x, quaternions[q].y, quaternions[q].z, quaternions[q].w};
        int largest = 0;
        for (int i = 1; i < 4; ++i)
            if (std::fabs(c[i]) > std::fabs(c[largest]))
                largest = i;
        // Bits 0 and 1 hold the index, bit 2 the sign: a negative y as the largest gives 1 + 4 =
        // 5. On a tie the lower index wins.
        writer.Write(uint32_t(largest + (c[largest] < 0.0f ? 4 : 0)), 3);
        for (int i = 0; i < 4; ++i)
        {
            if (i == largest)
                continue;
            // The component after the largest, wrapping from w to x, gets the 9 bits. UnpackQuats
            // repeats this rule, so the two must change together.
            const uint32_t width = i == (largest + 1) % 4 ? 9 : 10;
            const float x = std::clamp((c[i] + 1.0f) * 0.5f, 0.0f, 1.0f);
            writer.Write(uint32_t(x * float(BitMask(width))), width);
        }
    }
}

void PackedBitVector::UnpackQuats(Quaternionf* destination) const
{
    BitReader reader(m_Data.data(), m_Data.size(), 3, 0);
    for (uint32_t q = 0; q < m_NumItems; ++q)
    {
        // The previous quaternion left the width at 9 or 10. The flags come first because the
        // widths of the rest depend on them.
        reader.SetBits(3);
        const uint32_t flags = reader.Read();
        const int largest = int(flags & 3);
        float c[4] = {0, 0, 0, 0};
        double sum = 0.0;
        for (int i = 0; i < 4; ++i)
        {
            if (i == largest)
                continue;
            const uint32_t width = i == (largest + 1) % 4 ? 9 : 10;
            reader.SetBits(width);
            // Undoes the mapping of -1..1 onto the stored range: a 10-bit 1023 gives 1023 / 511.5
            // - 1 = 1, and 0 gives -1.
            const double value = double(reader.Read()) / (double(BitMask(width)) * 0.5) - 1.0;
            c[i] = float(value);
            sum += double(c[i]) * double(c[i]);
        }
        // Quantisation can push the sum of the other squares past 1.
        c[largest] = float(std::sqrt(std::max(0.0, 1.0 - sum)));
        if ((flags & 4) != 0)
            c[largest] = -c[largest];
        destination[q] = Quaternionf(c[0], c[1], c[2], c[3]);
    }
}
} // namespace Tarne
