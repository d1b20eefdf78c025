#pragma once
// Fixed-width unsigned integers packed bit by bit: item k takes stream bits k * bitSize to
// (k + 1) * bitSize - 1, least significant bit first, stream bit p being bit p % 8 of byte p / 8.
// The float form quantises values over [m_Start, m_Start + m_Range]; the quaternion form packs
// each unit quaternion into 32 bits (the largest component is implied). The data may come from a
// file: Fits says whether m_Data holds every item before anything unpacks it.

#include "Runtime/Utilities/Quaternionf.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tarne
{
class PackedBitVector
{
public:
    uint32_t m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    std::vector<uint8_t> m_Data; // exactly ceil(m_NumItems * m_BitSize / 8) bytes when packed here
    uint8_t m_BitSize = 0;

    // Values as chunkCount chunks of itemsPerChunk floats, chunk k at byte k * chunkStride. With
    // growBitsByRange the bit count grows by ceil(log2(range)); it is kept within 0..32.
    void PackFloats(const float* values, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
                    bool growBitsByRange);
    // From item firstItem, chunkCount chunks (-1: all items / itemsPerChunk); a 0-bit vector
    // unpacks to m_Start. Reads no item past m_NumItems.
    void UnpackFloats(float* destination, int itemsPerChunk, int chunkStride, int firstItem = 0,
                      int chunkCount = -1) const;
    void PackInts(const uint32_t* values, uint32_t count);
    void PackInts(const uint16_t* values, uint32_t count);
    void UnpackInts(uint32_t* destination) const;
    void UnpackInts(uint16_t* destination) const;
    void PackQuats(const Quaternionf* quaternions, uint32_t count);
    void UnpackQuats(Quaternionf* destination) const;

    // m_BitSize <= 32 and m_Data holds m_NumItems items of it.
    bool Fits() const;
    // The quaternion form: 32 bits an item.
    bool FitsQuats() const { return uint64_t(m_NumItems) * 4 <= m_Data.size(); }

protected:
    // The tail the float and integer forms share.
    template <class TransferFunction>
    void TransferPackedBits(TransferFunction& transfer)
    {
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

// The three stored forms, all of type "PackedBitVector".
struct PackedFloatVector : PackedBitVector
{
    static constexpr std::string_view kTypeName = "PackedBitVector";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
        TransferPackedBits(transfer);
    }
};

struct PackedIntVector : PackedBitVector
{
    static constexpr std::string_view kTypeName = "PackedBitVector";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        TransferPackedBits(transfer);
    }
};

struct PackedQuatVector : PackedBitVector
{
    static constexpr std::string_view kTypeName = "PackedBitVector";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
    }
};
} // namespace Tarne
